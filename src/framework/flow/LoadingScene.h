#pragma once
// The first scene's loading screen: a bar that fills over loadingTime, a "LOADING" text whose
// dots step, a tip that changes every 3 seconds; at the end it reports to analytics and loads
// "Login" directly.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"

class LoadingScene : public engine::Component {
public:
    LoadingScene();

    // Widgets of the scene: setters that show a text or a fill amount.
    std::function<void(const std::string&)> loadingText;
    float loadingTime = 8;
    float changeTextTime = 0.3f;
    std::function<void(float)> progressbar;
    std::function<void(const std::string&)> tipsText;

    void Start() override;
    void Update() override;

    float countDown() const { return countDown_; }
    int curTextIdx() const { return curTextIdx_; }

    static const std::array<std::string, 6>& Tips();

private:
    void ChangeLoadingText();
    void RefreshTips();
    void EnterMainScene();
    void OnLoginEvent();

    float countDown_ = -1;
    std::array<std::string, 4> loadingTextList{"LOADING", "LOADING .", "LOADING ..", "LOADING ..."};
    int curTextIdx_ = 0;
};
