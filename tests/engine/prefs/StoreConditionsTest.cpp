// What the store does with a sound preference file it cannot fully use: the disk, the permissions,
// a lock, or a file that is not ours. Progress is never moved aside for an error of the disk, and
// nothing that could be saved is dropped.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/TempDir.h"

using namespace engine;
using prefs_test::ReadFile;
using prefs_test::WriteFile;
namespace fs = std::filesystem;

namespace {

// File access is checked as an ordinary user for as long as it lives, also when the tests run as
// root (whose permission checks would otherwise pass everything). Only this thread is affected.
class Unprivileged {
public:
    Unprivileged() {
        if (geteuid() != 0) return;
        setfsgid(65534);
        setfsuid(65534);
        dropped_ = true;
        works_ = setfsuid(uid_t(-1)) == 65534;  // asks without changing
    }
    bool works() const { return works_; }
    ~Unprivileged() {
        if (!dropped_) return;
        setfsuid(0);
        setfsgid(0);
    }

private:
    bool dropped_ = false;
    bool works_ = true;
};

// A small tmpfs of its own, so the disk can be filled; unmounted at the end.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& where) : path_(where) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1m,mode=0777") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Writes a filler file until the disk is full, then gives back `leave` bytes.
    void Fill(off_t leave) {
        std::string filler = path_ + "/filler";
        int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string block(4096, 'f');
        off_t size = 0;
        while (::write(fd, block.data(), block.size()) == ssize_t(block.size())) size += off_t(block.size());
        if (leave > 0) {
            EXPECT_EQ(::ftruncate(fd, size > leave ? size - leave : 0), 0);
        }
        ::close(fd);
    }

private:
    std::string path_;
    bool mounted_ = false;
};

// Another connection holding the file, as a second copy of the game might.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        EXPECT_EQ(sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE 0;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ~ExclusiveLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

enum class Need { Nothing, Unprivileged, SmallDisk };
// What the run must end with.
enum class Outcome {
    KeptAndRead,    // the file byte-identical; its values were served; changes unsaved
    KeptUnread,     // the file byte-identical; nothing could be read; changes unsaved
    MovedAside,     // damaged: the original moved aside byte-identical, a fresh file in its place
    FitsSaved,      // the file stays writable: every change that fits is saved, the rest is named
};

struct Condition {
    const char* name;
    Need need;
    Outcome outcome;
    const char* logLine;  // part of the line that says what happened
};

void PrintTo(const Condition& c, std::ostream* os) { *os << c.name; }

class StoreConditions : public ::testing::TestWithParam<Condition> {
protected:
    prefs_test::TempDir dir;
    std::string folder = dir / "data";
    std::string path = folder + "/prefs.db";
    std::string logPath = dir / "log.txt";

    void SetUp() override {
        fs::create_directories(folder);
        fs::permissions(dir / "", fs::perms::all);  // an ordinary user may look inside
        fs::permissions(folder, fs::perms::all);
        Log::SetFile(logPath);
    }
    void TearDown() override {
        Log::SetFile("");
        std::error_code ec;
        fs::permissions(folder, fs::perms::all, ec);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    void SaveProgress() {
        auto store = PreferenceStore::OpenFile(path);
        ASSERT_EQ(store->Path(), path);
        store->SetInt("Gold", 500);
        store->SetString("nickName", "ann");
    }
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) out.push_back(e.path().string());
        return out;
    }
};

TEST_P(StoreConditions, ProgressIsKeptOrSavedAndTheReasonLogged) {
    const Condition& c = GetParam();
    std::unique_ptr<SmallDisk> disk;
    if (c.need == Need::SmallDisk) {
        disk = std::make_unique<SmallDisk>(folder);
        if (!disk->mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    }
    SaveProgress();
    ASSERT_FALSE(HasFatalFailure());
    const std::string original = ReadFile(path);
    const std::string name = c.name;

    std::unique_ptr<ExclusiveLock> lock;
    if (name == "read-only folder") fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                                                fs::perms::group_read | fs::perms::group_exec |
                                                                fs::perms::others_read | fs::perms::others_exec);
    if (name == "read-only file") fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (name == "unreadable file") fs::permissions(path, fs::perms::none);
    if (name == "directory at -wal") fs::create_directory(path + "-wal");
    if (name == "directory at -shm") fs::create_directory(path + "-shm");
    if (name == "locked by another connection") lock = std::make_unique<ExclusiveLock>(path);
    if (name == "no primary key") {
        fs::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT NOT NULL, type INTEGER NOT NULL, value);"
                         "INSERT INTO prefs VALUES('Gold', 1, 500);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string before = ReadFile(path);
    if (name == "full disk at open") disk->Fill(0);

    if (c.outcome == Outcome::FitsSaved) {
        auto store = PreferenceStore::OpenFile(path);
        ASSERT_EQ(store->Path(), path);
        disk->Fill(48 * 1024);  // the disk fills while the game runs
        store->SetInt("Gold", 600);
        store->SetString("note", std::string(120 * 1024, 'n'));  // can never fit
        store->SetInt("stars", 3);
        EXPECT_FALSE(store->Commit());
        EXPECT_EQ(store->UnsavedKeys(), std::vector<std::string>{"note"});
        EXPECT_EQ(store->GetString("note").size(), 120u * 1024);  // still served from memory
        auto reader = PreferenceStore::OpenFile(path);
        EXPECT_EQ(reader->GetInt("Gold"), 600);
        EXPECT_EQ(reader->GetInt("stars"), 3);
        EXPECT_EQ(reader->GetString("nickName"), "ann");
        EXPECT_FALSE(reader->HasKey("note"));
    } else {
        {
            std::unique_ptr<Unprivileged> user;
            if (c.need == Need::Unprivileged) {
                user = std::make_unique<Unprivileged>();
                if (!user->works()) GTEST_SKIP() << "cannot check files as an ordinary user here";
            }
            int errors = Log::ErrorCount();
            auto store = PreferenceStore::OpenFile(path);
            EXPECT_EQ(Log::ErrorCount(), errors + 1);  // said once
            if (c.outcome == Outcome::MovedAside) {
                EXPECT_EQ(store->Path(), path);
                EXPECT_FALSE(store->HasKey("Gold"));
            } else {
                EXPECT_EQ(store->Path(), "");
                if (c.outcome == Outcome::KeptAndRead) {
                    EXPECT_EQ(store->GetInt("Gold"), 500);
                    EXPECT_EQ(store->GetString("nickName"), "ann");
                } else {
                    EXPECT_FALSE(store->HasKey("Gold"));
                }
                store->SetInt("Gold", 650);
                for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(store->Commit());
                EXPECT_EQ(store->UnsavedKeys(), std::vector<std::string>{"Gold"});
                EXPECT_EQ(store->GetInt("Gold"), 650);  // the game plays on with the change
            }
            store.reset();
            EXPECT_EQ(Log::ErrorCount(), errors + 1);  // and not again on every frame or at close
        }
        lock.reset();
        if (c.outcome == Outcome::MovedAside) {
            auto moved = MovedAside();
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_TRUE(ReadFile(moved[0]) == before);
        } else {
            EXPECT_TRUE(MovedAside().empty());
            EXPECT_TRUE(ReadFile(path) == original) << "the player's file was changed";
        }
    }
    std::string log = ReadFile(logPath);
    EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, StoreConditions,
    ::testing::Values(
        Condition{"full disk at open", Need::SmallDisk, Outcome::KeptAndRead, "cannot be written ("},
        Condition{"disk fills during play", Need::SmallDisk, Outcome::FitsSaved, "database or disk is full"},
        Condition{"read-only folder", Need::Unprivileged, Outcome::KeptAndRead, "cannot be written ("},
        Condition{"read-only file", Need::Unprivileged, Outcome::KeptAndRead, "cannot be written (the file is read-only)"},
        Condition{"unreadable file", Need::Unprivileged, Outcome::KeptUnread, "cannot be used (cannot read the file: Permission denied)"},
        Condition{"directory at -wal", Need::Nothing, Outcome::KeptAndRead, "cannot be written ("},
        Condition{"directory at -shm", Need::Nothing, Outcome::KeptAndRead, "cannot be written ("},
        Condition{"locked by another connection", Need::Nothing, Outcome::KeptAndRead, "cannot be written (database is locked"},
        Condition{"no primary key", Need::Nothing, Outcome::MovedAside, "prefs has no primary key on key"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The commit at quit waits for another copy of the game to let go of the file.
TEST(PrefsQuit, LastCommitWaitsLongerForALock) {
    prefs_test::TempDir dir;
    std::string path = dir / "prefs.db";
    auto store = PreferenceStore::OpenFile(path);
    store->SetInt("Gold", 1);
    ASSERT_TRUE(store->Commit());
    store->SetInt("Gold", 2);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Commit());  // a frame does not wait
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(store->Commit(5000));
    release.join();
    sqlite3_close(other);
    EXPECT_TRUE(store->UnsavedKeys().empty());
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("Gold"), 2);
}

// A row that could not be decoded is replaced the next time its key is written or deleted.
TEST(PrefsQuit, UndecodableRowsAreKnownUntilReplaced) {
    prefs_test::TempDir dir;
    std::string path = dir / "prefs.db";
    PreferenceStore::OpenFile(path)->SetInt("good", 1);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "INSERT INTO prefs VALUES('Gold', 1, 'lots'); INSERT INTO prefs VALUES('Rank', 7, 1);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    {
        auto store = PreferenceStore::OpenFile(path);
        EXPECT_TRUE(store->Undecodable("Gold"));
        EXPECT_TRUE(store->Undecodable("Rank"));
        EXPECT_FALSE(store->Undecodable("good"));
        store->SetInt("Gold", 0);
        store->DeleteKey("Rank");
        EXPECT_FALSE(store->Undecodable("Gold"));
        EXPECT_FALSE(store->Undecodable("Rank"));
    }
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->TypeOf("Gold"), PrefType::Int);
    EXPECT_FALSE(store->Undecodable("Rank"));
    EXPECT_FALSE(store->HasKey("Rank"));
}

}  // namespace
