/*
 * Runs the loading screen on a timer, not on measured loading work: Update adds frame time to
 * countDown_ and fills the bar until loadingTime is passed, then requests the Login scene. Two
 * named calls re-arm themselves to step the dots and change the tip. countDown_ doubles as the
 * state, being negative before Start and after the end.
 */
#include "framework/flow/LoadingScene.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/AllSdkManager.h"

const std::array<std::string, 6>& LoadingScene::Tips() {
    static const std::array<std::string, 6> tips{
        "After passing the game, watching the video can earn a star reward!",
        "Get a maximum of 180 stars per day",
        "Don't be stingy with the use of props!",
        "Strengthening the vehicle is a good choice",
        "Missiles are really useful!",
        "Only the top ten have a chance to win stars",
    };
    return tips;
}

LoadingScene::LoadingScene() {
    BindMethod("ChangeLoadingText", [this] { ChangeLoadingText(); });
    BindMethod("RefreshTips", [this] { RefreshTips(); });
}

void LoadingScene::Start() {
    countDown_ = 0;
    Invoke("ChangeLoadingText", changeTextTime);
    Invoke("RefreshTips", 0.01f);
}

void LoadingScene::ChangeLoadingText() {
    // Cycles through 0 to 3; after index 3, (3 + 1) % 4 returns to plain LOADING.
    curTextIdx_ = (curTextIdx_ + 1) % 4;
    if (loadingText) loadingText(loadingTextList[size_t(curTextIdx_)]);
    Invoke("ChangeLoadingText", changeTextTime);
}

void LoadingScene::RefreshTips() {
    Invoke("RefreshTips", 3.0f);
    int i = engine::Random::Range(0, int(Tips().size()));
    if (tipsText) tipsText(Tips()[size_t(i)]);
}

void LoadingScene::Update() {
    if (countDown_ < 0) return;
    countDown_ += engine::Time::deltaTime();
    if (!(countDown_ > loadingTime)) {
        // With loadingTime 8, 2 seconds gives 0.25; a zero time shows a full bar instead of
        // dividing by it.
        if (progressbar) progressbar(loadingTime > 0 ? countDown_ / loadingTime : 1.0f);
        return;
    }
    // Set before leaving, so later frames return early and Update requests the scene once.
    countDown_ = -1;
    if (progressbar) progressbar(1.0f);
    EnterMainScene();
}

void LoadingScene::EnterMainScene() {
    if (AllSdkManager::Ins) {
        AllSdkManager::Ins->SendEvent2Sdk(AllSdkManager::kFinishLoadingToken, "FinishLoading");
        AllSdkManager::Ins->CancleLoadingAppOpenAD();
    }
    // Bypasses the scene switcher: its current name stays empty and the pools are kept.
    engine::World::Current().scenes().LoadScene("Login");
}

void LoadingScene::OnLoginEvent() {
    if (countDown_ == -1) EnterMainScene();
}
