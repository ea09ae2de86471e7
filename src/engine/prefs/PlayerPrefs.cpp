/*
 * Forwards each static preference call to one current store, looked up anew per call, so a store
 * set later takes effect at once. While none is set, a built-in memory store answers.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

namespace engine {
namespace {
PreferenceStore* g_store = nullptr;

PreferenceStore& Fallback() {
    // Made on first use and kept for the rest of the run. Values written here are not carried over
    // when SetStore installs another store.
    static std::unique_ptr<PreferenceStore> memory = PreferenceStore::Memory();
    return *memory;
}
}  // namespace

void PlayerPrefs::SetStore(PreferenceStore* store) { g_store = store; }
void PlayerPrefs::Forget(PreferenceStore* store) {
    // Only the current store is unhooked, so destroying an older one leaves its replacement in
    // place.
    if (g_store == store) g_store = nullptr;
}
PreferenceStore& PlayerPrefs::Store() { return g_store ? *g_store : Fallback(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int v) { Store().SetInt(key, v); }
void PlayerPrefs::SetFloat(const std::string& key, float v) { Store().SetFloat(key, v); }
void PlayerPrefs::SetFloatPatiently(const std::string& key, float v) { Store().SetFloatPatiently(key, v); }
void PlayerPrefs::SetString(const std::string& key, const std::string& v) { Store().SetString(key, v); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Commit(); }

}  // namespace engine
