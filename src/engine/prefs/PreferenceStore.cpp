/*
 * Keeps all preferences in a map that answers every read, and writes changes to a database later.
 * A setter updates the map and queues the key; CommitFrame decides when the queue is due, and
 * Commit hands it to the database. Patient keys are a subset of the pending ones that may wait,
 * while any other pending key or a queued clear makes the next frame commit. Failed writes stay
 * queued, so memory runs ahead of the file until a retry succeeds.
 */
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {

namespace {
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case PrefType::Int: return a.i == b.i;
        // A plain == would never find NaN equal to itself and would queue it on each set.
        case PrefType::Float: return std::bit_cast<unsigned>(a.f) == std::bit_cast<unsigned>(b.f);  // -0 and NaN too
        case PrefType::String: return a.s == b.s;
        case PrefType::None: return true;
    }
    return false;
}
}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    // The last chance to write what is still queued; it runs without a lock wait, so a caller that
    // wants one commits beforehand.
    Commit();
    PlayerPrefs::Forget(this);  // the facade never points at a dead store
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::string& path) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    if (path.empty()) {
        Log::Error("prefs: no file path given; preferences are kept in memory this run");
        return store;
    }
    // Set before opening, so a store whose file fails to open still counts as persistent: Commit
    // returns false and UnsavedKeys lists what would be lost.
    store->persistent_ = true;
    store->db_ = PrefsDatabase::Open(path, store->values_, store->undecodable_);
    if (store->db_) store->path_ = path;
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Memory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    // Types are not converted: a key stored as a float yields the default here, as a missing key
    // does.
    return it != values_.end() && it->second.type == PrefType::Int ? it->second.i : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == PrefType::Float ? it->second.f : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == PrefType::String ? it->second.s : defaultValue;
}

// Returns whether the value changed. A change queues the key as urgent, and SetFloatPatiently
// marks it patient again afterwards. It also clears the key's undecodable and failed marks, since
// the new value replaces what they described.
bool PreferenceStore::Set(const std::string& key, PrefValue v) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (SameValue(it->second, v)) return false;  // an unchanged value costs no commit
        it->second = std::move(v);
    } else {
        values_.emplace(key, std::move(v));
    }
    pendingKeys_.insert(key);
    patientKeys_.erase(key);
    undecodable_.erase(key);
    failedAlone_.erase(key);
    return true;
}

void PreferenceStore::SetInt(const std::string& key, int v) {
    PrefValue p;
    p.type = PrefType::Int;
    p.i = v;
    Set(key, std::move(p));
}

void PreferenceStore::SetFloat(const std::string& key, float v) {
    PrefValue p;
    p.type = PrefType::Float;
    p.f = v;
    Set(key, std::move(p));
}

void PreferenceStore::SetFloatPatiently(const std::string& key, float v) {
    // A change already waiting for this frame's commit stays urgent.
    bool urgentBefore = pendingKeys_.count(key) && !patientKeys_.count(key);
    PrefValue p;
    p.type = PrefType::Float;
    p.f = v;
    // The urgency is noted before Set, which erases the patient mark. An unchanged value returns
    // false and leaves the marks alone.
    if (Set(key, std::move(p)) && !urgentBefore) patientKeys_.insert(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& v) {
    PrefValue p;
    p.type = PrefType::String;
    p.s = v;
    Set(key, std::move(p));
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    // Deleting an unknown key queues nothing. A known one is queued without a value in the map,
    // which is how the removal reaches Write.
    if (values_.erase(key) || undecodable_.erase(key)) {
        pendingKeys_.insert(key);
        patientKeys_.erase(key);
        failedAlone_.erase(key);
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    undecodable_.clear();
    // The clear covers all earlier changes, so their queue is dropped; keys set afterwards are
    // queued anew and written along with it.
    pendingKeys_.clear();
    patientKeys_.clear();
    failedAlone_.clear();
    pendingClear_ = true;
}

PrefType PreferenceStore::TypeOf(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? PrefType::None : it->second.type;
}

std::string PreferenceStore::ValueText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    const PrefValue& v = it->second;
    switch (v.type) {
        case PrefType::Int: return std::to_string(v.i);
        case PrefType::Float: {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, v.f);  // shortest form that reads back exactly
            // to_chars writes no terminating zero, so the end pointer gives the length.
            return std::string(buf, r.ptr);
        }
        case PrefType::String: return v.s;
        case PrefType::None: return "";
    }
    return "";
}

bool PreferenceStore::Dirty() const { return pendingClear_ || !pendingKeys_.empty(); }

// Comparing sizes is enough because every patient key is also pending: 3 pending with 2 patient
// leaves one urgent.
bool PreferenceStore::Urgent() const { return pendingClear_ || pendingKeys_.size() > patientKeys_.size(); }

// Tries the whole queue in one write, then key by key if that fails. Returns true only when
// nothing is left waiting. A result that is neither Ok nor Failed leaves the queue untouched for a
// later call.
bool PreferenceStore::Commit(int lockWaitMs) {
    if (!Dirty()) return true;
    if (!db_) {
        if (persistent_) return false;  // the file cannot be written this run (said once at open)
        // A memory store has nowhere to write, so the map alone is the result and the queue is
        // just emptied.
        pendingKeys_.clear();
        patientKeys_.clear();
        pendingClear_ = false;
        return true;
    }
    if (lockWaitMs > 0) db_->SetLockWait(lockWaitMs);
    auto result = db_->Write(pendingClear_, pendingKeys_, values_);
    // Taken now, before the single writes below can replace the database's last error.
    std::string error = result == PrefsDatabase::WriteResult::Ok ? std::string() : db_->LastError();
    if (result == PrefsDatabase::WriteResult::Ok) {
        pendingKeys_.clear();
        pendingClear_ = false;
    } else if (result == PrefsDatabase::WriteResult::Failed) {
        // One change that cannot fit (a full disk) must not hold back the others: write them one by one.
        if (pendingClear_ && db_->Write(true, {}, values_) == PrefsDatabase::WriteResult::Ok) pendingClear_ = false;
        // Single keys wait until the clear has gone through; otherwise a later clear would wipe
        // keys already written and taken off the queue.
        if (!pendingClear_) {
            // A copy, because the loop erases from pendingKeys_.
            std::vector<std::string> keys(pendingKeys_.begin(), pendingKeys_.end());
            for (const auto& k : keys) {
                if (failedAlone_.count(k) && lockWaitMs <= 0) continue;  // tried alone already: only at quit again
                if (db_->Write(false, {k}, values_) == PrefsDatabase::WriteResult::Ok) {
                    pendingKeys_.erase(k);
                    failedAlone_.erase(k);
                } else {
                    failedAlone_.insert(k);
                }
            }
        }
    }
    if (lockWaitMs > 0) db_->SetLockWait(0);
    // Drops the patient marks of keys just written, which keeps the subset that Urgent counts on.
    std::erase_if(patientKeys_, [this](const std::string& k) { return !pendingKeys_.count(k); });
    if (!Dirty()) {
        failedAlone_.clear();
        // Logged only when the state flips, so a long run of failing frames gives one error and
        // one recovery message.
        if (writeFailing_) Log::Info("prefs: commit to ", path_, " succeeded again");
        writeFailing_ = false;
        return true;
    }
    // Keep the rest queued so the next frame retries; the map still serves every read.
    if (!writeFailing_)
        Log::Error("prefs: commit to ", path_, " failed (", error, "); ", pendingKeys_.size(),
                   pendingKeys_.size() == 1 ? " change is" : " changes are", " kept in memory and retried");
    writeFailing_ = true;
    return false;
}

void PreferenceStore::CommitFrame(double now) {
    constexpr double kPatientWait = 1.0;
    // With only patient changes and the last frame commit at 10.0, a call at 10.5 returns and one
    // at 11.0 commits. An urgent change commits at once and takes the patient ones along.
    if (!Dirty() || (!Urgent() && now - lastFrameCommit_ < kPatientWait)) return;
    Commit();
    // Set even when the commit failed, so patient changes then wait another full second.
    lastFrameCommit_ = now;
}

std::vector<std::string> PreferenceStore::UnsavedKeys() const {
    std::vector<std::string> out;
    if (!persistent_) return out;
    out.assign(pendingKeys_.begin(), pendingKeys_.end());
    std::sort(out.begin(), out.end());
    // Inserted after the sort so that it stays first.
    if (pendingClear_) out.insert(out.begin(), "(all keys deleted)");
    return out;
}

bool PreferenceStore::Undecodable(const std::string& key) const { return undecodable_.count(key) != 0; }

const std::string& PreferenceStore::Path() const { return path_; }

}  // namespace engine
