/*
 * Builds ball skins from simple generated meshes and puts them in the registry's lists.
 * BuildStandInSkins makes an inactive holder, then hangs a whole and a broken model under it for
 * each of skins 0 to 4, using AddModel and AddBroken, which both rely on AddPart for what is
 * drawn. The two model lists grow in step, so one index finds both forms of a skin. Later skins
 * add no models, only a material each from SkinColours.
 */
#include "game/ball/res_actor_skins.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/ball/player_actor.h"
#include "game/ball/res_actor.h"

namespace Zorbel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Vector3;
namespace Mesh = engine::MeshBuilders;

// Patch offsets, stripe width, ring radii and piece positions scale from this radius, but the
// chunk, shard and patch sizes are fixed numbers and would have to be changed with it.
constexpr float kRadius = 0.5f;
constexpr int kPieces = 10;

// The default black emission adds no glow.
MaterialPtr MakeMaterial(
    const std::string& name, Color color, float gloss, float specular, Color emission = Color::Black())
{
    auto material = std::make_shared<Material>(name, engine::ShaderKind::Lit, color);
    material->SetGlossiness(gloss);
    material->SetSpecular(specular);
    material->SetColor("_EmissionColor", emission);
    return material;
}

GameObject* AddPart(GameObject* parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
    Vector3 position = Vector3(0), Vector3 scale = Vector3(1), Vector3 euler = Vector3(0))
{
    GameObject* part = GameObject::Create(name, parent);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalScale(scale);
    part->transform()->SetLocalEulerAngles(euler);
    part->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

// A ball model: a root with its own mesh renderer, plus decoration children.
GameObject* AddModel(GameObject* holder, const std::string& name, MeshPtr mesh, MaterialPtr material)
{
    GameObject* model = AddPart(holder, name, std::move(mesh), std::move(material));
    model->AddComponent<PlayerActor>();
    return model;
}

// A broken ball: chunky pieces spread over the ball's surface, direct children of the root.
GameObject* AddBroken(GameObject* holder, const std::string& name, MeshPtr piece, MaterialPtr material)
{
    // Unlike a whole model, this root draws nothing itself and has no PlayerActor.
    GameObject* broken = GameObject::Create(name, holder);
    for (int i = 0; i < kPieces; ++i) {
        // Points of a golden-angle spiral cover the sphere evenly.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kPieces;
        // The half step keeps y off the poles: it runs from 0.9 for piece 0 down to -0.9 for piece
        // 9. The ring is the radius of the unit sphere's circle at that height, about 0.44 at both
        // ends.
        const float ring = std::sqrt(1.0f - y * y);
        const float angle = 2.39996f * static_cast<float>(i);
        // Centres lie 0.275 from the middle, inside the 0.5 radius, because each piece has a size
        // of its own that reaches outward.
        const Vector3 at = Vector3(ring * std::cos(angle), y, ring * std::sin(angle)) * (kRadius * 0.55f);
        // The turn grows with the index so that copies of one mesh do not line up: piece 0 is
        // unturned, piece 2 gets 74 and 106 degrees.
        AddPart(broken, name + " piece " + std::to_string(i), piece, material, at, Vector3(1),
            Vector3(37.0f * i, 53.0f * i, 0));
    }
    return broken;
}

// Skins 5 to 20: 16 colours and finishes of the base ball.
std::array<MaterialPtr, 16> SkinColours()
{
    struct Finish {
        const char* name;
        Color color;
        float gloss;
        float specular;
        Color emission;
    };
    // Row order decides the skin: row 0 is for skin 5 and row 15 for skin 20, so moving a row
    // changes how an owned skin looks.
    const Finish finishes[16] = {
        {"Cherry", {0.92f, 0.16f, 0.24f}, 0.7f, 0.5f, Color::Black()},
        {"Tangerine", {1.0f, 0.55f, 0.1f}, 0.7f, 0.5f, Color::Black()},
        {"Lemon", {1.0f, 0.88f, 0.2f}, 0.7f, 0.5f, Color::Black()},
        {"Lime", {0.55f, 0.88f, 0.2f}, 0.7f, 0.5f, Color::Black()},
        {"Mint", {0.3f, 0.9f, 0.65f}, 0.7f, 0.5f, Color::Black()},
        {"Sky", {0.3f, 0.7f, 1.0f}, 0.7f, 0.5f, Color::Black()},
        {"Royal", {0.2f, 0.3f, 0.9f}, 0.7f, 0.5f, Color::Black()},
        {"Grape", {0.55f, 0.25f, 0.85f}, 0.7f, 0.5f, Color::Black()},
        {"Bubblegum", {1.0f, 0.5f, 0.75f}, 0.7f, 0.5f, Color::Black()},
        {"Gold", {1.0f, 0.78f, 0.24f}, 0.95f, 1.0f, Color::Black()},
        {"Silver", {0.78f, 0.8f, 0.84f}, 0.95f, 1.0f, Color::Black()},
        {"Bronze", {0.8f, 0.5f, 0.25f}, 0.9f, 0.9f, Color::Black()},
        {"Chalk", {0.95f, 0.93f, 0.88f}, 0.1f, 0.05f, Color::Black()},
        {"Charcoal", {0.22f, 0.22f, 0.26f}, 0.85f, 0.7f, Color::Black()},
        {"Ember", {1.0f, 0.35f, 0.1f}, 0.6f, 0.4f, {0.6f, 0.15f, 0.0f, 1.0f}},
        {"Neon", {0.2f, 1.0f, 0.9f}, 0.6f, 0.4f, {0.0f, 0.5f, 0.45f, 1.0f}},
    };
    std::array<MaterialPtr, 16> out;
    for (size_t i = 0; i < out.size(); ++i) {
        const Finish& f = finishes[i];
        out[i] = MakeMaterial(std::string("Ball ") + f.name, f.color, f.gloss, f.specular, f.emission);
    }
    return out;
}

}  // namespace

void BuildStandInSkins(ResActor& registry)
{
    GameObject* holder = GameObject::Create("ResActor templates", registry.gameObject());
    // Switched off before any model is added, so the templates are not active in the scene while
    // they are built.
    holder->SetActive(false);

    const MeshPtr ball = Mesh::Sphere(kRadius, 24, 16);
    const MeshPtr chunk = Mesh::Box(Vector3(0.32f, 0.28f, 0.3f));
    const MaterialPtr white = MakeMaterial("Ball White", Color::White(), 0.9f, 0.8f);

    registry.matBalls.clear();
    registry.matBalls.push_back(white);
    // White holds index 0, so the colour for skin 5 lands at index 1 and the one for skin 20 at
    // index 16.
    for (const MaterialPtr& material : SkinColours()) registry.matBalls.push_back(material);

    // Skin 0 and 5 and above: the base ball.
    registry.ObjModel = {AddModel(holder, "Ball", ball, white)};
    // These assignments replace whatever the two lists held. Each later skin must append once to
    // both, in skin order, or the indices drift apart.
    registry.ObjDestruct = {AddBroken(holder, "Ball broken", chunk, white)};

    // Skin 1: a faceted gem.
    const MaterialPtr gem = MakeMaterial("Gem", {0.35f, 0.85f, 1.0f}, 1.0f, 1.0f, {0.05f, 0.15f, 0.2f, 1.0f});
    // The low segment counts, 8 and 5 against the base ball's 24 and 16, give the gem its facets.
    registry.ObjModel.push_back(AddModel(holder, "Gem", Mesh::Sphere(kRadius, 8, 5), gem));
    registry.ObjDestruct.push_back(AddBroken(holder, "Gem broken", Mesh::Sphere(0.16f, 4, 3), gem));

    // Skin 2: a patched ball, white with dark patches.
    const MaterialPtr patch = MakeMaterial("Patch", {0.12f, 0.12f, 0.14f}, 0.5f, 0.3f);
    GameObject* patched = AddModel(holder, "Patched", ball, MakeMaterial("Patched White", Color::White(), 0.5f, 0.3f));
    for (int i = 0; i < 6; ++i) {
        const Vector3 axis[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        // The patch centre sits at 0.48, just under the surface. The cylinder stands along y, so
        // the y patches need no turn, the z patches turn 90 degrees about x and the x patches 90
        // about z.
        AddPart(patched, "Patch " + std::to_string(i), Mesh::Cylinder(0.17f, 0.04f, 5), patch,
            axis[i] * (kRadius * 0.96f), Vector3(1),
            axis[i].y != 0 ? Vector3(0) : Vector3(axis[i].z != 0 ? 90.0f : 0.0f, 0, axis[i].x != 0 ? 90.0f : 0.0f));
    }
    registry.ObjModel.push_back(patched);
    registry.ObjDestruct.push_back(AddBroken(holder, "Patched broken", chunk, patch));

    // Skin 3: a striped beach ball.
    const MaterialPtr beach = MakeMaterial("Beach White", Color::White(), 0.8f, 0.6f);
    GameObject* striped = AddModel(holder, "Beach", ball, beach);
    const Color stripes[3] = {{0.95f, 0.2f, 0.2f}, {0.2f, 0.5f, 1.0f}, {1.0f, 0.85f, 0.15f}};
    for (int i = 0; i < 3; ++i) {
        // A radius of 0.505 lifts the band just clear of the ball, which would otherwise hide it.
        // Turns of 0, 60 and 120 degrees space the three evenly, since a half turn would repeat
        // the first.
        AddPart(striped, "Stripe " + std::to_string(i), Mesh::Cylinder(kRadius * 1.01f, 0.12f, 32),
            MakeMaterial("Beach stripe " + std::to_string(i), stripes[i], 0.8f, 0.6f), Vector3(0), Vector3(1),
            Vector3(0, 60.0f * i, 90.0f));
    }
    registry.ObjModel.push_back(striped);
    registry.ObjDestruct.push_back(AddBroken(holder, "Beach broken", chunk, beach));

    // Skin 4: a ringed planet.
    const MaterialPtr planet = MakeMaterial("Planet", {0.95f, 0.6f, 0.3f}, 0.4f, 0.2f);
    GameObject* ringed = AddModel(holder, "Planet", ball, planet);
    engine::MeshBuilders::RingWedge ring;
    // The ring spans 0.6 to 0.8, leaving a gap of 0.1 around the ball.
    ring.innerRadius = kRadius * 1.2f;
    ring.outerRadius = kRadius * 1.6f;
    ring.height = 0.03f;
    ring.angleStart = 0;
    ring.angleEnd = 360;
    ring.subdivisions = 48;
    AddPart(ringed, "Ring", Mesh::Wedge(ring), MakeMaterial("Planet ring", {0.95f, 0.9f, 0.7f}, 0.6f, 0.4f), Vector3(0),
        Vector3(1), Vector3(20, 0, 15));
    registry.ObjModel.push_back(ringed);
    registry.ObjDestruct.push_back(AddBroken(holder, "Planet broken", chunk, planet));
}

}  // namespace Zorbel
