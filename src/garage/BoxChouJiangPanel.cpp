/*
 * Opens a prize box and reveals what it held step by step. OnEnable draws the result once into
 * result_; after that OpenBox plays the box animation and shows money, first fragments, second
 * fragments and finally a new car or skin, while ShowAll does it in one go when the animation
 * cannot run. carOrSkinType tracks the pending prize reveal: 0 is a car, -1 means nothing is left
 * to reveal. The hall's car and camera are hidden meanwhile, and OnDisable brings them back, stops
 * pending steps and puts a newly won car in use.
 */
#include "garage/BoxChouJiangPanel.h"

#include "data/profile/AccountData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "framework/HallCar.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "garage/CarStore.h"
#include "garage/GarageModelArea.h"
#include "garage/GarageModels.h"
#include "garage/GarageUi.h"
#include "data/tables/GameTipInfo.h"

using engine::GameObject;
using engine::Vector3;

namespace {

using FrameWork::Hub;

std::string Text(const std::string& id) { return AccountData::FromLanguageSettingTxt(id); }


void Show(const engine::Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Depends on otherBoxGet, so OnDisable has to call it before that field is reset to None.
int MenuMode() { return AccountData::otherBoxGet == OtherBoxGet::None ? 1 : 0; }

}  // namespace

void BoxChouJiangPanel::Start() {
    started_ = true;
    if (getBtn) getBtn->onClick.AddListener(this, [this] { Close(); SoundMgr::Instance()->PlaySoundEffect("click"); });
    if (closeBtn) closeBtn->onClick.AddListener(this, [this] { CloseAllTipKuang(); });
    for (size_t i = 0; i < allShowIcons.size(); ++i) {
        GameObject* icon = allShowIcons[i].get();
        if (!icon) continue;
        auto* b = icon->GetComponent<engine::Button>();
        if (!b) continue;
        // Icon i opens the tip with the same index, after the others are closed; an icon without a
        // tip of its own just closes them.
        b->onClick.AddListener(this, [this, i] {
            CloseAllTipKuang();
            if (i < allTipKuang.size()) Show(allTipKuang[i], true);
        });
    }
}

void BoxChouJiangPanel::OnEnable() {
    // Everything the box holds is in the profile from this frame on; what follows only shows it.
    result_ = BoxDraw::Open();
    // Kept until OnDisable, where the won car may replace the current one; -1 means no car was
    // won.
    getCarID = result_.prize == BoxDraw::Prize::Car ? result_.prizeCar : -1;
    carOrSkinType = int(result_.prize);
    engine::Log::Debug("宝箱抽奖：类型 ", result_.boxType, (result_.firstBox ? " 首个宝箱" : ""));

    // The hall car is held by reference here because OnDisable has to show this same object again,
    // before any change of car.
    carMode = GameObject::Find("HallCar_" + std::to_string(AccountData::playerCurCarIndex));
    Show(carMode, false);
    Hub()->settingMenuState.Invoke(false, false);
    boxAnimIsPlaying = false;
    // Copied because the reveal steps read it repeatedly; a value of 0 makes them hide the hall's
    // car and camera.
    openPos = AccountData::boxOpenPos;
    InitPanel();
    InitLanguage();
    if (!PlayBaoXiangAnim()) ShowAll();
}

// Clears what an earlier opening may have left visible before the new result is shown. The model
// area and its points are looked up when the reference is empty, so later openings reuse them.
void BoxChouJiangPanel::InitPanel() {
    for (auto* g : {getBtn ? getBtn->gameObject() : nullptr, closeBtn ? closeBtn->gameObject() : nullptr, lightBg.get(),
                    titleTxt ? titleTxt->gameObject() : nullptr, carNameTxt ? carNameTxt->gameObject() : nullptr,
                    titleTxt_1 ? titleTxt_1->gameObject() : nullptr, titleTxt_2 ? titleTxt_2->gameObject() : nullptr})
        if (g) g->SetActive(false);
    for (auto& icon : allShowIcons) Show(icon, false);
    CloseAllTipKuang();
    if (!modelGroup) modelGroup = GarageModelArea::Prepare();
    if (modelGroup) {
        if (!boxCarCreatPoint) boxCarCreatPoint = modelGroup->FindChild("BoxCarCreatPoint");
        if (!curCamera) curCamera = modelGroup->FindChild("BoxModelCamera");
        if (!boxAnimCreatPoint) boxAnimCreatPoint = modelGroup->FindChild("boxAnimCreatPoint");
    }
    Show(boxPicture, false);
}

void BoxChouJiangPanel::InitLanguage() {
    if (getBtn)
        if (GameObject* t = getBtn->gameObject()->FindChild("Text"))
            if (auto* text = t->GetComponent<engine::Text>()) text->SetText(Text("common_04"));
    if (titleTxt_1) titleTxt_1->SetText(Text(titleTxt_1->gameObject()->name()));
    if (titleTxt_2) titleTxt_2->SetText(Text(titleTxt_2->gameObject()->name()));
}

// Returns false when a point, the template or the animator is absent, and OnEnable then falls back
// to ShowAll. boxAnimIsPlaying is set after those checks, so a failed attempt does not count as a
// running one.
bool BoxChouJiangPanel::PlayBaoXiangAnim() {
    if (boxAnimIsPlaying) return true;
    if (!boxCarCreatPoint || !boxAnimCreatPoint) return false;
    // Types 0 to 2 have their own animation and any other type shares number 3: type 1 loads
    // boxXiangAnim_1, type 7 loads boxXiangAnim_3.
    int k = result_.boxType >= 0 && result_.boxType <= 2 ? result_.boxType : 3;
    const engine::Template* t = engine::LoadTemplate(std::string(GarageModels::kBoxModelPath) + "boxXiangAnim_" + std::to_string(k));
    if (!t) return false;
    GameObject* anim = engine::Instantiate(t, boxCarCreatPoint->parent());
    anim->transform()->SetPosition(boxAnimCreatPoint->transform()->position());
    auto* animator = anim->GetComponentInChildren<engine::Animator>();
    if (!animator) {
        // A box that cannot play its opening still hands out what it held.
        engine::Object::Destroy(anim);
        return false;
    }
    boxAnimIsPlaying = true;
    boxAnim_ = anim;
    Show(curCamera, true);
    routine_ = StartCoroutine(OpenBox());
    return true;
}

// Runs the reveal in time with the tweens: each pause is timeDis plus scaleAnimTime, so an icon
// has finished popping in before the next one starts. With timeDis 0.3 and scaleAnimTime 0.5 the
// first fragments come 0.8 s after the money. The prize is prepared early, but its model stays
// inactive until NewCarOrNewSkin.
engine::Routine BoxChouJiangPanel::OpenBox() {
    float wait = 0;
    // The wait is the length of the state now playing on layer 0; it stays 0 if the box object is
    // already gone.
    if (boxAnim_)
        if (auto* a = boxAnim_->GetComponentInChildren<engine::Animator>()) wait = a->GetCurrentAnimatorStateInfo(0).length;
    co_await engine::WaitForSeconds(wait);
    engine::Log::Debug("执行完动画后");
    if (boxAnim_) engine::Object::Destroy(boxAnim_.get());
    ShowMoney();
    ShowPrize();
    co_await engine::WaitForSeconds(timeDis + scaleAnimTime);
    ShowDebris(1, result_.debrisCar1, result_.debrisAmount1);
    if (!result_.HasSecond()) {
        AfterLastFragments();
        co_return;
    }
    co_await engine::WaitForSeconds(timeDis + scaleAnimTime);
    ShowDebris(2, result_.debrisCar2, result_.debrisAmount2);
    AfterLastFragments();
}

// Without a model area or a box that can open: every step at once, then the collect button.
void BoxChouJiangPanel::ShowAll() {
    Show(boxPicture, true);
    if (boxPicture)
        if (auto* img = boxPicture->GetComponent<engine::Image>())
            img->sprite = GarageUi::BoxSprite(result_.boxType >= 0 && result_.boxType <= 2 ? result_.boxType : 3);
    ShowMoney();
    ShowPrize();
    ShowDebris(1, result_.debrisCar1, result_.debrisAmount1);
    if (result_.HasSecond()) ShowDebris(2, result_.debrisCar2, result_.debrisAmount2);
    // The titles appear directly here, without the delayed reveal. Clearing carOrSkinType marks
    // the prize as shown, so NewCarOrNewSkin would return at once.
    if (carOrSkinType >= 0) {
        Show(titleTxt_2, true);
        Show(titleTxt, true);
        Show(carNameTxt, true);
        Show(lightBg, true);
        if (carOrSkinType == 0 && Hub()->skinTipAnim) Hub()->skinTipAnim.Invoke(false);
        carOrSkinType = -1;
    }
    Show(closeBtn, true);
    Show(getBtn, true);
}

// Grows the icon from nothing to 1.2 and settles it at 1, in scaleAnimTime overall: with 0.5 s,
// 0.3 s up and 0.2 s back. scaleAnimTime therefore has to be more than 0.2.
void BoxChouJiangPanel::PopIn(GameObject* icon) {
    if (!icon) return;
    icon->SetActive(true);
    engine::Transform* t = icon->transform();
    // A tween still running on this icon would fight the new one over the scale; the SetTarget
    // below is what lets a later Kill find this sequence.
    engine::Tween::Kill(t);
    Vector3 s = Vector3::one();
    t->SetLocalScale(Vector3::zero());
    engine::Tweens::Sequence()
        ->Append(engine::Tweens::DOScale(t, s + Vector3(0.2f, 0.2f, 0.2f), scaleAnimTime - 0.2f))
        ->Append(engine::Tweens::DOScale(t, s, 0.2f))
        ->SetTarget(t);
}

// Money uses icon and tip 0, while fragments use 1 and 2. The amount is already in the profile, so
// a missing icon costs the player nothing but the display.
void BoxChouJiangPanel::ShowMoney() {
    if (!result_.money) return;
    Show(titleTxt_1, true);
    Show(closeBtn, true);
    if (!allShowIcons.empty() && allShowIcons[0]) {
        GameObject* icon = allShowIcons[0].get();
        PopIn(icon);
        if (GameObject* i = icon->FindChild("Icon"))
            if (auto* img = i->GetComponent<engine::Image>()) img->sprite = result_.gold ? "UI/Icon/Coin" : "UI/Icon/Diamond";
        if (GameObject* n = icon->FindChild("NumTxt"))
            if (auto* text = n->GetComponent<engine::Text>()) text->SetText("x" + std::to_string(result_.moneyAmount));
    }
    if (!allTipKuang.empty() && allTipKuang[0])
        if (GameObject* t = allTipKuang[0]->FindChild("tipTxt"))
            if (auto* text = t->GetComponent<engine::Text>())
                text->SetText(GameTipInfo::Lines(result_.gold ? Text("tooltip_01")
                                                               : GameTipInfo::InLanguage(AccountData::language, GameTipInfo::hall_tipMsg1_5,
                                                                                         GameTipInfo::hall_tipMsgE1_5)));
    // Repeated in the later steps on purpose of order: OpenBoxSetting_HallPanel looks up what it
    // does not have yet and hides it again, so calling it more than once does no harm.
    if (openPos == 0) OpenBoxSetting_HallPanel();
}

// Replaces the previous prize model, so at most one is held. When no model can be made curCarMode
// stays null, and the reveal goes on without it.
void BoxChouJiangPanel::MakePrizeModel(int car, int skin) {
    if (curCarMode) engine::Object::Destroy(curCarMode.get());
    curCarMode = nullptr;
    GameObject* model = GarageModels::PrizeAt(boxCarCreatPoint.get(), car, skin);
    if (!model) return;
    model->SetActive(false);  // until the reveal
    curCarMode = model;
}

// Prepares the prize without revealing it: texts are set while their objects remain hidden, and
// the camera goes off until NewCarOrNewSkin turns it on. The unLockCar event, however, fires
// already at this point.
void BoxChouJiangPanel::ShowPrize() {
    if (result_.prize == BoxDraw::Prize::None) return;
    Show(closeBtn, false);
    Show(lightBg, false);
    bool car = result_.prize == BoxDraw::Prize::Car;
    int c = result_.prizeCar;
    MakePrizeModel(c, car ? 0 : result_.prizeSkin);
    if (titleTxt) titleTxt->SetText(Text(car ? "box_11" : "box_12"));
    if (carNameTxt) carNameTxt->SetText(CarStore::DisplayName(c));
    if (titleTxt_2)
        titleTxt_2->SetText(Text("box_02") + "<color=\"#F9D255\">" + Text(car ? "box_13" : "box_14") + "（" + CarStore::DisplayName(c) + "）</color>");
    if (car && Hub()->unLockCar) Hub()->unLockCar.Invoke();
    Show(curCamera, false);
    if (openPos == 0) OpenBoxSetting_HallPanel();
}

// iconIndex picks both the icon and its tip, so the two lists have to keep the same order. An
// index beyond either list skips that part.
void BoxChouJiangPanel::ShowDebris(int iconIndex, int car, int amount) {
    Show(titleTxt_1, true);
    Show(closeBtn, true);
    if (iconIndex < int(allShowIcons.size()) && allShowIcons[size_t(iconIndex)]) {
        GameObject* icon = allShowIcons[size_t(iconIndex)].get();
        PopIn(icon);
        if (GameObject* i = icon->FindChild("Icon"))
            if (auto* img = i->GetComponent<engine::Image>()) img->sprite = GarageUi::DebrisSprite(car);
        if (GameObject* n = icon->FindChild("NumTxt"))
            if (auto* text = n->GetComponent<engine::Text>()) text->SetText("x" + std::to_string(amount));
    }
    if (!AccountData::getNewCarIs && Hub()->skinTipAnim) Hub()->skinTipAnim.Invoke(false);
    if (iconIndex < int(allTipKuang.size()) && allTipKuang[size_t(iconIndex)])
        if (GameObject* t = allTipKuang[size_t(iconIndex)]->FindChild("tipTxt"))
            if (auto* text = t->GetComponent<engine::Text>()) text->SetText(GameTipInfo::Lines(
                    GameTipInfo::InLanguage(AccountData::language, GameTipInfo::carDebris_tipMsg0_0, GameTipInfo::carDebris_tipMsgE0_0)));
    if (openPos == 0) OpenBoxSetting_HallPanel();
}

// Decides when the collect button may appear: at once if no prize is pending, otherwise at the end
// of the prize reveal that starts after timeDis.
void BoxChouJiangPanel::AfterLastFragments() {
    if (!result_.HasSecond()) engine::Log::Debug("不能获得另一种碎片");
    if (carOrSkinType == -1) Show(getBtn, true);
    else Invoke("NewCarOrNewSkin", timeDis, [this] { NewCarOrNewSkin(); });
}

void BoxChouJiangPanel::NewCarOrNewSkin() {
    if (carOrSkinType == -1) return;
    bool car = carOrSkinType == 0;
    // Cleared before anything is shown, so a second call does nothing; the car flag above keeps
    // the value for the end.
    carOrSkinType = -1;
    Show(titleTxt_2, true);
    Show(closeBtn, true);
    Show(lightBg, true);
    Show(titleTxt, true);
    Show(carNameTxt, true);
    if (curCarMode) {
        curCarMode->SetActive(true);
        engine::Transform* t = curCarMode->transform();
        // The model's own scale is remembered and restored by the tween, so prizes of different
        // sizes end at their proper size.
        Vector3 s = t->localScale();
        t->SetLocalScale(Vector3::zero());
        // The callback holds a reference to the button instead of the panel and checks it, since
        // the button may be gone when the tween ends.
        engine::Ref<engine::Button> get = getBtn;
        engine::Tweens::DOScale(t, s, scaleAnimTime)->OnComplete([get] {
            if (get) get->gameObject()->SetActive(true);
        });
    } else {
        // With no model there is no tween to wait for, so the button has to appear here or the
        // prize could not be collected.
        Show(getBtn, true);
    }
    if (lightBg) {
        engine::Transform* t = lightBg->transform();
        Vector3 s = t->localScale();
        t->SetLocalScale(Vector3::zero());
        engine::Tweens::DOScale(t, s, scaleAnimTime);
    }
    Show(curCamera, true);
    if (car && Hub()->skinTipAnim) Hub()->skinTipAnim.Invoke(false);
}

// Hides the hall's car and camera in the model area and keeps both references, which OnDisable
// needs to show them again. Without a model area it does nothing.
void BoxChouJiangPanel::OpenBoxSetting_HallPanel() {
    if (!modelGroup) modelGroup = GarageModelArea::Find();
    if (!modelGroup) return;
    if (!otherCarMode) otherCarMode = modelGroup->FindChild("HallCar_" + std::to_string(AccountData::playerCurCarIndex));
    if (!otherCamera) otherCamera = modelGroup->FindChild("HallModelCamera");
    Show(otherCarMode, false);
    Show(otherCamera, false);
}

void BoxChouJiangPanel::CloseAllTipKuang() {
    for (auto& t : allTipKuang) Show(t, false);
}

// Undoes what the opening changed and may run in the middle of the reveal. Nothing is lost then,
// because the contents were stored when the box was drawn.
void BoxChouJiangPanel::OnDisable() {
    Show(otherCamera, true);
    Show(otherCarMode, true);
    otherCamera = nullptr;
    otherCarMode = nullptr;
    if (curCarMode) engine::Object::Destroy(curCarMode.get());
    curCarMode = nullptr;
    if (boxAnim_) engine::Object::Destroy(boxAnim_.get());
    boxAnim_ = nullptr;
    Show(curCamera, false);
    AccountData::boxOpenPos = -1;
    AccountData::curOpenBoxType = 0;
    // Read now, since otherBoxGet is reset a few lines below and the menu event still needs the
    // old answer.
    int menu = MenuMode();
    Hub()->hallCarBtnState.Invoke(true);
    Hub()->hallXinShouYinDaoManager.Invoke();
    Hub()->settingMenuState.Invoke(true, menu != 0);
    AccountData::otherBoxGet = OtherBoxGet::None;
    Show(carMode, true);
    if (getCarID >= 0) {
        engine::Log::Debug("新车ID：", getCarID);
        // A won car is put in use if it is not already the current one and getNewCarIs is set. The
        // material index goes back to 0, as the old car's choice does not carry over.
        if (getCarID != AccountData::playerCurCarIndex && AccountData::getNewCarIs) {
            std::string name = "Car_" + std::to_string(getCarID);
            AccountData::curLookupCarName = name;
            AccountData::ChangeCurPlayerCarID(getCarID);
            AccountData::ChangeCurCarMaterialIndex(0);
            Hub()->updateHallCarMode.Invoke(name, false);
            ShowHallCar(true);
            engine::Log::Debug("更换新车");
        }
        getCarID = -1;
    }
    CloseAllTipKuang();
    // Ends an OpenBox still waiting between steps and a prize reveal still pending; the name must
    // match the one given to Invoke in AfterLastFragments. Otherwise they could act on a closed
    // panel.
    StopAllCoroutines();
    CancelInvoke("NewCarOrNewSkin");
    carOrSkinType = -1;
}
