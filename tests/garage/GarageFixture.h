#pragma once
// The dialog world with the garage's screens registered, the ad dispatcher running, and a stand-in
// rewarded-ad service that records each request for the test to grant or refuse.
#include <functional>
#include <string>

#include "data/profile/DataSaveKeyValues.h"
#include "engine/core/Scenes.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/panels/DialogFixture.h"
#include "garage/GarageContent.h"
#include "platform/ADCallManager.h"

class GarageTest : public DialogTest {
protected:
    GarageTest() : DialogTest(false) {
        RegisterGarageContent(world);
        dialog = FrameWork::BuildDialogHierarchy();
        engine::GameObject::Create("ADCallManager")->AddComponent<ADCallManager>();
        FrameWork::DelegateMgr::Instance()->playNewRewardAD.Add([this](const std::string& id, const std::function<void()>& cb) {
            ++adRequests;
            lastAdId = id;
            adCallback = cb;
            adPending = true;
        });
    }

    // The host reports the reward: the first-stage event, then the requester's callback; the
    // second stage follows in the next frame.
    void GrantAd(const std::function<void()>& firstStage) {
        ASSERT_TRUE(adPending) << "no ad was requested";
        adPending = false;
        firstStage();
        auto cb = adCallback;
        adCallback = nullptr;
        if (cb) cb();
    }
    // The lobby scene, where the model area is made.
    void EnterLobby() {
        world.scenes().Register("GameMain", [](engine::World&) {});
        world.scenes().LoadNow("GameMain");
        Frames(1);
    }
    static void SetInt(const std::string& k, int v) { engine::PlayerPrefs::SetInt(k, v); }
    static int Int(const std::string& k, int def = 0) { return engine::PlayerPrefs::GetInt(k, def); }
    static std::string Str(const std::string& k, const std::string& def = "") { return engine::PlayerPrefs::GetString(k, def); }
    static engine::Text* TextAt(const std::string& path) {
        engine::GameObject* g = engine::GameObject::Find(path);
        return g ? g->GetComponent<engine::Text>() : nullptr;
    }

    int adRequests = 0;
    std::string lastAdId;
    std::function<void()> adCallback;
    bool adPending = false;
};
