/*
 * Checks at which point of a frame a waiting routine resumes, and what ends it. Runner's routines
 * write to the same log as its Update and LateUpdate, so the place of an entry shows when the
 * routine woke. Later tests end routines by handle, by deactivating the object and by destroying
 * it, then look at the log, the handle or the scheduler's running count.
 */
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using engine::Routine;

namespace {

class Routines : public testsupport::EngineTest {};

class Runner : public engine::Component {
public:
    std::vector<std::string> log;
    void Update() override { log.push_back("update"); }
    void LateUpdate() override { log.push_back("late"); }

    Routine Seconds(float s)
    {
        log.push_back("begin");
        co_await engine::WaitForSeconds(s);
        // Game time in whole milliseconds. Adding 0.5 before the cast rounds to the nearest, so a
        // sum of 59.99 still prints 60.
        log.push_back("woke@" + std::to_string(static_cast<int>(engine::Time::time() * 1000 + 0.5)));
    }
    Routine NextFrame()
    {
        log.push_back("begin");
        co_await engine::WaitForNextFrame();
        log.push_back("next");
    }
    Routine Fixed()
    {
        co_await engine::WaitForFixedUpdate();
        log.push_back("fixed");
    }
    Routine EndOfFrame()
    {
        co_await engine::WaitForEndOfFrame();
        log.push_back("end");
    }
    Routine Forever()
    {
        engine::WaitForSeconds tick(0.1f);  // one wait object, awaited again and again
        for (;;) {
            co_await tick;
            log.push_back("tick");
        }
    }
    Routine DeactivatesItself()
    {
        co_await engine::WaitForNextFrame();
        gameObject()->SetActive(false);
        log.push_back("after-deactivate");  // still runs to its next wait, then stops
        co_await engine::WaitForNextFrame();
        log.push_back("never");
    }
};

Runner* MakeRunner() { return engine::GameObject::Create("runner")->AddComponent<Runner>(); }

TEST_F(Routines, StartRunsToTheFirstWaitInsideTheCaller)
{
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Seconds(1));
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, WaitForSecondsResumesInTheFrameThatReachesTheTime)
{
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Seconds(0.05f));
    Frames(2, 0.02f);
    // Two frames make 0.04 s, short of 0.05, so the routine still sleeps and LateUpdate wrote
    // last.
    EXPECT_EQ(r->log.back(), "late");
    Frames(1, 0.02f);
    // The third frame reaches 0.06 s. The routine wakes before that frame's LateUpdate, so its
    // entry is the last but one.
    EXPECT_EQ(r->log[r->log.size() - 2], "woke@60");
}

TEST_F(Routines, WaitForNextFrameResumesAfterTheNextUpdate)
{
    Runner* r = MakeRunner();
    r->StartCoroutine(r->NextFrame());
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "update", "next", "late"}));
}

TEST_F(Routines, WaitForFixedUpdateResumesAfterThePhysicsStep)
{
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Fixed());
    Frames(1, 0.01f);  // no physics step this frame
    EXPECT_EQ(r->log, (std::vector<std::string>{"update", "late"}));
    Frames(1, 0.01f);
    // The two frames of 0.01 s together fill one 0.02 s step. The routine resumes with that step,
    // ahead of the second frame's Update.
    EXPECT_EQ(r->log[2], "fixed");
    EXPECT_EQ(r->log[3], "update");
}

TEST_F(Routines, WaitForEndOfFrameResumesAfterLateUpdate)
{
    Runner* r = MakeRunner();
    r->StartCoroutine(r->EndOfFrame());
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"update", "late", "end"}));
}

TEST_F(Routines, AReusedWaitObjectTicksEachTime)
{
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Forever());
    Frames(35, 0.01f);
    // 0.35 s hold three waits of 0.1 s. Even if each wakes a frame late, at 0.11, 0.22 and 0.33,
    // the count is 3, and a fourth would need 0.4 s.
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 3);
}

TEST_F(Routines, DeactivationStopsTheRoutine)
{
    Runner* r = MakeRunner();
    engine::RoutineHandle h = r->StartCoroutine(r->DeactivatesItself());
    // The first frame deactivates the object; the other two would let "never" appear if the
    // routine were still scheduled.
    Frames(3);
    EXPECT_NE(std::find(r->log.begin(), r->log.end(), "after-deactivate"), r->log.end());
    EXPECT_EQ(std::find(r->log.begin(), r->log.end(), "never"), r->log.end());
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, StopByHandleAndStartOnInactiveObject)
{
    Runner* r = MakeRunner();
    engine::RoutineHandle h = r->StartCoroutine(r->Forever());
    EXPECT_TRUE(h.IsRunning());
    r->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(r->Forever()).IsRunning());
    // Covers both routines: the stopped one has left the scheduler, and the one refused on the
    // inactive object never entered it.
    EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 0);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutinesWithoutTouchingIt)
{
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Forever());
    engine::Destroy(r->gameObject());
    // The owner goes at the end of the first frame. The rest, up to 0.4 s, passes the 0.1 s at
    // which the routine would have been due.
    Frames(20, 0.02f);  // ASan would flag a resume into the freed component
    EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), 0);
}

}  // namespace
