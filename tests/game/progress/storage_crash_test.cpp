// A forced stop at any moment loses nothing the game already reported: a child
// process saves progress through StorageZorbel a few values per frame, commits
// the frame and reports it over a pipe; it is killed with SIGKILL at random
// moments, and after each kill the store must open cleanly holding every
// reported value, and each frame's values whole or not at all.
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/temp_folder.h"
#include "game/progress/storage_zorbel.h"

namespace {

using engine::PreferenceStore;
using Zorbel::StorageZorbel;

constexpr int kKills = 220;
constexpr int kLongestLifeMicroseconds = 6000;
constexpr long kKinds = 5;
// Values saved in one frame, committed together (a win saves four or five).
constexpr long kWritesPerFrame = 3;

// What the saved progress holds after a number of steps.
struct Progress {
    int level = 0;
    int scoreCurr = 0;
    std::string actorList = "[0]";
    bool music = true;
    int coin = 0;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p)
{
    return out << "{level " << p.level << ", score " << p.scoreCurr << ", skins " << p.actorList << ", music "
               << p.music << ", coins " << p.coin << "}";
}

// Step s saves one value, in a cycle through the kinds of saves the game makes.
void ApplyStep(long step)
{
    const int value = static_cast<int>(step);
    switch (step % kKinds) {
    case 0: StorageZorbel::SetLevel(value); break;
    case 1: StorageZorbel::SetScoreCurr(value); break;
    case 2: StorageZorbel::SetActorList(JsonValue::array({0, value})); break;
    case 3: StorageZorbel::SetMusic((step / kKinds) % 2 == 0); break;
    case 4: StorageZorbel::AddCoin(1); break;
    }
}

// The progress once steps 0 to `last` are all saved (none when last is -1).
Progress ExpectedAfter(long last)
{
    Progress p;
    for (long step = last; step >= 0 && step > last - kKinds; --step) {
        const int value = static_cast<int>(step);
        switch (step % kKinds) {
        case 0: p.level = value; break;
        case 1: p.scoreCurr = value; break;
        case 2: p.actorList = JsonValue::array({0, value}).dump(); break;
        case 3: p.music = (step / kKinds) % 2 == 0; break;
        case 4: break;
        }
    }
    p.coin = static_cast<int>((last + 1) / kKinds);
    return p;
}

Progress ReadProgress()
{
    return {StorageZorbel::GetLevel(), StorageZorbel::GetScoreCurr(), StorageZorbel::GetActorList().dump(),
        StorageZorbel::GetMusic(), StorageZorbel::GetCoin()};
}

[[noreturn]] void SaveUntilKilled(const std::string& file, long firstStep, int reportFd)
{
    PreferenceStore::Open(file);
    for (long step = firstStep;; step += kWritesPerFrame) {
        for (long i = 0; i < kWritesPerFrame; ++i) ApplyStep(step + i);
        // The end of the frame: only a committed frame is reported.
        PreferenceStore::Current().Commit();
        const long last = step + kWritesPerFrame - 1;
        if (write(reportFd, &last, sizeof last) != sizeof last) _exit(3);
    }
}

// The last step the child reported before it died, or `fallback` when none.
long LastReported(int readFd, long fallback)
{
    long step = 0;
    long last = fallback;
    while (read(readFd, &step, sizeof step) == sizeof step) last = step;
    return last;
}

TEST(StorageCrashTest, EveryReportedWriteSurvivesAKillAtAnyMoment)
{
    testutil::TempFolder folder;
    const std::string file = folder.File("prefs.sqlite3");
    PreferenceStore::Close();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill timing seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifetime(0, kLongestLifeMicroseconds);

    long saved = -1;  // the last step known to be in the store
    for (int kill = 0; kill < kKills; ++kill) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            SaveUntilKilled(file, saved + 1, report[1]);
        }
        close(report[1]);
        // Every other child is first seen saving, so that those kills land among the writes;
        // the others may die anywhere, opening the store included.
        long firstReport = saved;
        const bool seenSaving
            = kill % 2 != 0 || read(report[0], &firstReport, sizeof firstReport) == sizeof firstReport;
        usleep(static_cast<useconds_t>(lifetime(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(seenSaving) << "the child never saved";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        const long reported = LastReported(report[0], firstReport);
        close(report[0]);

        engine::LogCapture log;
        PreferenceStore& store = PreferenceStore::Open(file);
        ASSERT_FALSE(store.IsInMemory()) << "after kill " << kill;
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << "after kill " << kill;
        const Progress found = ReadProgress();
        PreferenceStore::Close();

        // Everything reported is there; the frame under way at the kill may be there too, whole.
        if (found == ExpectedAfter(reported)) {
            saved = reported;
        } else {
            ASSERT_EQ(found, ExpectedAfter(reported + kWritesPerFrame))
                << "after kill " << kill << ", last report " << reported;
            saved = reported + kWritesPerFrame;
        }
    }
    EXPECT_GE(saved, kKills / 2) << "the children hardly wrote anything";
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

}  // namespace
