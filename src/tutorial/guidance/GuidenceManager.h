#pragma once
// The guidance level's director: finds the level's islands, cars and bubble, builds its interface
// pieces on the dialog layer, runs the welcome bubbles, then drives the four steps; it owns the
// speech bubble (a pausing one that waits for a tap, a passing one that goes by itself), the goal
// line, the sinking-island warning and countdown, the car's respawn and the level's exit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "tutorial/guidance/GuidenceDefine.h"

namespace engine { class Template; class Text; }
class AttackEnemyGuidance;
class LeaveDangerGuidance;
class EatFoodGuidance;
class UseSkillGuidance;
class PlayerGG;

class GuidenceManager : public engine::Behaviour {
public:
    GuidenceManager();
    ~GuidenceManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SwitchState(GuidenceState type);
    void ShowDialogText(const std::string& content, float showTime, float delayTime, std::function<void()> action = nullptr);
    void ShowDialogTextNotPause(const std::string& content, float showTime, float delayTime, std::function<void()> action = nullptr);
    void ShowPassText(const std::string& content);
    void CloseAllDialog();
    void HideDialogText();
    void SkipDialog();
    void ShowLark();
    void HideLark();
    void ShowTime(int time);
    void HideTime();
    void ResetPlayerPos(engine::Vector3 pos);
    void ExitGuidence();
    void SkinGuidence();
    static const engine::Template* GetUIPrefab(const std::string& name);
    static const engine::Template* GetPrefab(const std::string& path);

    // An island's ground pieces (its "Objs") carry cars, or let them fall.
    static void SetPiecesSolid(engine::GameObject* island, bool solid);
    PlayerGG* Player() const;
    // Hides a car, drops its motion and puts it at pos, unturned.
    static void PlaceCar(engine::GameObject* car, engine::Vector3 pos);

    static bool IsPlayGuidence() { return isPlayGuidence; }
    bool IsPassStep() const { return isPassStep; }
    bool IsShowDialog() const { return isShowDialog; }
    static GuidenceManager* Instance();

    std::unique_ptr<AttackEnemyGuidance> AttackEnemy;
    std::unique_ptr<LeaveDangerGuidance> LeaveDanger;
    std::unique_ptr<EatFoodGuidance> EatFood;
    std::unique_ptr<UseSkillGuidance> UseSkill;

    engine::Ref<engine::GameObject> PlayerGO, PlayerStarGroup, BridgeGo, Xing1, Xing2, Enemey2_Xing;
    const engine::Template* SkillPrefab = nullptr;
    engine::Ref<engine::GameObject> Racetrack0, Racetrack1, Racetrack2;
    engine::Ref<engine::GameObject> EnemyGO_1, EnemyGO_2, EnemyGO_3;
    engine::Ref<engine::GameObject> Dialog, normalUI, tipsUI, tempCamera, MainLoop;
    engine::Ref<engine::GameObject> JoyTipUI, JoyControl, passTipTextGo, TimeGo, LarkGo, FullScreenDialogPrefab;
    engine::Ref<engine::GameObject> DialogGo;

    bool isShowDialog = false;
    std::string isShowString;
    std::function<void()> currentAction;
    engine::TweenHandle t1, t2, t3, d1, d2, d3;
    bool isPassStep = true;
    static inline bool isPlayGuidence = false;
    static constexpr const char* ResPath = "Prefabs/UIPrefabs/Guidence";
    std::vector<engine::Ref<engine::GameObject>> barrierList;

private:
    struct Bubble {
        std::string content;
        float showTime = 0, delayTime = 0;
        std::function<void()> action;
    };
    void FindLevelObjects();
    void BuildInterface();
    void StopBubbleTweens();
    // Shows the bubble's card shut, its text empty; the card opens after delayTime.
    engine::Text* OpenCard(float delayTime, engine::TweenHandle& grow);
    void ShowPassing(Bubble b);
    bool TappedThisFrame() const;

    engine::TweenHandle larkTween_;
    // A passing bubble asked for while a pausing one is open waits for it to be tapped away.
    std::unique_ptr<Bubble> waiting_;
    bool started_ = false;
    bool leaving_ = false;
};
