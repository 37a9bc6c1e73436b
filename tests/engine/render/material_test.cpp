/*
 * Checks how a colour override on one renderer sits on top of a shared material, and how renderers
 * enter and leave the global list. The block is first tested alone, as a small store of named
 * colours. The fixture tests then hand a filled block to a renderer, whose effective colour comes
 * from the block while one is set and from its material otherwise.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::MaterialPropertyBlock;

TEST(PropertyBlock, SetGetAndClearTheColour)
{
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(block.HasColor("_Color"));
    // Reading an absent name gives the clear colour, so only HasColor can tell a missing entry
    // from one that was set to clear.
    EXPECT_EQ(block.GetColor("_Color"), Color::Clear());

    block.SetColor("_Color", Color(1, 0.5f, 0, 1));
    block.SetColor("_Color", Color(0, 0.5f, 1, 1));  // replaces, does not add
    EXPECT_TRUE(block.HasColor("_Color"));
    EXPECT_EQ(block.GetColor("_Color"), Color(0, 0.5f, 1, 1));
    EXPECT_EQ(block.Count(), 1);

    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(block.HasColor("_Color"));
}

TEST(PropertyBlock, KeepsDistinctNamesAndIgnoresSetsBeyondItsCapacity)
{
    MaterialPropertyBlock block;
    const char* names[] = {"_Color", "_EmissionColor", "_A", "_B", "_C"};
    // The red channel carries the index, so "_A", the third name, must come back as 0.2. The
    // checks below need a capacity of 3 or 4; with room for five, "_C" would be kept and the list
    // of names would have to grow.
    for (int i = 0; i < 5; ++i) block.SetColor(names[i], Color(i * 0.1f, 0, 0, 1));
    EXPECT_EQ(block.Count(), MaterialPropertyBlock::kCapacity);
    EXPECT_EQ(block.GetColor("_A"), Color(0.2f, 0, 0, 1));
    EXPECT_FALSE(block.HasColor("_C"));
}

class Renderers : public testsupport::EngineTest {};

TEST_F(Renderers, ABlockColoursOneRendererWhileTheSharedMaterialStaysAsItWas)
{
    auto shared = std::make_shared<engine::Material>("Platform", engine::ShaderKind::Lit, Color(0.2f, 0.2f, 0.2f, 1));
    auto mesh = engine::MeshBuilders::Box();
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshRenderer>(mesh, shared);
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::MeshRenderer>(mesh, shared);

    MaterialPropertyBlock block;
    a->GetPropertyBlock(block);
    // A renderer without a block hands back an empty one, so read, change and set also works for
    // the first override.
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor("_Color", Color(1, 0, 0, 1));
    a->SetPropertyBlock(block);

    EXPECT_TRUE(a->HasPropertyBlock());
    EXPECT_FALSE(b->HasPropertyBlock());
    EXPECT_EQ(a->EffectiveColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(b->EffectiveColor(), Color(0.2f, 0.2f, 0.2f, 1));
    // Setting a block must not split the material: both renderers still hold the same pointer.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());

    a->ClearPropertyBlock();
    EXPECT_EQ(a->EffectiveColor(), Color(0.2f, 0.2f, 0.2f, 1));
}

TEST_F(Renderers, MaterialGivesTheRendererItsOwnCopyOnce)
{
    auto shared = std::make_shared<engine::Material>("Ball");
    auto* r = engine::GameObject::Create("Ball")->AddComponent<engine::MeshRenderer>(
        engine::MeshBuilders::Sphere(), shared);
    // The first call swaps the renderer's material for a copy of its own and later calls return
    // that copy. From then on sharedMaterial() also gives the copy, hence 3000 there while the
    // original keeps its queue.
    engine::Material* own = r->material();
    own->SetRenderQueue(3000);
    EXPECT_EQ(r->material(), own);
    EXPECT_EQ(own->name(), "Ball (Instance)");
    EXPECT_EQ(shared->renderQueue(), engine::Material::kQueueGeometry);
    EXPECT_EQ(r->sharedMaterial()->renderQueue(), 3000);
}

TEST_F(Renderers, EnabledRenderersAreListedAndDisabledOrDestroyedOnesLeaveTheList)
{
    auto mesh = engine::MeshBuilders::Box();
    auto* first = engine::GameObject::Create("First");
    auto* second = engine::GameObject::Create("Second");
    auto* r1 = first->AddComponent<engine::MeshRenderer>(mesh, nullptr);
    auto* r2 = second->AddComponent<engine::MeshRenderer>(mesh, nullptr);
    EXPECT_EQ(engine::MeshRenderer::All().size(), 2u);

    first->SetActive(false);
    ASSERT_EQ(engine::MeshRenderer::All().size(), 1u);
    EXPECT_EQ(engine::MeshRenderer::All()[0], r2);

    first->SetActive(true);
    engine::Destroy(second);
    // The destroyed object is looked for only after a frame has run, so the test does not rely on
    // Destroy acting at once.
    Frames(1);
    ASSERT_EQ(engine::MeshRenderer::All().size(), 1u);
    EXPECT_EQ(engine::MeshRenderer::All()[0], r1);
}

TEST_F(Renderers, AClonedRendererKeepsMeshMaterialAndBlock)
{
    auto shared = std::make_shared<engine::Material>("Platform");
    auto* original = engine::GameObject::Create("Segment");
    auto* r = original->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Box(), shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 1, 0, 1));
    r->SetPropertyBlock(block);

    auto* copy = engine::Instantiate(*r);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, r);
    EXPECT_EQ(copy->mesh(), r->mesh());
    // The clone shares the original's material; it does not get an instance as material() would
    // give.
    EXPECT_EQ(copy->sharedMaterial(), shared);
    EXPECT_EQ(copy->EffectiveColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(engine::MeshRenderer::All().size(), 2u);
}

}  // namespace
