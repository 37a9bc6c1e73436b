/*
 * Checks which lifecycle hooks the engine calls on a component, in what order and at what moment,
 * as objects are created, switched on and off, stepped, cloned and destroyed. Recorder components
 * append lines such as "r.Awake" to one shared list, and the tests compare that list with the
 * sequence they expect. Take() empties the list as it reads it, so a comparison covers only the
 * calls since the last one. Linker and SelfDestroyer add two cases of their own: references inside
 * a cloned tree, and an object destroyed from its own Update.
 */
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "support/engine_fixture.h"

using engine::Component;
using engine::GameObject;

namespace {

// One list for all recorders, so calls on different objects keep their order relative to each
// other; the parent and child tests depend on that.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    Recorder() = default;
    explicit Recorder(std::string name)
        : id(std::move(name))
    {
    }
    std::string id = "r";
    // Hands over *this as a Recorder, so the copy keeps its id and logs under the same name as its
    // template.
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class Hooks : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The list is global and outlives a test. Clearing it after the base setup also drops
        // whatever that setup may have caused to be logged.
        g_calls.clear();
    }
    // Returns the calls since the last Take or SetUp and starts afresh. Tests also call it and
    // ignore the result, to drop the calls their own preparation caused.
    std::vector<std::string> Take()
    {
        auto out = g_calls;
        g_calls.clear();
        return out;
    }
};

using Calls = std::vector<std::string>;

TEST_F(Hooks, ActiveObjectRunsCreationAndEnableAtOnceAndStartBeforeTheFirstStep)
{
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    // 0.02 s is exactly one physics step, so FixedUpdate appears once, after Start. The
    // zero-length frame below adds no step, yet Update and LateUpdate still run.
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), (Calls{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    Frames(1, 0.0f);
    EXPECT_EQ(Take(), (Calls{"r.Update", "r.LateUpdate"}));
}

TEST_F(Hooks, ObjectCreatedInactiveWaitsForItsFirstActivation)
{
    GameObject* go = GameObject::Create("a");
    // Must come before AddComponent, which on an active object runs Awake and OnEnable at once.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.OnDisable", "r.OnEnable"}));  // creation runs once only
}

TEST_F(Hooks, ChildUnderInactiveParentWakesWithTheParentParentFirst)
{
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // The parent finishes both of its hooks before the child gets Awake; it is not every Awake
    // first and then every OnEnable.
    EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
}

TEST_F(Hooks, DestroyHappensAtTheEndOfTheFrameWithDisableThenDestroy)
{
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // The handle turns false once the object is gone, so it can be asked after the frame, when go
    // must no longer be used.
    engine::Handle<GameObject> handle(go);
    Take();
    engine::Destroy(go);
    EXPECT_TRUE(handle);  // still there until the frame ends
    Frames(1, 0.0f);
    // The object still gets its whole last frame, Start included. FixedUpdate is absent only
    // because the frame has no length.
    EXPECT_EQ(Take(), (Calls{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(Hooks, DestroyOfAnObjectThatNeverWokeRunsNoHooks)
{
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    engine::Destroy(go);
    Frames(1);
    // Without an Awake there is no OnDisable or OnDestroy either, so teardown hooks are paired
    // with creation.
    EXPECT_TRUE(Take().empty());
}

TEST_F(Hooks, DisabledComponentIsNotSteppedButWakes)
{
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Awake depends on the object being active, OnEnable also on the component's own flag. While
    // that flag is off the frame runs neither Start nor the update hooks.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.Awake"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"r.OnEnable"}));
}

TEST_F(Hooks, TemplateClonedWhileActiveGivesAnIndependentCopyWithItsOwnHooks)
{
    GameObject* original = GameObject::Create("tpl");
    original->AddComponent<Recorder>("x");
    GameObject::Create("child", original)->AddComponent<Recorder>("y");
    Take();
    GameObject* copy = engine::Instantiate(*original);
    EXPECT_EQ(Take(), (Calls{"x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable"}));
    EXPECT_EQ(copy->name(), "tpl");
    ASSERT_EQ(copy->ChildCount(), 1);
    EXPECT_NE(copy->GetChild(0), original->GetChild(0));
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Recorder>()->id, "y");
}

TEST_F(Hooks, TemplateClonedFromAnInactiveHolderStaysInactiveUntilActivated)
{
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    GameObject* tpl = GameObject::Create("tpl", holder);
    tpl->AddComponent<Recorder>();
    GameObject* copy = engine::Instantiate(*tpl);  // to the scene root: active
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    // The first copy was active because tpl itself was on and only its holder was off. Now tpl's
    // own flag is off and the copy takes that over, although its new parent is active.
    tpl->SetActive(false);
    GameObject* dormant = engine::Instantiate(*tpl, copy);
    EXPECT_FALSE(dormant->activeInHierarchy());
    EXPECT_TRUE(Take().empty());
}

class Linker : public Component {
public:
    engine::Handle<GameObject> target;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    // Offers the reference for replacement during cloning. A target inside the cloned tree becomes
    // its counterpart in the copy; one outside, like "outside" below, stays as it was.
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(target); }
};

TEST_F(Hooks, ReferencesInsideAClonedTreePointIntoTheClone)
{
    GameObject* tpl = GameObject::Create("tpl");
    GameObject* inner = GameObject::Create("inner", tpl);
    GameObject* outside = GameObject::Create("outside");
    auto* a = tpl->AddComponent<Linker>();
    a->target = inner;
    auto* b = inner->AddComponent<Linker>();
    b->target = outside;
    GameObject* copy = engine::Instantiate(*tpl);
    EXPECT_EQ(copy->GetComponent<Linker>()->target.Get(), copy->GetChild(0));
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Linker>()->target.Get(), outside);
}

class SelfDestroyer : public Component {
public:
    void Update() override { engine::Destroy(gameObject()); }
};

TEST_F(Hooks, ComponentDestroyingItsObjectDuringUpdateIsSafe)
{
    GameObject* go = GameObject::Create("a");
    go->AddComponent<SelfDestroyer>();
    GameObject::Create("kid", go)->AddComponent<Recorder>();
    Take();
    // The first frame destroys the object at its end; the second shows that the loop goes on
    // without it. The kid goes with its parent, and its OnDestroy stays the last call logged.
    Frames(2);
    EXPECT_EQ(engine::Scene::Current().Find("a"), nullptr);
    EXPECT_EQ(Take().back(), "r.OnDestroy");
}

}  // namespace
