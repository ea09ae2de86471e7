#pragma once
// The hall: the lobby's main screen in the scene "GameMain". It shows the current car as a model
// with its division, the chosen map and the four box slots, owns Play and the whole match start
// (per-match reset, loading overlay, map choice, scene load, car names), and asks for an
// interstitial every 100 s while it is shown. Other screens reach it only through the event hub.
//
// The scene builds the hall anew on every return to the lobby, so its first-start rules run
// again each time.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HallBoxManager;

class MainPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> bgBtn, startBtn, startBtnN, settingBtn;
    engine::Ref<engine::Text> curMapNameTxt;
    engine::Ref<engine::Image> mask;
    std::vector<engine::Ref<engine::GameObject>> allGameObjects;
    engine::Ref<engine::Button> yinDao_upLevelBtn, yinDao_mapBtn;
    engine::Ref<engine::GameObject> dWBgShadow, skinBg;
    engine::Ref<engine::Button> signinBtn;
    std::vector<engine::Ref<engine::GameObject>> signinEffAnim;
    engine::Ref<engine::GameObject> allBoxsParent;
    engine::Ref<engine::GameObject> carDwParent;
    std::vector<std::shared_ptr<engine::Material>> allCarMaterials;  // car * 5 + skin
    std::string hallCarModePath = "Prefabs/HallPanel/";
    engine::Ref<engine::GameObject> carMode;
    engine::Ref<engine::GameObject> hallCamera;
    engine::Ref<engine::Text> boxTimerTxt;
    engine::Quaternion originRotation = engine::Quaternion::identity();
    engine::Vector3 originPos;
    std::string xinShouYinDaoPath = "Dialog/TipDialogRoot/XinShouYinDao/";
    engine::Ref<engine::Image> curCarDwIcon, curCarDwExp;
    engine::Ref<engine::Text> curCarDwExpTxt, dWText;

    // ---- event handlers
    void RefreshMain();
    void BackMain();
    void StartGoToMainGameScene();
    void SettingHallCarModeState(bool carState, float carDepth, float carScale, float posY, bool diZuoState);
    void UpdateCarMode(const std::string& carName, bool carState);
    void UpdateMapName(int index);
    void OpenSkinPanel();
    void SigninTipEffectAnim(bool openIs);
    void SettingXinShouYinDaoState();
    void UpdateBoxState();
    void ShowGetBox(int boxPos, bool boxState);
    void UpdateBoxTimerTxt();
    void UpdateBoxTimerShowTxt(engine::Text* text);
    void InitBox();
    // "MM:SS" of the shared countdown, or the open word at 0:00.
    static std::string CountdownText();

    void OpenOtherUi(const std::string& name);
    void UpdateCarDwInfo();

    // ---- match start rules
    // The map to load: the stored index when it names a map (1..3), else a random one of them.
    static int MapNumberFor(int curMapIndex);
    // A computer car's display name in that language (0 Chinese, else English), drawn from the name table.
    static std::string RandomPlayerName(int language);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Seconds between two interstitials while the hall is shown.
    static constexpr float kInterstitialWait = 100.0f;

private:
    HallBoxManager* Slot(int i) const;
    void Play();
    engine::Routine InterstitialLoop();
    void Subscribe();
    void BindButtons();
    static bool OpenPanel(const std::string& name, bool closeOtherIs);
    void ShowInterstitial();
};
