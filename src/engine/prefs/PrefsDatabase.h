#pragma once
// The SQLite file behind a PreferenceStore: opening (with recovery from damage), loading, and writing a
// batch of changes as one transaction through statements prepared once.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
public:
    using Values = std::unordered_map<std::string, PrefValue>;
    using Keys = std::unordered_set<std::string>;

    // Opens (creating when missing) the file at path and loads its rows into values; keys whose row
    // could not be decoded go to undecodable. A file whose contents are damaged (not a database, a
    // failed check, another schema) is logged, moved aside and recreated. A file that cannot be opened
    // for writing because of the disk, permissions or a lock is never touched: its rows are read
    // read-only where it can be read, the reason is logged once and null is returned, so the caller
    // keeps this run's changes in memory.
    static std::unique_ptr<PrefsDatabase> Open(const std::string& path, Values& values, Keys& undecodable);
    ~PrefsDatabase();

    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    enum class WriteResult { Ok, Busy, Failed };
    // One transaction: empties the table when clear is set, then writes each key's entry in values, or
    // deletes the key when values has none. Nothing is written unless the result is Ok; Busy when
    // another connection held the lock for longer than the lock wait.
    WriteResult Write(bool clear, const Keys& keys, const Values& values);
    const std::string& LastError() const { return lastError_; }
    // How long a write waits for another connection's lock; 0 for the frame's short wait.
    void SetLockWait(int milliseconds);

private:
    struct Attempt;
    explicit PrefsDatabase(sqlite3* db);
    static Attempt TryOpen(const std::string& path, Values& values, Keys& undecodable, bool readOnly);
    bool Prepare();
    bool Step(sqlite3_stmt* s);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::string lastError_;
    int lastCode_ = 0;
};

}  // namespace engine
