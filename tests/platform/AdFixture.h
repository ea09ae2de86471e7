/*
 * Builds the whole ad path for tests: a request goes out through the delegate hub, the desktop
 * host shows the ad, and its answer comes back in a later frame's input phase. Handlers registered
 * here play the part of the screens and write each event's name to one list, so a test can compare
 * both what was raised and in which order. Payment has two stages: a first event sets a flag, and
 * a grant event follows once that flag has been consumed.
 */
#pragma once
// The game's ad services in a headless world, talking to the desktop stand-in of the phone's
// host, with a recorder standing in for the screens: each first-stage event sets its screen's
// flag, as the screens do, and every event is written down in the order raised.
#include <memory>
#include <string>
#include <vector>

#include "data/profile/AccountData.h"
#include "data/profile/ProfileFixture.h"
#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/JavaHost.h"
#include "base/DelegateMgr.h"
#include "base/Loom.h"
#include "platform/ADCallManager.h"
#include "platform/ADSdkManager.h"
#include "framework/panels/NoADSTipsView.h"
#include "platform/AdServices.h"
#include "platform/AllSdkManager.h"
#include "framework/panels/NoADSTipsPanel.h"

class AdTest : public ProfileTest {
protected:
    AdTest() {
        auto h = std::make_unique<engine::DesktopHost>();
        // The raw pointer is taken before the move: JavaHost owns the host from the next line on,
        // and this member only borrows it.
        host = h.get();
        engine::JavaHost::SetCurrent(std::move(h));
        // Posted answers are handed over in the input phase, ahead of the same frame's update.
        // Tests rely on this when they expect the answer and the grant within a single frame.
        world.AddSystem(engine::FramePhase::Input, [] { engine::JavaHost::DeliverAnswers(); });
        Loom::Initialize();
        AdServices::Create();
        NoADSTipsView::BuildPersistent();
        // The recorder is in place before the first frame runs, so an event raised during start-up
        // would be written down too.
        Subscribe();
        Frames(1);  // the bridge starts and makes its host objects
    }
    ~AdTest() override { engine::JavaHost::SetCurrent(nullptr); }

    int HostCalls(const std::string& classMethod) const {
        int n = 0;
        // Matches the bare name or the name followed by a space and arguments. Without the space,
        // a longer method name with the same beginning would be counted as well.
        for (const auto& c : host->calls()) n += c == classMethod || c.rfind(classMethod + " ", 0) == 0;
        return n;
    }
    // Reads as not shown when there is no panel instance at all.
    bool NoAdBoxShown() const { return NoADSTipsPanel::Ins && NoADSTipsPanel::Ins->root->activeSelf(); }
    // A screen asking for the ad of a position, as the screens do.
    void Request(ADPosType pos) {
        // The placement is stored before the event is raised, and the event carries the same
        // string.
        AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(pos, PlatformType::None);
        auto* hub = FrameWork::DelegateMgr::Instance();
        // The requester's own callback goes into the same list, so its place between the first
        // stage and the grant can be checked.
        hub->playNewRewardAD.Invoke(AccountData::curPlayAD_ID, [this] { events.push_back("callback"); });
    }

    engine::DesktopHost* host = nullptr;
    std::vector<std::string> events;

private:
    void Subscribe() {
        auto* hub = FrameWork::DelegateMgr::Instance();
        owner_ = engine::GameObject::Create("Screens");
        // A null flag means the event is only recorded, as for the two close events that come
        // ahead of their panel's main event.
        auto first = [this](auto& event, const char* name, bool* flag) {
            event.Add(owner_, [this, name, flag] {
                events.push_back(name);
                if (flag) *flag = true;
            });
        };
        first(hub->strongPanelCloseAD, "strongPanelCloseAD", nullptr);
        first(hub->strongPanelAD, "strongPanelAD", &AccountData::receiveCallBackIs_StrongPanel);
        first(hub->endPanelCloseAD, "endPanelCloseAD", nullptr);
        first(hub->endPanelAD, "endPanelAD", &AccountData::receiveCallBackIs_EndPanel);
        first(hub->hallAD, "hallAD", &AccountData::receiveCallBackIs_HallPanel);
        first(hub->addGoldAdvertiseEndAD, "addGoldAdvertiseEndAD", &AccountData::receiveCallBackIsAddGold_HallPanel);
        first(hub->addDialmondAdvertiseEndAD, "addDialmondAdvertiseEndAD", &AccountData::receiveCallBackIsAddDialmond_HallPanel);
        first(hub->getCarIconsSkinPanelEndAD, "getCarIconsSkinPanelEndAD", &AccountData::getCarIconsSkinPanelEndADCallBack);
        // This name differs from its grant event only by the final "Is", and the flag is spelled
        // like the grant event. Keep the three apart when editing.
        first(hub->hallPanelRewardADCallBackIs, "hallPanelRewardADCallBackIs", &AccountData::hallPanelRewardADCallBack);
        // The grant: its flag is already cleared and the interstitial count reset when it runs.
        auto second = [this](auto& event, const char* name, bool* flag) {
            event.Add(owner_, [this, name, flag] {
                // A broken rule is added to the recorded name, so an ordinary list comparison
                // fails: "hallADCallBack flag still set" does not equal "hallADCallBack". The flag
                // is always read here, so it must not be null.
                events.push_back(std::string(name) + (*flag ? " flag still set" : "") +
                                 (AccountData::gameTimes_InsertAD != 0 ? " count not reset" : ""));
            });
        };
        second(hub->strongPanelEndAD, "strongPanelEndAD", &AccountData::receiveCallBackIs_StrongPanel);
        second(hub->endPanelADCallBack, "endPanelADCallBack", &AccountData::receiveCallBackIs_EndPanel);
        second(hub->hallADCallBack, "hallADCallBack", &AccountData::receiveCallBackIs_HallPanel);
        second(hub->addGoldAdvertiseHallADCallBack, "addGoldAdvertiseHallADCallBack", &AccountData::receiveCallBackIsAddGold_HallPanel);
        second(hub->addDialmondAdvertiseHallADCallBack, "addDialmondAdvertiseHallADCallBack",
               &AccountData::receiveCallBackIsAddDialmond_HallPanel);
        second(hub->getCarIconsSkinPanelEndADCallBack, "getCarIconsSkinPanelEndADCallBack",
               &AccountData::getCarIconsSkinPanelEndADCallBack);
        second(hub->hallPanelRewardADCallBack, "hallPanelRewardADCallBack", &AccountData::hallPanelRewardADCallBack);
    }

    engine::GameObject* owner_ = nullptr;
};
