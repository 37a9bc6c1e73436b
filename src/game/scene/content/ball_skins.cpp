/*
 * Fills the registry with the templates from which ball skins are made. BuildBallSkins creates
 * them under one inactive holder, using Finish for materials, AddMesh and AddModelRoot for whole
 * balls and AddBroken for their pieces. Position in the lists is what ties things together: a
 * model and its broken version share an index, and the finishes and details of skins 5 to 20
 * follow one common order. Those later skins add no model of their own, only a material and a
 * detail tree from AddDetail.
 */
#include "game/scene/content/ball_skins.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/resources/player_actor.h"
#include "game/resources/res_actor.h"
#include "game/scene/content/ball_meshes.h"

namespace Zorbel::Content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Vector3;

// Patches, panels, rings and details are sized as fractions of this radius or placed by it, while
// cylinder sizes are plain numbers chosen for 0.5 and need changing along with it.
constexpr float kRadius = 0.5f;

// The default black glow adds no light of its own, so only finishes that pass a glow colour shine
// in the dark.
MaterialPtr Finish(const std::string& name, Color color, float gloss, float specular, Color glow = Color::Black())
{
    auto material = std::make_shared<engine::Material>(name, engine::ShaderKind::Lit, color);
    material->SetGlossiness(gloss);
    material->SetSpecular(specular);
    material->SetColor("_EmissionColor", glow);
    return material;
}

// Mesh and material are shared pointers, so many parts can use one mesh, as the twelve dots of a
// detail do. The default rotation (1, 0, 0, 0) has w first and means no turn.
GameObject* AddMesh(GameObject* parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
    const Vector3& position = Vector3(0), const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0))
{
    GameObject* part = GameObject::Create(name, parent);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalRotation(rotation);
    part->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

// The root carries PlayerActor as well as the ball's main mesh; patches, panels and the ring are
// added below it as plain parts.
GameObject* AddModelRoot(GameObject* holder, const std::string& name, MeshPtr mesh, MaterialPtr material)
{
    GameObject* model = AddMesh(holder, name, std::move(mesh), std::move(material));
    model->AddComponent<PlayerActor>();
    return model;
}

// The rotation that turns +y onto `direction`.
engine::Quaternion FacingUp(const Vector3& direction)
{
    const Vector3 up(0, 1, 0);
    const Vector3 d = glm::normalize(direction);
    const float cosine = glm::dot(up, d);
    // Near +y or -y the cross product below shrinks to nothing and cannot be normalised, so
    // directions within about 0.8 degrees of either are handled apart. For -y any horizontal axis
    // would serve for the half turn; x is used. The direction itself must not be zero.
    if (cosine > 0.9999f) return engine::Quaternion(1, 0, 0, 0);
    if (cosine < -0.9999f) return glm::angleAxis(glm::pi<float>(), Vector3(1, 0, 0));
    return glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(up, d)));
}

// The twelve corners of an icosahedron: where a patched ball has its dark patches.
std::vector<Vector3> IcosahedronCorners()
{
    // The golden ratio, about 1.618. Four sign pairs of (1, g), each placed in three coordinate
    // planes, give 4 * 3 = 12 corners, which are scaled to unit length; the first is about (0,
    // -0.526, -0.851).
    const float g = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vector3> out;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-g, g}) {
            out.push_back(glm::normalize(Vector3(0, a, b)));
            out.push_back(glm::normalize(Vector3(a, b, 0)));
            out.push_back(glm::normalize(Vector3(b, 0, a)));
        }
    return out;
}

// A broken ball: two bands of five sectors. Each piece sits at its own middle
// with a convex collider and a rigid body; `materialOf` colours piece i.
template <class MaterialOf>
GameObject* AddBroken(GameObject* holder, const std::string& name, bool faceted, MaterialOf materialOf)
{
    // Pieces 0 to 4 form the lower half and 5 to 9 the upper. The upper band is turned by 36
    // degrees, half a sector, so its joints fall between those below: sector 2 spans 144 to 216
    // degrees in the lower band and 180 to 252 in the upper.
    GameObject* broken = GameObject::Create(name, holder);
    int index = 0;
    for (int band = 0; band < 2; ++band) {
        for (int sector = 0; sector < 5; ++sector, ++index) {
            // Pieces a little smaller than the ball, so they read as broken apart.
            const float lon0 = 72.0f * static_cast<float>(sector) + 36.0f * static_cast<float>(band);
            MeshPtr chunk = SphereChunk(kRadius * 0.94f, band == 0 ? -90.0f : 0.0f, band == 0 ? 0.0f : 90.0f, lon0,
                lon0 + 72.0f, faceted ? 2 : 5);
            if (faceted) chunk = FlatShaded(*chunk);
            // The chunk is built around the ball's centre. Shifting its vertices by -centre and
            // placing the part at +centre leaves it looking the same but puts its origin in the
            // middle of its bounds, so that the piece turns about itself and not about the ball.
            const Vector3 centre = chunk->ComputeBounds().Center();
            auto piece = std::make_shared<engine::Mesh>("Piece");
            piece->Append(*chunk, glm::translate(glm::mat4(1.0f), -centre));

            GameObject* part
                = AddMesh(broken, name + " piece " + std::to_string(index), piece, materialOf(index), centre);
            std::vector<Vector3> hull;
            // The chunk repeats positions wherever faces with different normals meet, and the hull
            // needs each just once. A smooth piece has 36 grid, 14 side and 7 equator vertices, 57
            // in all, of which 32 are distinct. Comparing each pair is affordable at this size.
            // The points are read after the shift, so they are in the part's own space.
            for (const Vector3& p : piece->positions) {
                bool seen = false;
                for (const Vector3& q : hull) seen = seen || glm::distance(p, q) < 1e-5f;
                if (!seen) hull.push_back(p);
            }
            part->AddComponent<engine::ConvexHullCollider>()->SetPoints(std::move(hull));
            auto* body = part->AddComponent<engine::Rigidbody>();
            body->SetMass(1.0f);
            body->SetDrag(0.2f);
        }
    }
    return broken;
}

// Skins 5 to 20: colours and finishes of the base ball (glossy, matte, metallic, glowing).
std::array<MaterialPtr, 16> SkinFinishes()
{
    // Entry k belongs to skin k + 5, so Cherry is skin 5 and Neon skin 20. SkinDetails follows the
    // same order; an entry moved in one list must move in the other.
    return {
        Finish("Ball Cherry", {0.93f, 0.16f, 0.26f}, 0.85f, 0.6f),
        Finish("Ball Tangerine", {1.0f, 0.52f, 0.08f}, 0.85f, 0.6f),
        Finish("Ball Lemon", {1.0f, 0.9f, 0.2f}, 0.85f, 0.6f),
        Finish("Ball Lime", {0.5f, 0.88f, 0.18f}, 0.85f, 0.6f),
        Finish("Ball Mint", {0.28f, 0.92f, 0.66f}, 0.2f, 0.1f),
        Finish("Ball Sky", {0.3f, 0.7f, 1.0f}, 0.2f, 0.1f),
        Finish("Ball Royal", {0.18f, 0.28f, 0.9f}, 0.85f, 0.6f),
        Finish("Ball Grape", {0.55f, 0.22f, 0.85f}, 0.2f, 0.1f),
        Finish("Ball Bubblegum", {1.0f, 0.5f, 0.76f}, 0.85f, 0.6f),
        Finish("Ball Gold", {1.0f, 0.78f, 0.22f}, 0.97f, 1.0f, {0.12f, 0.08f, 0.0f, 1}),
        Finish("Ball Silver", {0.8f, 0.82f, 0.86f}, 0.97f, 1.0f),
        Finish("Ball Bronze", {0.78f, 0.48f, 0.24f}, 0.92f, 0.9f),
        Finish("Ball Chalk", {0.95f, 0.93f, 0.88f}, 0.05f, 0.02f),
        Finish("Ball Onyx", {0.2f, 0.2f, 0.25f}, 0.95f, 0.9f),
        Finish("Ball Ember", {1.0f, 0.34f, 0.1f}, 0.6f, 0.4f, {0.7f, 0.18f, 0.0f, 1}),
        Finish("Ball Neon", {0.2f, 1.0f, 0.9f}, 0.6f, 0.4f, {0.0f, 0.55f, 0.5f, 1}),
    };
}

// Skins 5 to 20 wear a detail over their finish, so that each is its own ball:
// stripes, a band, meridians, dots or a face, in a colour of its own (glowing
// on the last ones). The skins grid's pictures (tools/spritegen) draw the same.
enum class Detail { Stripes, Band, Meridians, Dots, Face };

// A detail left without a glow stays black there, meaning no emission.
struct SkinDetail {
    Detail kind;
    Color colour;
    Color glow = Color::Black();
};

const std::array<SkinDetail, 16>& SkinDetails()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::array<SkinDetail, 16> details = {{
        {Detail::Dots, {1, 1, 1}},  // cherry
        {Detail::Face, {0.25f, 0.12f, 0.05f}},  // tangerine
        {Detail::Stripes, {1, 1, 1}},  // lemon
        {Detail::Meridians, {0.1f, 0.4f, 0.1f}},  // lime
        {Detail::Band, {1, 1, 1}},  // mint
        {Detail::Face, {0.06f, 0.12f, 0.3f}},  // sky
        {Detail::Stripes, {1.0f, 0.8f, 0.2f}},  // royal
        {Detail::Dots, {0.85f, 0.7f, 1.0f}},  // grape
        {Detail::Face, {0.45f, 0.05f, 0.25f}},  // bubblegum
        {Detail::Meridians, {0.6f, 0.42f, 0.08f}},  // gold
        {Detail::Band, {0.25f, 0.27f, 0.32f}},  // silver
        {Detail::Dots, {0.35f, 0.2f, 0.1f}},  // bronze
        {Detail::Meridians, {0.85f, 0.12f, 0.15f}},  // chalk
        {Detail::Band, {0.2f, 0.95f, 1.0f}, {0.1f, 0.6f, 0.7f, 1}},  // onyx
        {Detail::Stripes, {1.0f, 0.9f, 0.3f}, {0.8f, 0.55f, 0.0f, 1}},  // ember
        {Detail::Dots, {1, 1, 1}, {0.6f, 0.9f, 0.9f, 1}},  // neon
    }};
    return details;
}

// The detail of a skin as its own small object tree over the base ball (a
// radius a touch above it, so it never sinks into the surface).
GameObject* AddDetail(GameObject* holder, int skin, const std::vector<Vector3>& corners)
{
    // The skin must be from 5 to 20: the index is not checked, and a smaller number would wrap to
    // a huge one. ResActor::kFirstDetailed, where the caller starts counting, has to agree with
    // the 5 here.
    const SkinDetail& d = SkinDetails()[static_cast<size_t>(skin - 5)];
    const MaterialPtr paint = Finish("Detail " + std::to_string(skin), d.colour, 0.7f, 0.5f, d.glow);
    GameObject* detail = GameObject::Create("Detail " + std::to_string(skin), holder);
    const float r = kRadius * 1.012f;
    switch (d.kind) {
    case Detail::Stripes:
        // Each stripe is 12 degrees high, the upper one from 26 to 38. The full turn means
        // SphereChunk adds no side cuts.
        for (const float lat : {-32.0f, 0.0f, 32.0f})
            AddMesh(detail, "Stripe", SphereChunk(r, lat - 6, lat + 6, 0, 360, 24), paint);
        break;
    case Detail::Band: AddMesh(detail, "Band", SphereChunk(r, -13, 13, 0, 360, 24), paint); break;
    case Detail::Meridians:
        // Each strip is 12 degrees wide, centred on longitude 0, 120 or 240. Ending at 88 degrees
        // keeps the three from meeting in a point at the poles.
        for (const float lon : {-6.0f, 114.0f, 234.0f})
            AddMesh(detail, "Meridian", SphereChunk(r, -88, 88, lon, lon + 12, 12), paint);
        break;
    case Detail::Dots: {
        const MeshPtr dot = engine::MeshBuilders::Cylinder(0.075f, 0.03f, 14);
        // The disc is flat while the ball curves away: 0.075 from the disc's axis the surface has
        // dropped to about 0.494. Placing the disc at 0.495 rather than 0.5 helps its edge meet
        // the ball.
        for (const Vector3& c : corners) AddMesh(detail, "Dot", dot, paint, c * (kRadius * 0.99f), FacingUp(c));
        break;
    }
    case Detail::Face: {
        // Two eyes and a smile on the side that faces the camera.
        const MeshPtr eye = engine::MeshBuilders::Cylinder(0.06f, 0.03f, 14);
        for (const float x : {-0.17f, 0.17f}) {
            // Normalising puts the eye's direction on the sphere whatever its rough coordinates;
            // negative z is the camera's side.
            const Vector3 at = glm::normalize(Vector3(x, 0.16f, -0.5f));
            AddMesh(detail, "Eye", eye, paint, at * (kRadius * 0.99f), FacingUp(at));
        }
        const MeshPtr bead = engine::MeshBuilders::Cylinder(0.028f, 0.03f, 10);
        for (int k = 0; k <= 6; ++k) {
            // Seven beads run from -60 to 60 degrees in steps of 20. The middle one has y = -0.15
            // and the outer ones y = -0.10 at x of about -0.21 and 0.21, so the ends sit higher
            // and the mouth curves up.
            const float a = glm::radians(-60.0f + 20.0f * static_cast<float>(k));
            const Vector3 at = glm::normalize(Vector3(0.24f * std::sin(a), -0.05f - 0.1f * std::cos(a), -0.5f));
            AddMesh(detail, "Smile", bead, paint, at * (kRadius * 0.99f), FacingUp(at));
        }
        break;
    }
    }
    return detail;
}

}  // namespace

void BuildBallSkins(ResActor& registry)
{
    GameObject* holder = GameObject::Create("BallSkinTemplates", registry.gameObject());
    // Switched off before any template is added, so that the templates neither show nor fall as
    // rigid bodies while they wait to be cloned.
    holder->SetActive(false);
    // One smooth sphere serves the base, patched, beach and planet balls.
    const MeshPtr sphere = engine::MeshBuilders::Sphere(kRadius, 32, 20);

    const MaterialPtr white = Finish("Ball White", Color::White(), 0.92f, 0.85f);
    // White takes index 0, which puts the finish of skin s at index s - 4 for skins 5 to 20.
    registry.matBalls = {white};
    for (const MaterialPtr& m : SkinFinishes()) registry.matBalls.push_back(m);
    registry.ObjModel.clear();
    registry.ObjDestruct.clear();
    // Both lists grow together here, so index i always names a model and its own broken version.
    // The order of the add calls below is therefore the skin numbering.
    auto add = [&](GameObject* model, GameObject* broken) {
        registry.ObjModel.emplace_back(model);
        registry.ObjDestruct.emplace_back(broken);
    };

    // 0: the base ball.
    add(AddModelRoot(holder, "Ball", sphere, white),
        AddBroken(holder, "Ball broken", false, [&](int) { return white; }));

    // 1: a faceted gem, cut from a coarse sphere.
    const MaterialPtr gem = Finish("Gem", {0.3f, 0.85f, 1.0f}, 1.0f, 1.0f, {0.04f, 0.16f, 0.22f, 1});
    // The coarse sphere has few faces and FlatShaded gives each its own normal, which makes them
    // read as cut. The broken version passes true for the same look.
    add(AddModelRoot(holder, "Gem", FlatShaded(*engine::MeshBuilders::Sphere(kRadius, 8, 4)), gem),
        AddBroken(holder, "Gem broken", true, [&](int) { return gem; }));

    // 2: a patched ball: white with twelve dark pentagons.
    const MaterialPtr leather = Finish("Patched White", Color::White(), 0.45f, 0.3f);
    const MaterialPtr patch = Finish("Patch", {0.1f, 0.1f, 0.12f}, 0.45f, 0.3f);
    GameObject* patched = AddModelRoot(holder, "Patched", sphere, leather);
    // A cylinder with five sides is a pentagonal plate.
    const MeshPtr pentagon = engine::MeshBuilders::Cylinder(0.17f, 0.04f, 5);
    int corner = 0;
    for (const Vector3& d : IcosahedronCorners())
        AddMesh(patched, "Patch " + std::to_string(corner++), pentagon, patch, d * (kRadius * 0.985f), FacingUp(d));
    // Pieces 0, 3, 6 and 9 are dark and the other six white.
    add(patched, AddBroken(holder, "Patched broken", false, [&](int i) { return i % 3 == 0 ? patch : leather; }));

    // 3: a beach ball: six coloured panels over a white ball.
    const MaterialPtr beachWhite = Finish("Beach White", Color::White(), 0.8f, 0.6f);
    const std::array<MaterialPtr, 3> panels = {Finish("Beach Red", {0.95f, 0.2f, 0.22f}, 0.8f, 0.6f),
        Finish("Beach Yellow", {1.0f, 0.85f, 0.15f}, 0.8f, 0.6f),
        Finish("Beach Blue", {0.15f, 0.5f, 1.0f}, 0.8f, 0.6f)};
    GameObject* beach = AddModelRoot(holder, "Beach", sphere, beachWhite);
    for (int k = 0; k < 6; ++k) {
        // Panels are 30 degrees wide and start every 60, so the white ball shows through gaps of
        // equal width. Colours repeat after three panels, which puts the same colour on opposite
        // sides.
        const float lon = 60.0f * static_cast<float>(k);
        AddMesh(beach, "Panel " + std::to_string(k), SphereChunk(kRadius * 1.01f, -80, 80, lon, lon + 30.0f, 8),
            panels[static_cast<size_t>(k % 3)]);
    }
    // Even pieces are white; 1, 3, 5, 7 and 9 come out yellow, red, blue, yellow and red.
    add(beach, AddBroken(holder, "Beach broken", false, [&](int i) {
        return i % 2 == 0 ? beachWhite : panels[static_cast<size_t>(i % 3)];
    }));

    // 4: a ringed planet.
    const MaterialPtr planet = Finish("Planet", {0.95f, 0.58f, 0.28f}, 0.35f, 0.2f);
    const MaterialPtr ringMaterial = Finish("Planet ring", {0.96f, 0.9f, 0.72f}, 0.6f, 0.4f);
    GameObject* ringed = AddModelRoot(holder, "Planet", sphere, planet);
    engine::MeshBuilders::RingWedge ring;
    // The ring runs from 0.625 to 0.875, leaving a gap of 0.125 around the ball, so this model
    // reaches beyond the 1 unit of the ball itself.
    ring.innerRadius = kRadius * 1.25f;
    ring.outerRadius = kRadius * 1.75f;
    ring.height = 0.03f;
    ring.angleStart = 0;
    ring.angleEnd = 360;
    ring.subdivisions = 48;
    AddMesh(
        ringed, "Ring", engine::MeshBuilders::Wedge(ring), ringMaterial, Vector3(0), engine::EulerDegrees(22, 0, 14));
    // A single piece in the ring's colour stands for the ring, which has no pieces of its own.
    add(ringed, AddBroken(holder, "Planet broken", false, [&](int i) { return i == 4 ? ringMaterial : planet; }));

    // 5 to 20: the base ball in its finish, with a detail of its own.
    registry.ObjDetail.assign(static_cast<size_t>(ResActor::kFirstDetailed), engine::Handle<GameObject>());
    const std::vector<Vector3> corners = IcosahedronCorners();
    // The 16 must match the length of SkinFinishes and SkinDetails.
    for (int skin = ResActor::kFirstDetailed; skin < ResActor::kFirstDetailed + 16; ++skin)
        registry.ObjDetail.emplace_back(AddDetail(holder, skin, corners));
}

}  // namespace Zorbel::Content
