// What the game can count on from its preference store on a healthy disk.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/sqlite_peek.h"
#include "engine/platform/temp_folder.h"

namespace {

using engine::PreferenceStore;

// Each test gets its own folder and file, while the store itself is reached through static
// functions and would outlive the test. TearDown therefore closes it. That runs before the
// fixture's members are destroyed, so the store has let go of its file when the folder is removed.
class PreferenceStoreTest : public testing::Test {
protected:
    void TearDown() override { PreferenceStore::Close(); }

    testutil::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::string file = folder.File("prefs.sqlite3");
};

TEST_F(PreferenceStoreTest, ValuesSurviveClosingAndReopeningTheFile)
{
    // The two puts go through Open's result and through Current, which must lead to the same
    // store. No Commit comes before Close, so the values read back below also depend on Close
    // keeping the puts still pending.
    PreferenceStore::Open(file).PutInt("ZorbelCoin", 125);
    PreferenceStore::Current().PutString("ZorbelActorList", "[0,3,7]");
    PreferenceStore::Close();

    PreferenceStore& store = PreferenceStore::Open(file);
    EXPECT_FALSE(store.IsInMemory());
    EXPECT_EQ(store.GetInt("ZorbelCoin"), 125);
    EXPECT_EQ(store.GetString("ZorbelActorList"), "[0,3,7]");
}

TEST_F(PreferenceStoreTest, AMissingKeyAndAValueOfTheOtherKindReadAsNothing)
{
    PreferenceStore& store = PreferenceStore::Open(file);
    store.PutInt("number", 3);
    store.PutString("text", "3");

    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), std::nullopt);
    EXPECT_EQ(store.GetString("missing"), std::nullopt);
    // Nothing is converted between the kinds: the number 3 does not read as "3", nor the text "3"
    // as 3. HasKey ignores the kind, so "number" still counts as present.
    EXPECT_EQ(store.GetString("number"), std::nullopt);
    EXPECT_EQ(store.GetInt("text"), std::nullopt);
    EXPECT_TRUE(store.HasKey("number"));
}

TEST_F(PreferenceStoreTest, APutReplacesTheValueAndMayChangeItsKind)
{
    PreferenceStore& store = PreferenceStore::Open(file);
    store.PutInt("key", 1);
    store.PutInt("key", -7);
    EXPECT_EQ(store.GetInt("key"), -7);
    store.PutString("key", "now a text");
    // A key holds one value of one kind, so the text has pushed out the integer and -7 cannot be
    // read any more.
    EXPECT_EQ(store.GetInt("key"), std::nullopt);
    EXPECT_EQ(store.GetString("key"), "now a text");
}

TEST_F(PreferenceStoreTest, IntegersAreSqliteIntegersAndTextsAreSqliteText)
{
    PreferenceStore& store = PreferenceStore::Open(file);
    // Zero is stored like any other integer and must not look like a missing key. The next value
    // is the largest a signed 32-bit integer can hold.
    store.PutInt("ZorbelSetMusic", 0);
    store.PutInt("ZorbelScoreBest", 2147483647);
    store.PutString("ZorbelActorList", "[0,4]");

    // Read from the file by a second connection while the game still runs:
    // once the frame ends, every put is committed.
    store.Commit();
    EXPECT_EQ(testutil::PeekValue(file, "ZorbelSetMusic"), "0|integer");
    EXPECT_EQ(testutil::PeekValue(file, "ZorbelScoreBest"), "2147483647|integer");
    EXPECT_EQ(testutil::PeekValue(file, "ZorbelActorList"), "[0,4]|text");
}

TEST_F(PreferenceStoreTest, TheWritesOfAFrameReachTheFileTogetherWhenItEnds)
{
    PreferenceStore& store = PreferenceStore::Open(file);
    store.PutInt("ZorbelCoin", 40);
    store.PutInt("ZorbelKeyProgress", 60);
    // Within the frame the game reads its own writes; the file has none of them yet.
    EXPECT_EQ(store.GetInt("ZorbelCoin"), 40);
    // A second connection sees committed rows alone, so the count is still 0. The answer "0" also
    // shows that the table is there already: PeekQuery returns "" when the statement cannot be
    // prepared.
    EXPECT_EQ(testutil::PeekQuery(file, "SELECT count(*) FROM prefs"), "0");
    store.Commit();
    // PeekQuery hands back one column of one row, so group_concat folds both rows into a single
    // text.
    EXPECT_EQ(testutil::PeekQuery(file, "SELECT group_concat(key || '=' || value) FROM prefs ORDER BY key"),
        "ZorbelCoin=40,ZorbelKeyProgress=60");
    // A commit with nothing written is nothing.
    store.Commit();
    EXPECT_FALSE(store.IsInMemory());
}

TEST_F(PreferenceStoreTest, TheFileUsesTheWalJournalAndTheOneTableOfPrefs)
{
    // The put is left uncommitted, yet the checks below find the table from another connection.
    // Creating the table must therefore not wait for the frame's commit.
    PreferenceStore::Open(file).PutInt("k", 1);
    // SQLite records the WAL mode in the database file itself, which is why a fresh connection can
    // report it.
    EXPECT_EQ(testutil::PeekQuery(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(testutil::PeekQuery(file, "SELECT group_concat(name) FROM sqlite_master WHERE type = 'table'"), "prefs");
    // sqlite_master keeps the text of the statement, so a change of wording in the store's SQL
    // fails here. The value column has no declared type, which lets SQLite keep integers as
    // integers and texts as texts.
    EXPECT_EQ(testutil::PeekQuery(file, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
}

TEST_F(PreferenceStoreTest, KeysAndValuesWithQuotesAndSqlAreStoredAsTheyAre)
{
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL. The
    // value adds double quotes, a line break and a two-byte UTF-8 character, all of which must
    // come back unchanged.
    const std::string key = "it's'; DROP TABLE prefs; --";
    const std::string value = "\"quoted\" 'text'); DELETE FROM prefs; --\n\xc3\xa9";
    PreferenceStore& store = PreferenceStore::Open(file);
    store.PutString(key, value);
    store.PutInt("other", 1);

    EXPECT_EQ(store.GetString(key), value);
    EXPECT_EQ(store.GetInt("other"), 1);
    store.Commit();
    // Two rows mean that neither the DROP nor the DELETE inside the texts was carried out.
    EXPECT_EQ(testutil::PeekQuery(file, "SELECT count(*) FROM prefs"), "2");
}

TEST_F(PreferenceStoreTest, DeletingForgetsOneKeyOrAll)
{
    PreferenceStore& store = PreferenceStore::Open(file);
    store.PutInt("a", 1);
    store.PutInt("b", 2);
    store.DeleteKey("a");
    // Like the puts, a delete is visible to the store's own reads at once, without a Commit.
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, AStoreInMemoryKeepsValuesForTheRunOnly)
{
    PreferenceStore& store = PreferenceStore::OpenInMemory();
    EXPECT_TRUE(store.IsInMemory());
    store.PutInt("k", 9);
    EXPECT_EQ(store.GetInt("k"), 9);
    PreferenceStore::Close();
    // Opening in memory again after Close starts from nothing, so the 9 is gone.
    EXPECT_FALSE(PreferenceStore::OpenInMemory().HasKey("k"));
}

// The default file and folder, from the user's data folder settings.
class DefaultPathTest : public PreferenceStoreTest {
protected:
    // Remembers both variables before a test changes them. An unset variable is kept as nullopt,
    // apart from one that is set but empty, so that TearDown can restore either state exactly.
    void SetUp() override
    {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override
    {
        // This override replaces the base TearDown, so it has to close the store itself.
        PreferenceStore::Close();
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DefaultPathTest, TheDataHomeFolderComesFirstThenTheHomeFolder)
{
    setenv("XDG_DATA_HOME", "/data-home", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/data-home/zorbel/prefs.sqlite3");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/home/player/.local/share/zorbel/prefs.sqlite3");
    // An empty variable counts as unset. Taken literally it would give "/zorbel/prefs.sqlite3", at
    // the root of the disk.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/home/player/.local/share/zorbel/prefs.sqlite3");
}

TEST_F(DefaultPathTest, TheFirstUseOpensTheDefaultFileAndCreatesItsFolders)
{
    setenv("XDG_DATA_HOME", folder.File("not/yet/there").c_str(), 1);
    // Current opens the default file when no store is open, so one left open would hide the path
    // set above.
    PreferenceStore::Close();
    PreferenceStore& store = PreferenceStore::Current();
    store.PutInt("ZorbelLevel", 4);

    const std::string expected = folder.File("not/yet/there/zorbel/prefs.sqlite3");
    EXPECT_EQ(store.Path(), expected);
    store.Commit();
    EXPECT_EQ(testutil::PeekValue(expected, "ZorbelLevel"), "4|integer");
}

TEST_F(DefaultPathTest, WithNoDataFolderKnownTheStoreLivesInMemoryAndSaysSo)
{
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    // The error is logged while the store opens, so the capture has to exist before the call to
    // Current.
    engine::LogCapture log;
    PreferenceStore& store = PreferenceStore::Current();
    EXPECT_TRUE(store.IsInMemory());
    // Progress will be lost at the end of the run: that is a failure the player hears of.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "in memory only"), 1);
    EXPECT_TRUE(store.SavingFailed());
    // The failure concerns saving alone: puts and gets go on working for the rest of the run.
    store.PutInt("k", 1);
    EXPECT_EQ(store.GetInt("k"), 1);
}

}  // namespace
