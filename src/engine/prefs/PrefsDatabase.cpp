#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Rows: key TEXT PRIMARY KEY, type (1 int, 2 float, 3 string), value. The value column has no declared
// type so each value keeps its own storage class: INTEGER, REAL or TEXT. SQLite stores a NaN as NULL,
// so a float row with a NULL value reads back as NaN.
// A commit during a frame waits this long for another connection's lock, then retries next frame.
constexpr int kFrameLockWaitMs = 5;

const char* kCreate = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
// Only these say the contents are bad; every other error is the disk's, the permissions' or a lock's.
bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

std::string Describe(sqlite3* db, int rc) {
    std::string s = sqlite3_errstr(rc);
    if (db && sqlite3_errcode(db) == rc && s != sqlite3_errmsg(db)) s += std::string(": ") + sqlite3_errmsg(db);
    return s;
}

// Steps a statement that returns text rows and collects the first column of each.
int Rows(sqlite3* db, const char* sql, std::vector<std::string>& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Decodes one row; false when the stored value does not fit its type (the row is then skipped).
bool Decode(sqlite3_stmt* s, PrefValue& v) {
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return false;
    sqlite3_int64 type = sqlite3_column_int64(s, 1);
    int vt = sqlite3_column_type(s, 2);
    switch (type) {
        case int(PrefType::Int): {
            if (vt != SQLITE_INTEGER) return false;
            sqlite3_int64 n = sqlite3_column_int64(s, 2);
            if (n < INT_MIN || n > INT_MAX) return false;
            v.type = PrefType::Int;
            v.i = int(n);
            return true;
        }
        case int(PrefType::Float): {
            double d;
            if (vt == SQLITE_NULL) d = std::numeric_limits<double>::quiet_NaN();
            else if (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER) d = sqlite3_column_double(s, 2);
            else return false;
            if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return false;  // converting would be undefined
            v.type = PrefType::Float;
            v.f = float(d);
            return true;
        }
        case int(PrefType::String): {
            if (vt != SQLITE_TEXT) return false;
            const unsigned char* t = sqlite3_column_text(s, 2);
            v.type = PrefType::String;
            v.s.assign(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_column_bytes(s, 2)));
            return true;
        }
        default:
            return false;
    }
}

enum class Header { Ours, Foreign, Unreadable };

// Ours for a missing or empty file (SQLite creates it) and for one that starts with SQLite's header;
// Unreadable when the file is there but cannot be read (permissions, the disk, not a plain file), which
// says nothing about its contents. Checked before SQLite opens the file: SQLite would otherwise reset a
// WAL beside a junk file.
Header ReadHeader(const std::string& path, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Header::Ours;
        why = std::string("cannot look at the file: ") + std::strerror(errno);
        return Header::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a plain file";
        return Header::Unreadable;
    }
    if (st.st_size == 0) return Header::Ours;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot read the file: ") + std::strerror(errno);
        return Header::Unreadable;
    }
    static const char header[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char got[16] = {};
    size_t have = 0;
    while (have < sizeof got) {
        ssize_t n = ::read(fd, got + have, sizeof got - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("cannot read the file: ") + std::strerror(errno);
            ::close(fd);
            return Header::Unreadable;
        }
        if (n == 0) break;
        have += size_t(n);
    }
    ::close(fd);
    return have == sizeof got && std::memcmp(got, header, sizeof got) == 0 ? Header::Ours : Header::Foreign;
}

// True when no write-ahead log with contents lies beside the file, so the file alone holds every
// committed row and may be read as immutable.
bool NoLogBeside(const std::string& path) {
    struct stat st {};
    if (::stat((path + "-wal").c_str(), &st) != 0) return errno == ENOENT;
    return !S_ISREG(st.st_mode) || st.st_size == 0;
}

// A file: URI for path with the given query, escaping what a URI would read otherwise.
std::string Uri(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "?" + query;
}

// Renames the file and its WAL and shared-memory companions to path.corrupt-<unix seconds>[-wal|-shm],
// adding a counter when that name is already taken so an earlier copy is never overwritten.
void MoveAside(const std::string& path) {
    std::error_code ec;
    std::string target = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string base = target;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    for (const char* ext : {"", "-wal", "-shm"}) {
        std::string from = path + ext;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + ext, ec);
        if (ec) Log::Error("prefs: cannot move ", from, " aside: ", ec.message());
        else Log::Warn("prefs: moved ", from, " to ", target + ext);
    }
}

}  // namespace

struct PrefsDatabase::Attempt {
    enum class Result { Ok, Damaged, Unavailable } result = Result::Unavailable;
    std::string why;
    std::unique_ptr<PrefsDatabase> db;  // read-write attempts only
};

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, delete_, clear_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);  // checkpoints the WAL into the file
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path, Values& values, Keys& undecodable) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) Log::Error("prefs: cannot create ", parent.string(), ": ", ec.message());
    }

    Attempt a = TryOpen(path, values, undecodable, false);
    if (a.result == Attempt::Result::Ok) return std::move(a.db);
    if (a.result == Attempt::Result::Damaged) {
        Log::Error("prefs: ", path, " is damaged (", a.why, "); moving it aside and starting afresh");
        MoveAside(path);
        a = TryOpen(path, values, undecodable, false);
        if (a.result == Attempt::Result::Ok) return std::move(a.db);
    }
    // The disk, the permissions or a lock keep the file from being written: it stays exactly as it is.
    // Its rows are still the player's progress, so read them where they can be read.
    Attempt r = TryOpen(path, values, undecodable, true);
    if (r.result == Attempt::Result::Ok) {
        Log::Error("prefs: ", path, " cannot be written (", a.why, "); playing on its ", values.size(),
                   " stored values, and this run's changes are kept in memory only");
    } else if (struct stat st {}; ::lstat(path.c_str(), &st) != 0) {
        Log::Error("prefs: ", path, " cannot be created (", a.why, "); preferences are kept in memory this run");
    } else {
        Log::Error("prefs: ", path, " cannot be used (", a.why, "); it is left untouched and preferences are kept",
                   " in memory this run");
    }
    return nullptr;
}

PrefsDatabase::Attempt PrefsDatabase::TryOpen(const std::string& path, Values& values, Keys& undecodable,
                                              bool readOnly) {
    Attempt a;
    values.clear();
    undecodable.clear();
    switch (ReadHeader(path, a.why)) {
        case Header::Ours: break;
        case Header::Foreign: a.result = Attempt::Result::Damaged; a.why = "not a database"; return a;
        case Header::Unreadable: return a;
    }
    sqlite3* h = nullptr;
    int rc;
    if (!readOnly) {
        rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        // Without a write-ahead log beside it the file alone is the whole store, and it can be read as
        // immutable: no lock, -shm or -wal needed (a read-only folder allows none of them).
        std::string uri = Uri(path, NoLogBeside(path) ? "mode=ro&immutable=1" : "mode=ro");
        rc = sqlite3_open_v2(uri.c_str(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    auto fail = [&](int code, std::string why) {
        a.result = IsDamage(code) ? Attempt::Result::Damaged : Attempt::Result::Unavailable;
        a.why = std::move(why);
        a.db.reset();  // finalizes and closes when the database object was made
        if (h) sqlite3_close_v2(h);
        values.clear();
        undecodable.clear();
        return std::move(a);
    };
    if (rc != SQLITE_OK) return fail(rc, Describe(h, rc));
    sqlite3_extended_result_codes(h, 1);
    sqlite3_busy_timeout(h, 1000);
    if (!readOnly && sqlite3_db_readonly(h, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // Nothing stored in the file runs: no trigger, no view, no function the schema names.
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

    // Only look until the file is known to be ours, so another program's file is moved aside untouched.
    // Ours holds the table exactly as we make it and the index of its key, nothing else: a trigger,
    // view, index or constraint of another program's would run with every check or save.
    std::vector<std::string> out;
    if ((rc = Rows(h, "SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_schema ORDER BY name", out)) !=
        SQLITE_OK)
        return fail(rc, Describe(h, rc));
    bool fresh = out.empty();
    if (!fresh && out != std::vector<std::string>{std::string("table prefs ") + kCreate, "index sqlite_autoindex_prefs_1 "}) {
        for (auto& o : out)
            if (!o.starts_with("table prefs ") && !o.starts_with("index sqlite_autoindex_prefs_1 "))
                return fail(SQLITE_CORRUPT, "not a preference file: holds " + o.substr(0, o.find(' ', o.find(' ') + 1)));
        // Each column with its place in the primary key, to say what is wrong with the table.
        std::vector<std::string> columns;
        if ((rc = Rows(h, "SELECT name || ':' || pk FROM pragma_table_info('prefs')", columns)) != SQLITE_OK)
            return fail(rc, Describe(h, rc));
        if (columns == std::vector<std::string>{"key:0", "type:0", "value:0"})
            return fail(SQLITE_CORRUPT, "not a preference file: prefs has no primary key on key");
        return fail(SQLITE_CORRUPT, "not a preference file: prefs is not the store's table");
    }
    out.clear();
    if ((rc = Rows(h, "PRAGMA quick_check", out)) != SQLITE_OK) return fail(rc, Describe(h, rc));
    if (out.size() != 1 || out[0] != "ok") return fail(SQLITE_CORRUPT, "check failed: " + (out.empty() ? "" : out[0]));

    if (!readOnly) {
        // WAL keeps the file intact when the process dies mid-commit. A commit is in the log (the
        // system's page cache) when it returns, which survives the process being killed; NORMAL syncs
        // only at checkpoints, so a power cut may roll back the commits since the last one but never
        // damages the file. The rollback journal needs FULL for that.
        // A new, empty file is made without waiting for the disk (its header, the switch to WAL, the
        // table: half a dozen syncs of file, journal and folder): it holds nothing to lose, and a power
        // cut that tears it only has it moved aside and made again at the next start.
        out.clear();
        if (fresh && (rc = Rows(h, "PRAGMA synchronous=OFF", out)) != SQLITE_OK) return fail(rc, Describe(h, rc));
        if ((rc = Rows(h, "PRAGMA journal_mode=WAL", out)) != SQLITE_OK) return fail(rc, Describe(h, rc));
        bool wal = !out.empty() && out[0] == "wal";
        if (!wal) Log::Warn("prefs: ", path, " cannot use WAL journal, using rollback journal");
        if (fresh && (rc = sqlite3_exec(h, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc, Describe(h, rc));
        if ((rc = Rows(h, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", out)) != SQLITE_OK)
            return fail(rc, Describe(h, rc));
        // SQLite may open a file it can read but never write (the shared-memory file is not writable):
        // take the write lock once to know. A lock held elsewhere is retried by the commits.
        rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        else if (!IsBusy(rc)) return fail(rc, Describe(h, rc));
    }

    if (!fresh) {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(h, "SELECT key, type, value FROM prefs", -1, &s, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            const unsigned char* k = sqlite3_column_text(s, 0);
            std::string key(k ? reinterpret_cast<const char*>(k) : "", size_t(sqlite3_column_bytes(s, 0)));
            PrefValue v;
            if (Decode(s, v)) {
                values[key] = std::move(v);
            } else {
                if (undecodable.size() < 5)
                    Log::Warn("prefs: ", path, ": stored value of '", key, "' does not parse; ignored");
                undecodable.insert(std::move(key));
            }
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) return fail(rc, Describe(h, rc));
    }

    if (readOnly) {
        sqlite3_close_v2(h);
        a.result = Attempt::Result::Ok;
        return a;
    }
    // Opening may wait for another process to finish a checkpoint; a commit must not stall the frame
    // (a busy commit keeps its changes queued for the next frame).
    sqlite3_busy_timeout(h, kFrameLockWaitMs);
    a.db.reset(new PrefsDatabase(h));
    if (!a.db->Prepare()) {
        rc = sqlite3_errcode(h);
        std::string why = Describe(h, rc);
        h = nullptr;  // owned by a.db now
        return fail(rc, why);
    }
    a.result = Attempt::Result::Ok;
    return a;
}

void PrefsDatabase::SetLockWait(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds > 0 ? milliseconds : kFrameLockWaitMs);
}

bool PrefsDatabase::Prepare() {
    struct { sqlite3_stmt** s; const char* sql; } all[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&clear_, "DELETE FROM prefs"},
    };
    for (auto& p : all)
        if (sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.s, nullptr) != SQLITE_OK) return false;
    return true;
}

bool PrefsDatabase::Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    lastError_ = Describe(db_, rc);
    lastCode_ = rc;
    return false;
}

PrefsDatabase::WriteResult PrefsDatabase::Write(bool clear, const Keys& keys, const Values& values) {
    if (!Step(begin_)) return IsBusy(lastCode_) ? WriteResult::Busy : WriteResult::Failed;
    bool ok = !clear || Step(clear_);
    for (auto k = keys.begin(); ok && k != keys.end(); ++k) {
        auto it = values.find(*k);
        if (it == values.end()) {
            sqlite3_bind_text(delete_, 1, k->data(), int(k->size()), SQLITE_STATIC);
            ok = Step(delete_);
            continue;
        }
        const PrefValue& v = it->second;
        sqlite3_bind_text(upsert_, 1, k->data(), int(k->size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, int(v.type));
        switch (v.type) {
            case PrefType::Int: sqlite3_bind_int(upsert_, 3, v.i); break;
            case PrefType::Float:
                if (std::isnan(v.f)) sqlite3_bind_null(upsert_, 3);
                else sqlite3_bind_double(upsert_, 3, v.f);
                break;
            case PrefType::String: sqlite3_bind_text(upsert_, 3, v.s.data(), int(v.s.size()), SQLITE_STATIC); break;
            case PrefType::None: sqlite3_bind_null(upsert_, 3); break;
        }
        ok = Step(upsert_);
    }
    if (ok && Step(commit_)) return WriteResult::Ok;
    int code = lastCode_;
    std::string error = lastError_;
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    lastCode_ = code;
    lastError_ = error;
    return IsBusy(code) ? WriteResult::Busy : WriteResult::Failed;
}

}  // namespace engine
