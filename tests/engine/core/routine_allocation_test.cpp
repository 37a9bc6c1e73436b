// Routines start during play (a splash on each bounce hides itself through
// one): once the first of a kind has run, starting, running and ending more
// of them takes nothing from the heap.
#include "alloc_counter.h"
#include "engine/core/component.h"
#include "support/engine_fixture.h"

namespace {

class RoutineAllocation : public testsupport::EngineTest {};

class Splash : public engine::Component {
public:
    int ended = 0;
    engine::Routine HideSoon()
    {
        engine::WaitForSeconds delay(0.05f);
        co_await delay;
        co_await engine::WaitForNextFrame();
        ++ended;
    }
    engine::Routine Blink(int times)
    {
        for (int i = 0; i < times; ++i) co_await engine::WaitForNextFrame();
        ++ended;
    }
};

TEST_F(RoutineAllocation, AfterTheFirstOfAKindRoutinesStartAndEndWithoutTheHeap)
{
    Splash* splash = engine::GameObject::Create("splash")->AddComponent<Splash>();
    // One round: routines of two sizes, several alive at once, some stopped early.
    auto round = [&] {
        for (int i = 0; i < 4; ++i) splash->StartCoroutine(splash->HideSoon());
        engine::RoutineHandle stopped = splash->StartCoroutine(splash->Blink(100));
        splash->StartCoroutine(splash->Blink(2));
        Frames(2, 0.02f);
        splash->StopCoroutine(stopped);
        Frames(4, 0.02f);
    };
    round();  // warm-up: the frames and the scheduler's slots are made
    const int endedAfterWarmUp = splash->ended;
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(splash->ended - endedAfterWarmUp, 20 * 5);  // every routine that was not stopped ran to its end
}

}  // namespace
