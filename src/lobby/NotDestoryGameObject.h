#pragma once
// The lobby's persistent menu root ("Dialog/TipDialogRoot/Menu"), alive in every scene once the
// lobby was first reached: it loads the profile each time it becomes active (and finishes a
// match payment a crash cut short), ticks the box timers once a second, counts the play time of
// the free-gold award, shows the loading overlay, switches the hall lights, shows and hides the
// top bar and bottom tabs, and after a match starts the won box's arrival or the car offer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class NotDestoryGameObject : public engine::MonoBehaviour {
public:
    float currentTime = 0;
    engine::Ref<engine::GameObject> dialogRoot, tipDialogRoot, loadPanelAnim, hallAllLights;
    std::string menuPath = "Dialog/TipDialogRoot/Menu";
    engine::Ref<engine::GameObject> topIconParent, downBtnParent;
    engine::Ref<engine::GameObject> endGetBoxAnim, canvas_EndGetBoxAnim;

    static constexpr float kPlayTimeTarget = 600;  // the free-gold award's play time

    void LoadPanelAnim();
    void SettingHallLightState(bool lightState);
    void SettingMenuState(bool menuState1, bool menuState2);
    void EndGetBoxAnim();
    void OpenWatchADGetCarOrSkinPanel();
    void UpdateBoxTimerTxt_MainPanel();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    // Shows the won box's flight; false while the hall that carries it is not built yet.
    bool StartBoxFlight();
    // The loading overlay closes within the call leaving the result screen, before the lobby
    // scene exists: the flight then starts as soon as the hall is there.
    bool boxFlightPending_ = false;
};
