// Lookups by type give what dynamic_cast gives, also once the lookup has
// remembered which component types are not the one asked for, and after more
// such types than it remembers have come by.
#include <vector>

#include "engine/core/component.h"
#include "support/engine_fixture.h"

using engine::Component;
using engine::GameObject;

namespace {

class TypeLookup : public testsupport::EngineTest {};

struct Shape : Component {};
struct Box : Shape {};
struct Ball final : Shape {};
struct Body : Component {};
struct Mark {};
struct MarkedBody : Body, Mark {};
template <int N>
struct Filler : Component {
};

template <int... N>
void AddFillers(GameObject* o, std::integer_sequence<int, N...>)
{
    (o->AddComponent<Filler<N>>(), ...);
}

template <class T>
T* ByCast(const GameObject* o)
{
    for (const auto& c : o->Components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void ExpectLikeTheCast(const std::vector<GameObject*>& objects)
{
    // Twice over: the second round meets the remembered types.
    for (int round = 0; round < 2; ++round)
        for (const GameObject* o : objects) {
            EXPECT_EQ(o->GetComponent<T>(), ByCast<T>(o)) << o->name() << " round " << round;
            std::vector<T*> found;
            o->GetComponentsInChildren<T>(found, true);
            EXPECT_EQ(found.size(), ByCast<T>(o) ? 1u : 0u) << o->name();
        }
}

TEST_F(TypeLookup, FindsWhatTheCastFinds)
{
    // More kinds of component that are not a shape than the lookup remembers.
    GameObject* crowded = GameObject::Create("crowded");
    AddFillers(crowded, std::make_integer_sequence<int, 20>{});
    crowded->AddComponent<Box>();
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<Filler<3>>();
    ball->AddComponent<Ball>();
    GameObject* body = GameObject::Create("body");
    body->AddComponent<MarkedBody>();
    GameObject* bare = GameObject::Create("bare");
    AddFillers(bare, std::make_integer_sequence<int, 18>{});
    const std::vector<GameObject*> objects = {crowded, ball, body, bare};

    ExpectLikeTheCast<Shape>(objects);
    ExpectLikeTheCast<Box>(objects);
    ExpectLikeTheCast<Ball>(objects);
    ExpectLikeTheCast<Body>(objects);
    ExpectLikeTheCast<MarkedBody>(objects);
    ExpectLikeTheCast<Filler<19>>(objects);
    EXPECT_EQ(crowded->GetComponent<Shape>(), crowded->GetComponent<Box>());
    EXPECT_NE(ball->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(bare->GetComponent<Shape>(), nullptr);
    // What is not a ball may still be a shape, and a shape that is not a box a ball.
    GameObject* box = GameObject::Create("box");
    box->AddComponent<Box>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(box->GetComponent<Ball>(), nullptr);
        EXPECT_NE(box->GetComponent<Shape>(), nullptr);
        EXPECT_EQ(ball->GetComponent<Box>(), nullptr);
        EXPECT_NE(ball->GetComponent<Ball>(), nullptr);
    }
}

}  // namespace
