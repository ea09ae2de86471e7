#pragma once
// The preference calls game code makes. Each forwards to the current store: the one the app set (the
// file store, or a test's memory store), else a memory store of its own.
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
public:
    static void SetStore(PreferenceStore* store);  // not owned; null returns to the built-in memory store
    static PreferenceStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int v);
    static void SetFloat(const std::string& key, float v);
    static void SetString(const std::string& key, const std::string& v);
    // A value that changes every frame (a running clock): written within a second (PreferenceStore).
    static void SetFloatPatiently(const std::string& key, float v);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();  // commits now rather than at the end of the frame

private:
    friend class PreferenceStore;
    static void Forget(PreferenceStore* store);  // a store being destroyed stops being the current one
};

}  // namespace engine
