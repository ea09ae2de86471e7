#pragma once
// Typed key-value preferences. Reads and writes go to an in-memory map; a file store also queues each
// change and writes the queue to SQLite in one transaction on Commit (end of each frame that wrote, and
// at quit), so a crash loses at most the frame in flight and never leaves a half-written file. Changes
// that could not be written stay queued, and UnsavedKeys names them.
#include <vector>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

enum class PrefType { None, Int, Float, String };

// One stored preference. Only the member named by type is meaningful.
struct PrefValue {
    PrefType type = PrefType::None;
    int i = 0;
    float f = 0;
    std::string s;
};

class PrefsDatabase;

class PreferenceStore {
public:
    // Never null. A damaged file is moved aside and recreated. A file that cannot be written (the disk,
    // permissions, a lock) is left untouched: the store serves the values it could read from it and
    // keeps this run's changes in memory, unsaved (logged once).
    static std::unique_ptr<PreferenceStore> OpenFile(const std::string& path);
    static std::unique_ptr<PreferenceStore> Memory();
    virtual ~PreferenceStore();  // commits pending writes

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Each getter returns the default when the key is absent or holds another type (no conversion).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    // For a value that changes every frame (a running clock): its change alone does not make a commit
    // urgent, so the frame loop may write it up to a second late. Any other change to the key (or to
    // another key) commits at the frame's end as usual, taking this one along.
    void SetFloatPatiently(const std::string& key, float v);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    PrefType TypeOf(const std::string& key) const;
    // The stored value as text, "" when absent. Floats use the shortest form that reads back exactly
    // ("0.5", "3", "1e+20").
    std::string ValueText(const std::string& key) const;

    bool Dirty() const;   // changes pending since the last commit
    bool Urgent() const;  // pending changes other than patient ones (SetFloatPatiently)
    // Writes every pending change in one transaction; when that fails for another reason than a lock,
    // each change is tried on its own so that what fits is saved. True when nothing is left unsaved (a
    // memory store always). lockWaitMs: how long to wait for another connection's lock (0: the frame's
    // short wait).
    bool Commit(int lockWaitMs = 0);
    // The frame loop's commit at the end of each frame (game time now, in seconds): every pending
    // change, except that patient ones alone wait until a second has passed since the last commit.
    void CommitFrame(double now);
    // Changes not yet in the file, sorted ("(all keys deleted)" for a pending DeleteAll). Empty for a
    // memory store.
    std::vector<std::string> UnsavedKeys() const;
    // True when the file had a row under key that could not be decoded and nothing replaced it yet.
    bool Undecodable(const std::string& key) const;
    const std::string& Path() const;  // the file written to; "" for a memory store or one that cannot write

private:
    PreferenceStore();
    bool Set(const std::string& key, PrefValue v);  // false when the value was already there

    std::unordered_map<std::string, PrefValue> values_;
    std::unordered_set<std::string> pendingKeys_;  // keys whose current map entry (or absence) must be written
    std::unordered_set<std::string> patientKeys_;  // pending keys changed only by SetFloatPatiently
    bool pendingClear_ = false;                    // DeleteAll since the last commit: empty the table first
    bool writeFailing_ = false;                    // the last commit failed: logged once until one succeeds
    bool persistent_ = false;                      // opened for a file: changes not written are unsaved
    double lastFrameCommit_ = -1e300;              // game time of CommitFrame's last commit
    std::unordered_set<std::string> undecodable_;  // keys of rows in the file that could not be decoded
    std::unordered_set<std::string> failedAlone_;  // changes that failed even on their own (retried with the batch)
    std::unique_ptr<PrefsDatabase> db_;            // null for a memory store, or when the file cannot be written
    std::string path_;
};

}  // namespace engine
