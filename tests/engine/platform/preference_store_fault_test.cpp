// A damaged or unusable store file never stops the game: damage is moved aside
// and replaced by a fresh store; a file that cannot be used leaves the store in
// memory, said once in the log.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/sqlite_peek.h"
#include "engine/platform/temp_folder.h"

namespace {

using engine::LogLevel;
using engine::PreferenceStore;
namespace fs = std::filesystem;

// Damages or blocks the file behind PreferenceStore in different ways, opens the store and checks
// the store, the disk and the log. A damaged file must be renamed with a .corrupt- suffix and
// replaced by an empty store on disk, while a file that cannot be used must leave the store in
// memory with one error logged. The store is reached through static Open and Close, so the
// fixtures close it in TearDown before their temporary folder goes. The full disk is tried in a
// child process, because its file-size limit would hold for the whole test run.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Every file in the folder named like a moved-aside copy of `file`.
std::vector<fs::path> AsideCopies(const fs::path& folder, const std::string& file)
{
    // The inner replace escapes the dots in the file name, so that they match only dots. The
    // pattern must fit the whole name, which leaves out the store file itself and other files
    // beside it.
    const std::regex name(std::regex_replace(file, std::regex(R"(\.)"), R"(\.)") + R"(\.corrupt-(\d+))");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& file)> damage;
    // GoogleTest uses this to show a case by its name; it would otherwise print the raw bytes of
    // the struct.
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

void StoreWithProgress(const std::string& file)
{
    PreferenceStore& store = PreferenceStore::Open(file);
    store.PutInt("ZorbelCoin", 500);
    store.PutString("ZorbelActorList", "[0,1,2,3]");
    PreferenceStore::Close();  // checkpoints the WAL into the file
}

const DamageCase kDamage[] = {
    {"NotADatabase",
        [](const std::string& file) { WriteBytes(file, std::string(3000, 'z') + " a diary, not a database\n"); }},
    {"Truncated",
        [](const std::string& file) {
            StoreWithProgress(file);
            // Close has brought the content into this one file, so cutting it really loses data.
            // The start of the file survives and still looks like a database, but pages that
            // belong to it are gone.
            fs::resize_file(file, fs::file_size(file) / 2);
        }},
    {"ForeignTables",
        [](const std::string& file) {
            // This is a sound SQLite file that merely lacks the store's table, so being able to
            // open it is not enough to accept it.
            ASSERT_TRUE(testutil::ExecOn(file,
                "CREATE TABLE scores(name TEXT, points INT); "
                "INSERT INTO scores VALUES('ZorbelCoin', 500)"));
        }},
    {"PrefsTableOfAnotherShape",
        [](const std::string& file) {
            // Here the table has the expected name but other columns, so checking for the name
            // alone would let it through.
            ASSERT_TRUE(testutil::ExecOn(file,
                "CREATE TABLE prefs(key TEXT, value TEXT, changed INT); "
                "INSERT INTO prefs VALUES('ZorbelCoin', '500', 0)"));
        }},
};

class DamagedStoreTest : public testing::TestWithParam<DamageCase> {
protected:
    void TearDown() override { PreferenceStore::Close(); }

    testutil::TempFolder folder;
    // Built from folder, which therefore has to be declared before it: members are initialised in
    // the order of their declaration.
    std::string file = folder.File("prefs.sqlite3");
};

TEST_P(DamagedStoreTest, IsMovedAsideLoggedAndReplacedByAFreshStore)
{
    GetParam().damage(file);
    // Read before Open, which moves the file away; the moved copy is compared with these bytes.
    const std::string damagedBytes = ReadBytes(file);
    const long long before = std::time(nullptr);

    // Capturing starts after the damage is done, so messages from preparing the file do not count.
    engine::LogCapture log;
    PreferenceStore& store = PreferenceStore::Open(file);

    // The damaged file is kept, byte for byte, under its moved-aside name.
    const std::vector<fs::path> aside = AsideCopies(folder.Path(), "prefs.sqlite3");
    ASSERT_EQ(aside.size(), 1u);
    // The digits after the suffix are seconds since the epoch. They must lie between the clock
    // readings before and after Open, ends included, as all of it can happen within one second.
    const long long stamp
        = std::stoll(aside[0].filename().string().substr(std::string("prefs.sqlite3.corrupt-").size()));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, std::time(nullptr));
    EXPECT_EQ(ReadBytes(aside[0]), damagedBytes);
    EXPECT_EQ(log.Count(LogLevel::Error, aside[0].string()), 1);
    // Together with the line above this means that the only error is the one naming the moved
    // copy.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // The fresh store is a real file again, starting from nothing.
    EXPECT_FALSE(store.IsInMemory());
    EXPECT_EQ(store.Path(), file);
    EXPECT_FALSE(store.HasKey("ZorbelCoin"));
    store.PutInt("ZorbelCoin", 5);
    store.Commit();
    // The value is looked up through the file's path and not through the store, so this shows that
    // Commit has put it on disk.
    EXPECT_EQ(testutil::PeekValue(file, "ZorbelCoin"), "5|integer");
}

TEST_P(DamagedStoreTest, AFreshStoreOpensWithoutComplaintNextTime)
{
    GetParam().damage(file);
    PreferenceStore::Open(file).PutInt("ZorbelLevel", 2);
    PreferenceStore::Close();

    engine::LogCapture log;
    PreferenceStore& store = PreferenceStore::Open(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(store.GetInt("ZorbelLevel"), 2);
    // Still the one copy from the first Open: the fresh store must not be taken for damaged in its
    // turn.
    EXPECT_EQ(AsideCopies(folder.Path(), "prefs.sqlite3").size(), 1u);
}

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, so new entries in kDamage have to keep to these.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest, testing::ValuesIn(kDamage),
    [](const testing::TestParamInfo<DamageCase>& testCase) { return std::string(testCase.param.name); });

class UnusableStoreTest : public testing::Test {
protected:
    void TearDown() override
    {
        PreferenceStore::Close();
        std::error_code ignored;
        // Some tests take away the write permission, and without it the folder's content could not
        // be deleted afterwards. The error_code form does not throw, so a failure here does not
        // break the teardown.
        fs::permissions(folder.Path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    // The store is in memory, said exactly once, and the game can go on saving.
    void ExpectTheGameGoesOnInMemory(PreferenceStore& store, const engine::LogCapture& log)
    {
        EXPECT_TRUE(store.IsInMemory());
        store.PutInt("ZorbelCoin", 10);
        store.PutString("ZorbelActorList", "[0,2]");
        EXPECT_EQ(store.GetInt("ZorbelCoin"), 10);
        EXPECT_EQ(store.GetString("ZorbelActorList"), "[0,2]");
        EXPECT_EQ(log.Count(LogLevel::Error, "in memory only"), 1);
        // The total is also 1, so the message above is the only error. It is counted after the
        // writes, which must not report the problem again.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }

    // Permission bits do not stop root, so tests built on them would fail for it and are skipped.
    static bool RunningAsRoot() { return geteuid() == 0; }

    testutil::TempFolder folder;
};

TEST_F(UnusableStoreTest, AFolderThatCannotBeCreatedLeavesTheStoreInMemory)
{
    // A regular file stands where the folder should be: no one, not even root, can make it.
    WriteBytes(folder.File("blocker"), "a file, not a folder");
    engine::LogCapture log;
    PreferenceStore& store = PreferenceStore::Open(folder.File("blocker/zorbel/prefs.sqlite3"));
    ExpectTheGameGoesOnInMemory(store, log);
}

TEST_F(UnusableStoreTest, AFolderInPlaceOfTheFileLeavesTheStoreInMemoryAndUntouched)
{
    const std::string file = folder.File("prefs.sqlite3");
    fs::create_directory(file);
    engine::LogCapture log;
    PreferenceStore& store = PreferenceStore::Open(file);
    ExpectTheGameGoesOnInMemory(store, log);
    EXPECT_TRUE(fs::is_directory(file));
    // A folder is not a damaged store: it must stay where it is and not be renamed like one.
    EXPECT_TRUE(AsideCopies(folder.Path(), "prefs.sqlite3").empty());
}

TEST_F(UnusableStoreTest, AReadOnlyFolderLeavesTheStoreInMemory)
{
    if (RunningAsRoot()) GTEST_SKIP() << "root writes into read-only folders; the two tests above cover it";
    // Read and execute still let the owner list and enter the folder, but no file can be created
    // in it.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture log;
    PreferenceStore& store = PreferenceStore::Open(folder.File("prefs.sqlite3"));
    ExpectTheGameGoesOnInMemory(store, log);
}

TEST_F(UnusableStoreTest, AReadOnlyFileStillGivesThePlayerTheirProgress)
{
    if (RunningAsRoot()) GTEST_SKIP() << "root writes into read-only files";
    const std::string file = folder.File("prefs.sqlite3");
    StoreWithProgress(file);
    fs::permissions(file, fs::perms::owner_read);
    // The folder is locked as well, so SQLite cannot create helper files next to the database. It
    // has to come last, since StoreWithProgress still needs to write there.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);

    engine::LogCapture log;
    PreferenceStore& store = PreferenceStore::Open(file);
    // Checked before the helper below, which overwrites this value with 10. The saved progress has
    // to be carried over into the store in memory.
    EXPECT_EQ(store.GetInt("ZorbelCoin"), 500);
    ExpectTheGameGoesOnInMemory(store, log);
}

// A full disk, made real for one child process by a file-size limit. Returns the number of failed checks.
int FillTheDiskAndCountFailures(const std::string& file)
{
    signal(SIGXFSZ, SIG_IGN);  // a full disk fails the write; it sends no signal
    PreferenceStore& store = PreferenceStore::Open(file);
    store.PutInt("ZorbelCoin", 77);
    // Committed while there is still room, so that the move to memory has to bring along a value
    // from the file and not only those written later.
    store.Commit();
    // The limit is 64 KiB, while the 40 values below come to about 240,000 bytes, so writing is
    // bound to fail partway through.
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);

    engine::LogCapture log;
    const std::string big(6000, 'x');
    // Frames of two writes each, committed as the frame loop does.
    for (int i = 0; i < 40; ++i) {
        store.PutString("big" + std::to_string(i), big + std::to_string(i));
        // A commit covers two values, so when one fails, both of its values must reach the memory
        // store.
        if (i % 2 == 1) store.Commit();
    }
    // Failures are counted and not reported through EXPECT, because the parent process sees only
    // the child's exit code and error output. Each true condition adds 1.
    int failures = 0;
    failures += !store.IsInMemory();
    failures += store.GetInt("ZorbelCoin") != 77;
    for (int i = 0; i < 40; ++i) failures += store.GetString("big" + std::to_string(i)) != big + std::to_string(i);
    failures += log.Count(LogLevel::Error) != 1;
    store.PutInt("ZorbelLevel", 3);
    failures += store.GetInt("ZorbelLevel") != 3;
    return failures;
}

TEST(FullDiskTest, WritesThatNoLongerFitMoveTheStoreToMemoryKeepingEveryValue)
{
    testutil::TempFolder folder;
    const std::string file = folder.File("prefs.sqlite3");
    // The child ends with the number of failures as its exit code, so 0 means every check held,
    // and the pattern is matched against its error output. _Exit skips destructors and exit
    // handlers, so the child does not delete the folder that belongs to the parent.
    EXPECT_EXIT(std::_Exit(FillTheDiskAndCountFailures(file)), testing::ExitedWithCode(0),
        "cannot use .*prefs\\.sqlite3.*in memory only for this run");
}

}  // namespace
