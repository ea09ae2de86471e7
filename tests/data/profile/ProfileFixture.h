/*
 * Gives profile tests a world of their own: an in-memory store, reset statics, a fixed zone,
 * language and local time. The constructor sets these up and the destructor puts the process-wide
 * ones back, since the environment, the clock and the store pointer outlive a single test. Tests
 * move time with At and imitate a new start of the game with Restart, which keeps the store's
 * content.
 */
#pragma once
// A headless world with a fresh memory store, a fresh profile, a pinned local clock in a chosen
// zone and an English system language.
#include <stdlib.h>
#include <time.h>

#include <memory>
#include <string>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/LimitedTimeBoxData.h"
#include "engine/device/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "base/RuntimePlatform.h"
#include "support/WorldFixture.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

class ProfileTest : public WorldTest {
protected:
    ProfileTest() {
        SetZone("Europe/Berlin");
        SetSystemLanguage("en_US.UTF-8");
        store = engine::PreferenceStore::Memory();
        // PlayerPrefs gets a raw pointer while this object keeps ownership, so the destructor
        // detaches it before the member is destroyed.
        engine::PlayerPrefs::SetStore(store.get());
        AccountData::RestoreInitialState();
        MyGuidenceScenceStaticData::language = 0;
        GameData::ReleaseInstance();
        LimitedTimeBoxData::ReleaseInstance();
        At(2024, 5, 1, 12, 0, 0);
    }
    ~ProfileTest() override {
        engine::PlayerPrefs::SetStore(nullptr);
        engine::DeviceClock::UseSystemClock();
        RuntimePlatform::SetOverride(std::nullopt);
        AccountData::RestoreInitialState();
        GameData::ReleaseInstance();
        LimitedTimeBoxData::ReleaseInstance();
        // An empty optional means the variable was not set before the test, so it is removed again
        // and not left as an empty text.
        if (oldTz_) setenv("TZ", oldTz_->c_str(), 1); else unsetenv("TZ");
        tzset();
        if (oldLang_) setenv("LANG", oldLang_->c_str(), 1); else unsetenv("LANG");
    }

    void SetZone(const char* tz) {
        // Only the first call saves the old value. A later call in the same test would otherwise
        // save the test's own zone as the one to restore.
        if (!tzSaved_) {
            tzSaved_ = true;
            if (const char* v = getenv("TZ")) oldTz_ = v;
        }
        setenv("TZ", tz, 1);
        // The C library keeps its zone data until tzset reads TZ again.
        tzset();
    }
    void SetSystemLanguage(const char* lang) {
        if (!langSaved_) {
            langSaved_ = true;
            if (const char* v = getenv("LANG")) oldLang_ = v;
            // These three take precedence over LANG, so a value from the developer's shell would
            // hide the language chosen here.
            unsetenv("LANGUAGE");
            unsetenv("LC_ALL");
            unsetenv("LC_MESSAGES");
        }
        setenv("LANG", lang, 1);
    }
    // The device's local clock stands here now.
    static void At(int y, int mo, int d, int h, int mi, int s) { engine::DeviceClock::StartAtLocal(y, mo, d, h, mi, s); }

    // A new start of the game on the same store: every static back to its first value.
    void Restart() {
        // Store and clock are left alone, so the next load reads what the run before had saved.
        AccountData::RestoreInitialState();
        GameData::ReleaseInstance();
        LimitedTimeBoxData::ReleaseInstance();
    }

    engine::PreferenceStore& Store() { return *store; }
    // The odd defaults here and in GetString make a missing key differ from a stored 0 or an empty
    // text.
    static int GetInt(const std::string& k, int d = -999) { return engine::PlayerPrefs::GetInt(k, d); }
    static std::string GetString(const std::string& k, const std::string& d = "<none>") {
        return engine::PlayerPrefs::GetString(k, d);
    }

    std::unique_ptr<engine::PreferenceStore> store;

private:
    bool tzSaved_ = false, langSaved_ = false;
    std::optional<std::string> oldTz_, oldLang_;
};
