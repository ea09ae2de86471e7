/*
 * Runs the garage's car list: it moves the cells of owned cars into the upper area, fills in each
 * car's level, fragments and division, and opens the car screen on a tap. OnEnable and the hub's
 * unLockCar event both lead to UpdateCar, which picks a state for each cell; the SettingCarState
 * methods lay a CellLook over the cell and then fill in its content, and SetReady starts or stops
 * the upgrade glow. A cell's object name is also its PlayerPrefs key and the source of its car
 * number, so renaming a cell changes which car it stands for.
 */
#include "garage/GaragePanelNew.h"

#include <algorithm>
#include <cmath>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/screen/ScreenBuild.h"
#include "framework/HallCar.h"
#include "base/DelegateMgr.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/panels/UIMgr.h"
#include "garage/CarStore.h"
#include "garage/GarageUi.h"

using engine::GameObject;
using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

using FrameWork::Hub;
void Click() { SoundMgr::Instance()->PlaySoundEffect("click"); }

void Active(GameObject* cell, const char* path, bool on) { ScreenBuild::SetActive(cell, path, on); }
engine::Image* Img(GameObject* cell, const char* path) { return ScreenBuild::ImageOf(cell, path); }
engine::Text* Txt(GameObject* cell, const char* path) { return ScreenBuild::TextOf(cell, path); }

// What a cell shows in each of its states; -1 leaves a part as it is.
struct CellLook {
    int glow, level, moneyIcon, expTxt, goldTxt, expIcon, mask, lock;
    engine::TextAnchor name;
};
constexpr CellLook kWaitUnLock{0, 0, 1, 0, 1, 0, 1, 1, engine::TextAnchor::MiddleCenter};
// The glow is left alone here because SetReady, reached through FillCarData, decides it for an
// owned car.
constexpr CellLook kUnLock{-1, 1, 0, 1, 0, 1, 0, 0, engine::TextAnchor::MiddleLeft};
constexpr CellLook kNotLvevel{1, 1, 0, 1, 0, 1, 0, 0, engine::TextAnchor::MiddleLeft};
constexpr CellLook kNotHave{0, 0, 0, 1, 0, 0, 1, 0, engine::TextAnchor::MiddleCenter};

void Apply(GameObject* cell, const CellLook& l) {
    auto set = [cell](const char* path, int on) {
        if (on >= 0) Active(cell, path, on != 0);
    };
    set("LightBg", l.glow);
    set("car", 1);
    set("grid/levelTxt", l.level);
    set("expBgKuang", 1);
    set("expBgKuang/exp", 1);
    set("expBgKuang/moneyIcon", l.moneyIcon);
    set("expBgKuang/expTxt", l.expTxt);
    set("expBgKuang/goldTxt", l.goldTxt);
    set("expIcon", l.expIcon);
    set("mask", l.mask);
    set("lockIcon", l.lock);
    // The name is centred where the level text is hidden and left-aligned where the two share the
    // row.
    if (auto* t = Txt(cell, "grid/nameTxt")) t->alignment = l.name;
}



// Opens the car screen for AccountData::curLookupCarName: through the hall, which shows the
// screen's background with it, or directly where no hall is listening.
void OpenCarScreen() {
    if (Hub()->openSkinPanel) Hub()->openSkinPanel.Invoke();
    else UIMgr::Instance()->OpenUI("SkinPanel", false, true);
}

}  // namespace

void GaragePanelNew::Start() {
    // The same limit of ten as in UpdateCar: cells past it are placeholders and get no click.
    for (size_t i = 0; i < carBtns.size() && i < 10; ++i)
        if (carBtns[i]) {
            std::string name = carBtns[i]->gameObject()->name();
            carBtns[i]->onClick.AddListener(this, [this, name] { OnCell(name); });
        }
    if (yinDaoBtn_Car1) yinDaoBtn_Car1->onClick.AddListener(this, [this] { OnGuide(); });
    if (backBtn)
        backBtn->onClick.AddListener(this, [this] {
            UIMgr::Instance()->CloseUI(gameObject()->name());
            Click();
            ShowHallCar(true);
            // Back in the hall as its tab leaves it: the tab bar answers the next tap again.
            Hub()->settingMenuShadowState.Invoke(0);
            Hub()->hallCarBtnState.Invoke(true);
        });
    if (closeBtn)
        closeBtn->onClick.AddListener(this, [] {
            // Unlike backBtn, this one does not call CloseUI; it only raises the hub's event.
            Hub()->closeMenuAllTipKuang.Invoke();
            Click();
            ShowHallCar(true);
        });
    if (viewportBtn)
        viewportBtn->onClick.AddListener(this, [] {
            Hub()->closeMenuAllTipKuang.Invoke();
            Click();
        });
    // Lets a car unlocked after Start change its cell without the panel being opened again.
    Hub()->unLockCar.Add(this, [this] { UpdateCar(); });
}

void GaragePanelNew::OnEnable() {
    // Opening the list counts as having seen the new car, so the flag and the tip animation are
    // put out.
    AccountData::getNewCarIs = false;
    Hub()->skinTipAnim.Invoke(false);
    // Start adds the guide's click listener only if the button is set by then, whether beforehand
    // or by this lookup.
    if (!yinDaoBtn_Car1)
        if (GameObject* g = GameObject::Find(xinShouYinDaoPath + "GaragePanelNew/Car_1")) yinDaoBtn_Car1 = g->GetComponent<engine::Button>();
    if (firstInto) {
        // The line's resting height is read once, before UpdateCar can move it. Reading it again
        // later would add the last shift to the next one.
        firstInto = false;
        if (lineBg) lineInitPosY = RT(lineBg.get())->anchoredPosition().y;
    }
    UpdateCar();
    // The guide's overlay, the button's parent, shows only while the stored guide step is 1.
    if (yinDaoBtn_Car1)
        if (GameObject* p = yinDaoBtn_Car1->gameObject()->parent())
            p->SetActive(PlayerPrefs::GetInt(K::curYinDaoIndex, 0) == 1);
    ShowNewCarTip();
    InitLanguage();
}

void GaragePanelNew::OnCell(const std::string& name) {
    AccountData::curLookupCarName = name;
    OpenCarScreen();
}

void GaragePanelNew::OnGuide() {
    if (GameObject* p = yinDaoBtn_Car1->gameObject()->parent()) p->SetActive(false);
    ShowHallCar(false);
    AccountData::playerCurCarIndex = 0;  // in memory only: car 1's own skin is offered for use
    AccountData::curLookupCarName = yinDaoBtn_Car1->gameObject()->name();
    // The step goes from 1 to 2, so the next OnEnable keeps the overlay hidden.
    PlayerPrefs::SetInt(K::curYinDaoIndex, PlayerPrefs::GetInt(K::curYinDaoIndex, 0) + 1);
    OpenCarScreen();
}

void GaragePanelNew::UpdateCar() {
    for (size_t i = 0; i < carBtns.size(); ++i) {
        if (!carBtns[i]) continue;
        GameObject* cell = carBtns[i]->gameObject();
        const std::string& key = cell->name();
        // Test mode stores the ownership for the first ten cells, so it remains after the mode is
        // switched off.
        if (AccountData::currentTestIs && i <= 9) PlayerPrefs::SetInt(key, 1);
        bool owned = PlayerPrefs::GetInt(key, 0) != 0 || i == 0;
        // Cell 0 is owned whatever the store says; the key is written so that code reading the
        // store alone agrees.
        if (i == 0 && PlayerPrefs::GetInt(key, 0) == 0) PlayerPrefs::SetInt(key, 1);
        if (owned) {
            if (carItemParent_1) {
                cell->SetParent(carItemParent_1.get(), false);
                // Each owned cell goes to the end in turn, so after the loop they stand in carBtns
                // order even when a car in the middle was unlocked last.
                cell->SetSiblingIndex(carItemParent_1->childCount() - 1);
            }
            SettingCarState_UnLock(cell);
        } else if (i < 10) {
            SettingCarState_WaitUnLock(cell);
        } else {
            SettingCarState_NotHave(cell);
        }
    }
    // Has to wait until the loop is done, since it counts the cells now in the upper area.
    UpdateCarPosition();
}

void GaragePanelNew::UpdateCarPosition() {
    if (!carItemParent_1 || !lineBg || !carItemParent_2) return;
    int n = carItemParent_1->childCount();
    if (n < columItem) return;
    // Rounds up: if columItem were 3, 7 cells would give (7 + 2) / 3 = 3 rows, and the line would
    // sit 2 * disY_1 below its resting height. A single full row leaves it at rest.
    int rows = (n + columItem - 1) / columItem;
    auto* line = RT(lineBg.get());
    line->SetAnchoredPosition({line->anchoredPosition().x, lineInitPosY - disY_1 * float(rows - 1)});
    auto* lower = RT(carItemParent_2.get());
    // The lower area hangs from the line's new height, so the line must be placed first.
    lower->SetAnchoredPosition({lower->anchoredPosition().x, line->anchoredPosition().y - disY_2});
}

void GaragePanelNew::FillCarData(GameObject* cell, bool owned) {
    int car = 0;
    // A name without a number, or a car without a table row, leaves the cell's texts and pictures
    // as they were.
    if (!CarStore::ParseCarName(cell->name(), car) || !CarStore::Row(car)) return;
    int level = CarStore::Level(car), fragments = CarStore::Fragments(car);
    int top = CarStore::MaxLevel(car), k = CarStore::StepIndex(car, level);
    int need = CarStore::Row(car)->car_lv_exp[size_t(k)];
    // A step that needs nothing counts as full, which also avoids dividing by zero. 30 of 40
    // fragments give 0.75; 50 of 40 give 1.25, which still passes the test for ready.
    float fill = need > 0 ? float(fragments) / float(need) : 1.0f;
    if (auto* t = Txt(cell, "grid/nameTxt")) t->SetText(CarStore::DisplayName(car));
    if (auto* t = Txt(cell, "grid/levelTxt")) t->SetText("Lv " + std::to_string(std::min(level, top)));
    if (auto* img = Img(cell, "expBgKuang/exp")) img->SetFillAmount(fill);
    if (auto* t = Txt(cell, "expBgKuang/expTxt")) t->SetText(std::to_string(fragments) + "/" + std::to_string(need));
    if (auto* img = Img(cell, "car"))
        if (car < int(allCarSprites.size())) img->sprite = allCarSprites[size_t(car)];
    // A car not owned shows its progress but is never offered an upgrade, so price and purse are
    // not looked at.
    if (!owned) return;
    const auto* row = CarStore::Row(car);
    // Uses the same step as the fragments above, so both belong to one upgrade.
    int price = row->car_lv_money_number[size_t(k)];
    int purse = row->car_lv_money_type == 0 ? AccountData::gold : AccountData::diamondNum;
    // Ready only below the top level, as the car screen and the tab's dot already require.
    SetReady(cell, level < top && fill >= 1.0f && purse >= price);
}

// Switches a cell between idle and ready for an upgrade. glowing_ holds the names of cells whose
// tweens run, so a repeated call with the same state neither starts a second pair nor resets the
// first, while the sprites are set again each time.
void GaragePanelNew::SetReady(GameObject* cell, bool ready) {
    const std::string& name = cell->name();
    Active(cell, "LightBg", ready);
    if (auto* img = Img(cell, "expBgKuang/exp"))
        if (allExpSprites.size() > 1) img->sprite = allExpSprites[ready ? 1 : 0];
    engine::Image* icon = Img(cell, "expIcon");
    if (icon && allUpLevelIconSprites.size() > 1) icon->sprite = allUpLevelIconSprites[ready ? 1 : 0];
    // The icon's resting height is kept from the first call, before any bounce. Read later, it
    // could be caught halfway up and the icon would drift.
    auto height = std::find_if(iconHeights_.begin(), iconHeights_.end(), [&](auto& p) { return p.first == name; });
    if (icon && height == iconHeights_.end()) {
        iconHeights_.emplace_back(name, RT(icon->gameObject())->anchoredPosition().y);
        // Growing the list can invalidate iterators, so this one is taken afresh.
        height = iconHeights_.end() - 1;
    }
    bool playing = glowing_.count(name) != 0;
    if (ready && !playing) {
        glowing_.insert(name);
        if (engine::Image* glow = Img(cell, "LightBg")) {
            // The tween loops without end, so its callbacks hold a Ref and test it before touching
            // the image.
            engine::Ref<engine::Image> g(glow);
            engine::Tween::ToAlpha([g] { return g ? g->color : engine::Color::white(); },
                                   [g](engine::Color c) { if (g) g->color = c; }, 0.0f, 0.5f)
                ->SetLoops(-1, engine::LoopType::Yoyo)
                ->SetTarget(glow);
        }
        if (icon) {
            auto* rt = RT(icon->gameObject());
            // The bounce runs from the remembered height to 10 above it; SetTarget gives Kill
            // below the handle to find it by.
            float y = height->second;
            engine::Tween::ToAxis([rt] { return rt->anchoredPosition(); }, [rt](engine::Vector2 v) { rt->SetAnchoredPosition(v); },
                                  y + 10, 0.3f, 1)
                ->SetEase(engine::Ease::Linear)
                ->SetLoops(-1, engine::LoopType::Yoyo)
                ->SetTarget(rt);
        }
    } else if (!ready && playing) {
        glowing_.erase(name);
        if (engine::Image* glow = Img(cell, "LightBg")) {
            engine::Tween::Kill(glow);
            // Kill leaves the fade wherever it was, so full alpha is put back by hand, and further
            // down the icon's resting height too.
            glow->color = engine::Color(glow->color.r, glow->color.g, glow->color.b, 1);
        }
        if (icon) {
            auto* rt = RT(icon->gameObject());
            engine::Tween::Kill(rt);
            rt->SetAnchoredPosition({rt->anchoredPosition().x, height->second});
            engine::Log::Debug("动画暂停回调");
        }
    }
}

void GaragePanelNew::SettingCarState_WaitUnLock(GameObject* cell) {
    // Runs before the look is applied, so a cell that was ready loses its tweens and ready sprites
    // first.
    SetReady(cell, false);
    Apply(cell, kWaitUnLock);
    // SetReady swaps this sprite only when there are two or more; here a single one is enough.
    if (auto* img = Img(cell, "expBgKuang/exp"))
        if (!allExpSprites.empty()) img->sprite = allExpSprites[0];
    int car = 0;
    // The icon keeps its present sprite when the car's number, its row or a sprite for its money
    // type cannot be found.
    if (auto* img = Img(cell, "expBgKuang/moneyIcon"))
        if (CarStore::ParseCarName(cell->name(), car))
            if (const auto* row = CarStore::Row(car))
                if (row->car_lv_money_type >= 0 && row->car_lv_money_type < int(moneySprites.size()))
                    img->sprite = moneySprites[size_t(row->car_lv_money_type)];
    if (auto* t = Txt(cell, "expBgKuang/goldTxt")) t->SetText(AccountData::FromLanguageSettingTxt("carlist_03"));
    FillCarData(cell, false);
    UpdateCarDwInfo(cell);
}

void GaragePanelNew::SettingCarState_UnLock(GameObject* cell) {
    Apply(cell, kUnLock);
    FillCarData(cell, true);
    UpdateCarDwInfo(cell);
}

void GaragePanelNew::SettingCarState_NotLvevel(GameObject* cell) {
    Apply(cell, kNotLvevel);
    FillCarData(cell, false);
    UpdateCarDwInfo(cell);
}

// For a placeholder past the tenth cell: its name is not parsed and no progress is read, so the
// texts are fixed dots, the bar is empty and the division part is hidden.
void GaragePanelNew::SettingCarState_NotHave(GameObject* cell) {
    Apply(cell, kNotHave);
    if (auto* img = Img(cell, "car")) img->sprite = waitApperaCarSprite;
    if (auto* img = Img(cell, "expBgKuang/exp")) img->SetFillAmount(0);
    if (auto* t = Txt(cell, "expBgKuang/expTxt")) t->SetText(". . .   . . .");
    if (auto* t = Txt(cell, "grid/nameTxt")) t->SetText(". . .");
    Active(cell, "CarDwParent", false);
}

void GaragePanelNew::UpdateCarDwInfo(GameObject* cell) {
    int car = 0;
    if (!CarStore::ParseCarName(cell->name(), car)) return;
    GarageUi::FillDivision(cell, {"CarDwParent/DwIcon", "CarDwParent/FillBg/fillAmount", "CarDwParent/FillBg/expText", "CarDwParent/DwIcon/DwTxt"}, car);
}

void GaragePanelNew::ShowNewCarTip() {
    const auto& list = AccountData::getNewCarListIndex;
    for (size_t i = 0; i < carBtns.size(); ++i)
        if (carBtns[i]) Active(carBtns[i]->gameObject(), "newCarTip", std::find(list.begin(), list.end(), int(i)) != list.end());
    // Emptied only after the loop, because list refers to this same data. The tip therefore lasts
    // for one opening: at the next, an index not added again is hidden.
    AccountData::getNewCarListIndex = {};
}

void GaragePanelNew::InitLanguage() {
    // The titles' object names serve as their text ids.
    for (auto* t : {title_0.get(), title_1.get()})
        if (t) t->SetText(AccountData::FromLanguageSettingTxt(t->gameObject()->name()));
    for (size_t i = 0; i < carBtns.size(); ++i) {
        if (!carBtns[i]) continue;
        GameObject* cell = carBtns[i]->gameObject();
        // Here cell i is taken to be car i, while FillCarData reads the number from the cell's
        // name, so the order of carBtns must match the names.
        if (i < 10) {
            if (auto* t = Txt(cell, "grid/nameTxt")) t->SetText(CarStore::DisplayName(int(i)));
        } else if (auto* t = Txt(cell, "Text")) {
            t->SetText(AccountData::FromLanguageSettingTxt("carlist_04"));
        }
    }
}
