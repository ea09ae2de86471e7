/*
 * Update polls reachability and adds up frame time while there is no network; a reachable state
 * sets the total back to zero. Past the threshold it latches isShowBox, which stops the polling,
 * and activates root. The close handler then asks the world to quit.
 */
#include "framework/panels/NetworkTipsPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Network.h"

namespace FrameWork {

void NetworkTipsPanel::Awake() {
    BindMethod("OnClickCloseBtn", [this] { OnClickCloseBtn(); });
}

void NetworkTipsPanel::Update() {
    if (isShowBox) return;  // the watch is over for the life of this behaviour
    switch (engine::Network::Reachability()) {
        case engine::NetworkReachability::NotReachable:
            // Once per stretch, not once per frame.
            if (!counting_) engine::Log::Debug("当前网络不可用");
            counting_ = true;
            noNetWorkTime += engine::Time::deltaTime();
            break;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            // Stretches do not add up: six seconds offline, one frame online and six more offline
            // leave the total near six.
            noNetWorkTime = 0;
            counting_ = false;
            return;
    }
    if (noNetWorkTime > kShowAfterSeconds) {
        // Set before root is looked at, so a missing box is warned about once and not in each
        // later frame.
        isShowBox = true;
        if (root) root->SetActive(true);
        else engine::Log::Warn("NetworkTipsPanel: no notice box to show");
    }
}

void NetworkTipsPanel::OnClickCloseBtn() {
    engine::Log::Info("NetworkTipsPanel: quit");
    engine::World::Current().RequestQuit();
}

std::string NetworkTipsPanel::Describe() const {
    return engine::Log::Join("NetworkTipsPanel shown=", isShowBox ? 1 : 0, " noNetWorkTime=", noNetWorkTime);
}

}  // namespace FrameWork
