#pragma once
// The treasure-box draw screen ("BoxChouJiang"). Opening it decides and saves the whole draw at
// once (BoxDraw); the screen then plays the box's opening in the lobby's model area and shows the
// rewards one after another, 1.5 s apart, ending with the car or skin won and the collect button.
// Where there is no model area (the result screen) it shows everything at once.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/panels/BaseUI.h"
#include "garage/BoxDraw.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BoxChouJiangPanel : public FrameWork::BaseUI {
public:
    // Bound by the template.
    engine::Ref<engine::GameObject> lightBg;
    engine::Ref<engine::Text> titleTxt, titleTxt_1, titleTxt_2, carNameTxt;
    std::vector<engine::Ref<engine::GameObject>> allShowIcons;  // [0] money, [1] fragments, [2] second fragments
    std::vector<engine::Ref<engine::GameObject>> allTipKuang;
    engine::Ref<engine::Button> closeBtn, getBtn;
    engine::Ref<engine::GameObject> boxPicture;  // the box drawn flat where no model area exists

    // Found in the lobby scene.
    engine::Ref<engine::GameObject> modelGroup, boxCarCreatPoint, curCamera, boxAnimCreatPoint;
    engine::Ref<engine::GameObject> otherCarMode, otherCamera, carMode;
    engine::Ref<engine::GameObject> curCarMode;

    static constexpr float timeDis = 0.5f;
    static constexpr float scaleAnimTime = 1.0f;

    // The draw shown now (saved in the frame the panel opened).
    const BoxDraw::Result& result() const { return result_; }
    int getCarID = -1;
    // -1 none, 0 car won, 1 skin won; cleared once revealed.
    int carOrSkinType = -1;
    bool boxAnimIsPlaying = false;

    void CloseAllTipKuang();
    void NewCarOrNewSkin();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitPanel();
    void InitLanguage();
    bool PlayBaoXiangAnim();
    engine::Routine OpenBox();
    void ShowAll();
    void ShowMoney();
    void ShowPrize();
    void ShowDebris(int icon, int car, int amount);
    void AfterLastFragments();
    void OpenBoxSetting_HallPanel();
    void PopIn(engine::GameObject* icon);
    void MakePrizeModel(int car, int skin);

    BoxDraw::Result result_;
    int openPos = -1;
    engine::Ref<engine::GameObject> boxAnim_;
    engine::RoutineHandle routine_;
    bool started_ = false;
};
