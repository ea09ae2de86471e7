/*
 * Gives panel tests a known starting state and simulated touch input. Construction resets the
 * shared state first and builds the dialogs last, and destruction puts the same state back while
 * world and store still exist. Derived tests find objects by path, send pointer events in screen
 * coordinates and step frames so that the events are handled.
 */
#pragma once
// A headless 750×1334 world with the persistent dialog layer built, fresh panel and toast
// managers, a fresh hub, a memory preference store and a fresh profile.
#include <memory>
#include <string>

#include "data/profile/AccountData.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "base/Utils.h"
#include "base/RuntimePlatform.h"
#include "support/WorldFixture.h"

class DialogTest : public WorldTest {
protected:
    // The managers are released before the hierarchy is built, so the new panels meet fresh ones.
    // With false no dialogs are built and the dialog pointer stays null.
    explicit DialogTest(bool buildDialogs = true) {
        engine::Input::Reset();
        engine::Screen::SetSize(750, 1334);
        engine::Screen::ClearSafeArea();
        FrameWork::Utils::ResetMatchSceenAdjustor();
        store = engine::PreferenceStore::Memory();
        engine::PlayerPrefs::SetStore(store.get());
        AccountData::RestoreInitialState();
        ResetManagers();
        if (buildDialogs) dialog = FrameWork::BuildDialogHierarchy();
    }
    // This body runs before the store member and the world in the base class are destroyed, so
    // PlayerPrefs lets go of the store while it is still alive.
    ~DialogTest() override {
        ResetManagers();
        engine::Input::Reset();
        // Nothing here sets a platform, but a test may, and the override would otherwise last into
        // the next one.
        RuntimePlatform::SetOverride(std::nullopt);
        AccountData::RestoreInitialState();
        FrameWork::Utils::SetScreenSizeSource(nullptr);
        FrameWork::Utils::ResetMatchSceenAdjustor();
        engine::Screen::SetSize(750, 1334);
        engine::Screen::ClearSafeArea();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    static void ResetManagers() {
        UIMgr::ReleaseInstance();
        FrameWork::TipsMgr::ReleaseInstance();
        FrameWork::DelegateMgr::ReleaseInstance();
    }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static UIMgr& Mgr() { return *UIMgr::Instance(); }

    void Press(engine::Vector2 p) { engine::Input::InjectPointer(engine::PointerPhase::Down, p); }
    void MoveTo(engine::Vector2 p) { engine::Input::InjectPointer(engine::PointerPhase::Move, p); }
    void Release(engine::Vector2 p) { engine::Input::InjectPointer(engine::PointerPhase::Up, p); }
    engine::Vector2 Centre(engine::GameObject* g) {
        auto c = engine::UI::ScreenCenter(g);
        // An object without a screen centre fails the test and names its path, then the test
        // carries on with (0, 0) instead of reading an empty optional.
        EXPECT_TRUE(c.has_value()) << g->Path();
        return c.value_or(engine::Vector2{});
    }
    // Press and release at the centre of g, a frame each.
    void Tap(engine::GameObject* g) {
        // The point is read once, so the release lands where the press did even if the press moves
        // or hides the object.
        engine::Vector2 c = Centre(g);
        Press(c);
        Frames(1);
        Release(c);
        Frames(1);
    }

    std::unique_ptr<engine::PreferenceStore> store;
    engine::GameObject* dialog = nullptr;
};
