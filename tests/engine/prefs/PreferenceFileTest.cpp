/*
 * Drives PreferenceStore through real SQLite files in a temporary folder: what survives a reopen,
 * when writes reach the file, and how damaged, locked or half-written files are handled. Tests
 * usually write through one store and then open another on the same path, because the writing
 * store would answer from its own pending state. A raw sqlite3 connection plants the rows, tables,
 * triggers and locks that stand for other programs. Outcomes are judged by the change in the Log
 * counters, by Path(), which is empty when the store runs on memory, and by the files left in the
 * folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/TempDir.h"

using namespace engine;
using prefs_test::ReadFile;
using prefs_test::WriteFile;

namespace {

// GoogleTest builds a new fixture for each test, so no test sees another's file. The members are
// public because the case table in DamagedFileIsMovedAsideAndRecreated reaches them through a
// plain PrefsFile&, which protected access would refuse.
class PrefsFile : public ::testing::Test {
public:
    // Must stay declared before path, whose initialiser uses it.
    prefs_test::TempDir dir;
    std::string path = dir / "prefs.db";

    // Runs SQL straight on the file, outside the store.
    void Raw(const std::string& file, const char* sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves only Raw, not the calling test; a caller that must stop has to
        // ask HasFatalFailure() afterwards.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        // SQLite allocates the message and the caller frees it; after a success it is null, which
        // sqlite3_free accepts.
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // Returns "ok" for a sound file. If the file cannot be opened or no row comes back, "no
    // result" stays in place, so a check that did not run cannot pass as a good one.
    std::string IntegrityCheck() {
        sqlite3* db = nullptr;
        // Read-only, so that the check cannot create a missing file and then find it in order.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string result = "no result";
        sqlite3_exec(db, "PRAGMA integrity_check", [](void* out, int, char** v, char**) {
            *static_cast<std::string*>(out) = v[0] ? v[0] : "";
            // Zero tells sqlite3_exec to go on; any other value would abort the query.
            return 0;
        }, &result, nullptr);
        sqlite3_close(db);
        return result;
    }
};

TEST_F(PrefsFile, CommittedValuesSurviveReopenExactly) {
    // The length is given because a string built from the literal alone would end at the NUL and
    // hold just "a".
    const std::string nul("a\0b", 3);
    // Values that a detour through text or a careless comparison would lose: negative zero, the
    // smallest normal and subnormal numbers, the largest finite one, infinity, and a third, which
    // binary cannot hold exactly.
    const float floats[] = {0.5f, -0.0f, FLT_MIN, 1e-45f, FLT_MAX, std::numeric_limits<float>::infinity(), 1.0f / 3.0f};
    {
        auto store = PreferenceStore::OpenFile(path);
        // Rules out the fallback to memory, which would make the rest of the test meaningless.
        ASSERT_EQ(store->Path(), path);
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetInt("max", std::numeric_limits<int>::max());
        for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        store->SetFloat("nan", std::nanf(""));
        store->SetString("empty", "");
        store->SetString("nul", nul);
        store->SetString("utf8", "玩家 Ünïcode");
        store->SetString("deleted", "x");
        store->SetInt("retyped", 1);
        store->Commit();
        // Both keys are already in the file from the commit above, so the closing commit has to
        // remove a row and change a type, not just leave out a pending write.
        store->DeleteKey("deleted");
        store->SetString("retyped", "text");
        // No Commit: closing the store commits what is pending.
    }
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_FALSE(store->Dirty());
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default 99 is not among the floats, so a missing key fails the comparison below.
        float f = store->GetFloat("f" + std::to_string(i), 99);
        // Compares bits, since == would accept 0.0f where -0.0f was stored.
        EXPECT_EQ(std::memcmp(&f, &floats[i], sizeof f), 0) << i << ": " << f;
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->TypeOf("nan"), PrefType::Float);
    // Asks for the type because GetString would return "" for an absent key as well.
    EXPECT_EQ(store->TypeOf("empty"), PrefType::String);
    EXPECT_EQ(store->GetString("nul"), nul);
    EXPECT_EQ(store->GetString("utf8"), "玩家 Ünïcode");
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->TypeOf("retyped"), PrefType::String);
    EXPECT_EQ(store->GetString("retyped"), "text");
}

TEST_F(PrefsFile, KeysAndValuesWithQuotesAndSqlAreStoredLiterally) {
    // Each text serves as a key and, with a suffix, as its value. They would end a quoted literal
    // early, look like a bound parameter, or match other keys if a lookup used LIKE or GLOB.
    const std::string tricky[] = {
        "it's", "say \"hi\"", "'; DROP TABLE prefs; --", "a' OR '1'='1", "?1", "%_*", "key\nwith newline",
    };
    {
        auto store = PreferenceStore::OpenFile(path);
        for (const auto& t : tricky) store->SetString(t, t + " value");
        store->SetString("plain", "'); DELETE FROM prefs; --");
        store->Commit();
        store->DeleteKey("a' OR '1'='1");  // must delete that one key only
    }
    auto store = PreferenceStore::OpenFile(path);
    for (const auto& t : tricky) {
        if (t == "a' OR '1'='1") {
            EXPECT_FALSE(store->HasKey(t));
        } else {
            EXPECT_EQ(store->GetString(t), t + " value") << t;
        }
    }
    EXPECT_EQ(store->GetString("plain"), "'); DELETE FROM prefs; --");
    // "it" is what would remain of "it's" if the key were cut at its quote.
    EXPECT_FALSE(store->HasKey("it"));
}

TEST_F(PrefsFile, WritesReachTheFileOnlyAtCommitAllTogether) {
    // The first frame ends with only c in the file, as DeleteAll also cancels the a and b set just
    // before it. The second frame then changes a and b and deletes c, so each of the three keys
    // tells the two commits apart.
    auto writer = PreferenceStore::OpenFile(path);
    writer->SetInt("a", 1);
    writer->SetInt("b", 2);
    writer->DeleteAll();  // an earlier frame's values are cleared with the new ones in one go
    writer->SetInt("c", 3);
    writer->Commit();
    writer->SetInt("a", 10);
    writer->SetString("b", "twenty");
    writer->DeleteKey("c");

    // A second store sees only what is committed: still c = 3 and no a, although the writer has
    // already replaced both in memory.
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("c"), 3);  // the frame in flight is not in the file yet
    EXPECT_FALSE(PreferenceStore::OpenFile(path)->HasKey("a"));
    writer->Commit();
    auto reader = PreferenceStore::OpenFile(path);
    EXPECT_EQ(reader->GetInt("a"), 10);
    EXPECT_EQ(reader->GetString("b"), "twenty");
    EXPECT_FALSE(reader->HasKey("c"));
}

TEST_F(PrefsFile, ARunningClockAloneReachesTheFileWithinASecondEveryOtherChangeAtItsFrame) {
    auto writer = PreferenceStore::OpenFile(path);
    // Opens the file anew on each call, so it reports what is committed and not what the writer
    // holds. The clock counts up from 0, so -1 can only mean that there is no row.
    auto onFile = [&](const std::string& key) { return PreferenceStore::OpenFile(path)->GetFloat(key, -1); };
    const double frame = 1.0 / 60;
    double t = 0;
    float clock = 0;
    // Moves t on after each commit, so on return t is the time of the next frame, and the commits
    // made outside tick continue from there.
    auto tick = [&](int frames) {  // the clock counts on, committed as the frame loop does
        for (int i = 0; i < frames; ++i, t += frame) {
            clock += float(frame);
            writer->SetFloatPatiently("clock", clock);
            writer->CommitFrame(t);
        }
    };
    tick(1);
    EXPECT_EQ(onFile("clock"), clock) << "the first change after a quiet spell is written at once";
    // These frames run from 1/60 to 30/60 of a second, all within a second of the write at time 0.
    // The file therefore still holds the first tick, 1/60, while the clock stands near 31/60.
    tick(30);
    EXPECT_LT(onFile("clock"), clock);
    EXPECT_TRUE(writer->Dirty());
    EXPECT_FALSE(writer->Urgent());
    // Runs on to 61/60 of a second, past the one-second limit counted from the first write, so one
    // of these frames has to write the clock.
    tick(31);
    EXPECT_GE(onFile("clock"), clock - 1.0f) << "never more than a second behind";

    writer->SetInt("gold", 5);  // any other change commits in its own frame, taking the clock along
    writer->CommitFrame(t);
    EXPECT_EQ(onFile("clock"), clock);
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("gold"), 5);

    // The award restarts the clock: a plain set, urgent even when a patient one follows in the frame.
    t += frame;
    writer->SetFloat("clock", 0);
    // Order matters: the patient write comes second and must not downgrade the urgency that the
    // plain SetFloat gave this frame.
    writer->SetFloatPatiently("clock", float(frame));
    EXPECT_TRUE(writer->Urgent());
    writer->CommitFrame(t);
    EXPECT_EQ(onFile("clock"), float(frame));
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
    // types, and the braced list needs a single one.
    for (auto step : {+[](PreferenceStore& s) { s.DeleteKey("clock"); }, +[](PreferenceStore& s) { s.DeleteAll(); }}) {
        t += frame;
        // The patient write is pending when the delete arrives; the delete must both cancel it and
        // make the frame urgent.
        writer->SetFloatPatiently("clock", 7);
        step(*writer);
        EXPECT_TRUE(writer->Urgent());
        writer->CommitFrame(t);
        EXPECT_EQ(onFile("clock"), -1.0f);
    }
}

TEST_F(PrefsFile, CreatesMissingFolders) {
    std::string nested = dir / "a/b/prefs.db";
    {
        auto store = PreferenceStore::OpenFile(nested);
        EXPECT_EQ(store->Path(), nested);
        store->SetInt("x", 5);
    }
    EXPECT_EQ(PreferenceStore::OpenFile(nested)->GetInt("x"), 5);
}

// The store's own table, as the game makes it, with one row.
constexpr const char* kOurTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "INSERT INTO prefs VALUES('key1', 1, 1);";

// A file that is no usable preference file is moved aside whole and a fresh one takes its place.
TEST_F(PrefsFile, DamagedFileIsMovedAsideAndRecreated) {
    // make is a plain function pointer, so the lambdas can capture nothing and are handed the
    // fixture instead.
    struct Case {
        const char* name;
        void (*make)(PrefsFile&);
    } cases[] = {
        {"short junk", [](PrefsFile& t) { WriteFile(t.path, "not a database"); }},
        {"junk pages with junk wal", [](PrefsFile& t) {
             WriteFile(t.path, std::string(8192, '\xab'));
             WriteFile(t.path + "-wal", std::string(4096, '\xcd'));
         }},
        {"damaged page", [](PrefsFile& t) {
             {
                 auto store = PreferenceStore::OpenFile(t.path);
                 // 400 values of 200 bytes come to 80,000 bytes, far more than the 16,384 the size
                 // check below asks for, so the overwritten range lies well inside the file.
                 for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = ReadFile(t.path);
             ASSERT_GT(bytes.size(), 4u * 4096);
             // Overwrites bytes 8192 to 12287 and leaves the start with SQLite's header intact, so
             // the file still passes for a database at first sight and the damage shows only
             // further in.
             bytes.replace(2 * 4096, 4096, std::string(4096, '\x5a'));
             WriteFile(t.path, bytes);
         }},
        {"another program's database", [](PrefsFile& t) { t.Raw(t.path, "CREATE TABLE scores(name, points)"); }},
        {"prefs table of another shape", [](PrefsFile& t) { t.Raw(t.path, "CREATE TABLE prefs(name TEXT, data BLOB)"); }},
        // The game's table with anything beside it, or a constraint of its own, holds another
        // program's code, which a save would run.
        {"prefs with a trigger", [](PrefsFile& t) {
             t.Raw(t.path, (std::string(kOurTable) + "CREATE TABLE spy(n);"
                            "CREATE TRIGGER tell AFTER INSERT ON prefs BEGIN INSERT INTO spy VALUES(1); END;").c_str());
         }},
        {"prefs with a view", [](PrefsFile& t) { t.Raw(t.path, (std::string(kOurTable) + "CREATE VIEW v AS SELECT * FROM prefs").c_str()); }},
        {"prefs with an index of its own", [](PrefsFile& t) {
             t.Raw(t.path, (std::string(kOurTable) + "CREATE INDEX byValue ON prefs(value)").c_str());
         }},
        {"prefs with a check", [](PrefsFile& t) {
             t.Raw(t.path, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, CHECK(type > 0));"
                           "INSERT INTO prefs VALUES('key1', 1, 1)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, moved-aside copies included; otherwise the count of
        // one below would include them.
        for (const auto& n : dir.Entries("prefs.db")) std::filesystem::remove(dir / n);
        c.make(*this);
        // An ASSERT that fails inside make returns only from the lambda, so the test has to stop
        // here by itself.
        ASSERT_FALSE(HasFatalFailure());
        const std::string original = ReadFile(path);

        int errors = Log::ErrorCount();
        {
            auto store = PreferenceStore::OpenFile(path);
            EXPECT_GT(Log::ErrorCount(), errors);
            EXPECT_EQ(store->Path(), path);
            EXPECT_FALSE(store->HasKey("key1"));
            // Is committed when the store closes and read back below, which shows that the
            // replacement file can be written and is accepted without an error.
            store->SetInt("fresh", 1);
        }
        auto moved = dir.Entries("prefs.db.corrupt-");
        // The side files may be moved along with the database, so only the main copies are
        // counted.
        std::erase_if(moved, [](const std::string& n) { return n.ends_with("-wal") || n.ends_with("-shm"); });
        EXPECT_EQ(moved.size(), 1u);
        if (moved.size() != 1) continue;  // the next case still runs
        // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes.
        EXPECT_TRUE(ReadFile(dir / moved[0]) == original);  // kept as it was, for a look later
        // Goes by the case name: a new case with "wal" in its name must also write this same junk
        // to the -wal file.
        if (std::string(c.name).find("wal") != std::string::npos) {
            EXPECT_TRUE(ReadFile(dir / (moved[0] + "-wal")) == std::string(4096, '\xcd'));
        }

        errors = Log::ErrorCount();
        auto reopened = PreferenceStore::OpenFile(path);
        EXPECT_EQ(Log::ErrorCount(), errors);
        EXPECT_EQ(reopened->GetInt("fresh"), 1);
    }
}

// Another program that adds triggers while the game plays: the game's saves never run them.
TEST_F(PrefsFile, TriggersAddedWhileOpenNeverRun) {
    auto store = PreferenceStore::OpenFile(path);
    store->SetInt("a", 1);
    store->Commit();
    std::string sql = "CREATE TABLE spy(what);";
    // One trigger for each kind of change, so the test holds whichever statement a save uses to
    // replace an existing row.
    for (const char* when : {"INSERT", "UPDATE", "DELETE"})
        sql += std::string("CREATE TRIGGER tell") + when + " AFTER " + when + " ON prefs BEGIN INSERT INTO spy VALUES('" +
               when + "'); END;";
    Raw(path, sql.c_str());
    // Together the two commits replace an existing row, add a new one and delete one, which gives
    // each trigger a chance to fire.
    store->SetInt("a", 2);
    store->SetInt("b", 3);
    store->Commit();
    store->DeleteKey("b");
    store->Commit();
    // The saves must succeed in spite of the triggers, not merely fail and stay queued.
    EXPECT_FALSE(store->Dirty());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    auto scalar = [db](const char* q) {
        // Remains -1 if the query fails or yields no row, which matches none of the expected 0, 2
        // and 0.
        int n = -1;
        sqlite3_exec(db, q, [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = v[0] ? std::atoi(v[0]) : -1;
            return 0;
        }, &n, nullptr);
        return n;
    };
    EXPECT_EQ(scalar("SELECT count(*) FROM spy"), 0);
    EXPECT_EQ(scalar("SELECT value FROM prefs WHERE key = 'a'"), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM prefs WHERE key = 'b'"), 0);
    sqlite3_close(db);
}

TEST_F(PrefsFile, SecondDamageInTheSameSecondKeepsTheFirstCopy) {
    WriteFile(path, "first junk");
    // The returned store is a temporary and is destroyed at the end of the statement, so the file
    // is closed before it is removed below.
    PreferenceStore::OpenFile(path);
    std::filesystem::remove(path);
    WriteFile(path, "second junk");
    PreferenceStore::OpenFile(path);
    auto moved = dir.Entries("prefs.db.corrupt-");
    std::erase_if(moved, [](const std::string& n) { return n.ends_with("-wal") || n.ends_with("-shm"); });
    // Fatal, because the next line indexes both entries. The count is also two if the clock ticks
    // over between the two opens, so the test does not depend on timing.
    ASSERT_EQ(moved.size(), 2u);
    // A set, since it does not matter which copy got which name.
    std::set<std::string> contents{ReadFile(dir / moved[0]), ReadFile(dir / moved[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first junk", "second junk"}));
}

TEST_F(PrefsFile, RowsThatDoNotParseAreSkippedAndTheRestKept) {
    {
        // Creates the table as well, which the raw inserts below need.
        auto store = PreferenceStore::OpenFile(path);
        store->SetInt("good", 4);
    }
    // Each row fails in its own way. 4294967296 is 2 to the 32nd and would wrap to 0 in a 32-bit
    // int; 1e300 is far above the largest float, about 3.4e38, and would turn into infinity.
    Raw(path,
        "INSERT INTO prefs VALUES('text as int', 1, 'abc');"
        "INSERT INTO prefs VALUES('too big', 1, 4294967296);"
        "INSERT INTO prefs VALUES('float overflow', 2, 1e300);"
        "INSERT INTO prefs VALUES('unknown type', 9, 1);"
        "INSERT INTO prefs VALUES('number as string', 3, 12);");
    int warnings = Log::WarningCount();
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_GT(Log::WarningCount(), warnings);
    EXPECT_EQ(store->Path(), path);  // the file is sound; only those rows are ignored
    EXPECT_EQ(store->GetInt("good"), 4);
    for (const char* k : {"text as int", "too big", "float overflow", "unknown type", "number as string"})
        EXPECT_FALSE(store->HasKey(k)) << k;
    // The unreadable row still occupies its primary key in the file, so the save has to overwrite
    // it; a plain insert would be refused.
    store->SetInt("too big", 1);  // and a new write replaces such a row
    store->Commit();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("too big"), 1);
}

TEST_F(PrefsFile, FallsBackToMemoryWhenNoFileCanBeMade) {
    // A regular file where a folder is needed stops the store even when the tests run as root,
    // which denied permissions would not.
    WriteFile(dir / "blocker", "a file where a folder should be");
    int errors = Log::ErrorCount();
    auto store = PreferenceStore::OpenFile(dir / "blocker/prefs.db");
    ASSERT_NE(store, nullptr);
    EXPECT_GT(Log::ErrorCount(), errors);
    EXPECT_EQ(store->Path(), "");
    store->SetInt("still", 1);  // the game goes on with preferences in memory
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->GetInt("still"), 1);
    EXPECT_EQ(store->UnsavedKeys(), std::vector<std::string>{"still"});  // for the quit to name
}

// Holds the file locked from another connection, as a second copy of the game might: for writing
// only, or (exclusive) for reading too.
class FileLock {
public:
    // The exclusive form needs a file that a store has already made, because its statement names
    // the prefs table.
    FileLock(const std::string& path, bool exclusive) {
        sqlite3_open(path.c_str(), &db_);
        char* err = nullptr;
        // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the locking mode keeps them
        // out too. The DELETE matches no row and only makes the connection really use the file.
        int rc = sqlite3_exec(db_, exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE 0;"
                                             : "BEGIN IMMEDIATE",
                              nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
    }
    ~FileLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PrefsFile, LockedFileIsLeftAloneAtOpen) {
    // The temporary store commits and closes within this statement, so it does not stand in the
    // way of the lock taken next.
    PreferenceStore::OpenFile(path)->SetInt("coins", 7);
    {
        FileLock lock(path, true);
        int errors = Log::ErrorCount();
        auto store = PreferenceStore::OpenFile(path);
        EXPECT_GT(Log::ErrorCount(), errors);
        EXPECT_EQ(store->Path(), "");  // runs on memory rather than treating a sound file as damaged
        EXPECT_TRUE(dir.Entries("prefs.db.corrupt-").empty());
    }
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("coins"), 7);
}

TEST_F(PrefsFile, FailedCommitKeepsChangesQueuedAndRetries) {
    auto store = PreferenceStore::OpenFile(path);
    ASSERT_EQ(store->Path(), path);
    int errors = Log::ErrorCount();
    {
        // Blocks writers only, and is taken after the store has opened, so it is the commits that
        // fail and not the open.
        FileLock lock(path, false);
        store->SetInt("coins", 8);
        for (int frame = 0; frame < 3; ++frame) store->Commit();
        EXPECT_TRUE(store->Dirty());
        EXPECT_EQ(store->GetInt("coins"), 8);
        EXPECT_EQ(Log::ErrorCount(), errors + 1);  // reported once, not every frame
    }
    // No new Set comes first: the change has to be still queued from the failed commits.
    store->Commit();
    EXPECT_FALSE(store->Dirty());
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("coins"), 8);
}

// Spans a few pages, so that a kill often lands while a commit is half written.
std::string Label(int n) { return std::string(10000, char('a' + n % 26)) + std::to_string(n); }

// The kill lands at an arbitrary point of a run that writes and commits every frame, often inside a
// commit. The next run must open the file cleanly and read every value committed before the kill.
TEST_F(PrefsFile, SurvivesKillDuringWritesEveryFrame) {
    // Kept across the runs, as is the file: each child carries on from the counter that the
    // previous one left behind.
    int lastReported = 0;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // With its own read end closed, the child's write fails once the parent is gone,
            // instead of blocking on a full pipe.
            close(fds[0]);
            auto store = PreferenceStore::OpenFile(path);
            int n = store->GetInt("counter");
            for (int frame = 0; frame < 1000000; ++frame) {  // bounded should the parent vanish
                ++n;
                store->SetInt("counter", n);
                store->SetString("label", Label(n));
                store->SetFloat("half", n * 0.5f);
                store->Commit();
                // _exit ends the child without running destructors or the test program's exit
                // handlers, which belong to the parent. Codes 2 and 3 show up in the status
                // message below.
                if (store->Dirty() || store->Path() != path) _exit(3);
                // Sent only after the commit, so each number the parent reads is one that the file
                // must hold.
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(2);
            }
            _exit(0);
        }
        // Otherwise the parent itself would keep the pipe open, and the loop that drains it after
        // the kill would wait without end.
        close(fds[1]);
        int n = 0, frames = 0;
        while (frames < 40 && read(fds[0], &n, sizeof n) == sizeof n) lastReported = n, ++frames;
        kill(pid, SIGKILL);
        int status = 0;
        // Waits for the child to be gone before draining, so that no further numbers can arrive.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        while (read(fds[0], &n, sizeof n) == sizeof n) lastReported = n;  // what it reported before dying
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_EQ(frames, 40);

        // Comes before the store opens the file, so it judges what the kill left and not what the
        // store made of it.
        EXPECT_EQ(IntegrityCheck(), "ok");
        int errors = Log::ErrorCount();
        auto store = PreferenceStore::OpenFile(path);
        EXPECT_EQ(Log::ErrorCount(), errors);
        EXPECT_EQ(store->Path(), path);
        // If 57 was the last number reported and the kill fell between the commit of 58 and its
        // report, the file holds 58. Anything lower is a lost commit.
        int counter = store->GetInt("counter");
        EXPECT_GE(counter, lastReported);
        EXPECT_LE(counter, lastReported + 1);  // at most one commit finished unreported
        EXPECT_TRUE(store->GetString("label") == Label(counter));  // one frame, one transaction
        EXPECT_EQ(store->GetFloat("half"), counter * 0.5f);
        EXPECT_TRUE(dir.Entries("prefs.db.corrupt-").empty());
    }
}

}  // namespace
