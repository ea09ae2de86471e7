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

    // Opens (creating when missing) the file at path and loads its rows into values. A file that is not a
    // database, fails its check or has another schema is logged, moved aside and recreated. Null when no
    // usable file could be had; the caller then keeps the values in memory only.
    static std::unique_ptr<PrefsDatabase> Open(const std::string& path, Values& values);
    ~PrefsDatabase();

    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One transaction: empties the table when clear is set, then writes each key's entry in values, or
    // deletes the key when values has none. False (and nothing written) on failure.
    bool Write(bool clear, const std::unordered_set<std::string>& keys, const Values& values);
    const std::string& LastError() const { return lastError_; }

private:
    struct Attempt;
    explicit PrefsDatabase(sqlite3* db);
    static Attempt TryOpen(const std::string& path, Values& values);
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
};

}  // namespace engine
