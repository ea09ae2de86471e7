/*
 * Runs the screen of a single car: its preview model, level and stats, skill, division, and five
 * skin pages to buy or use. OnEnable settles which car is shown, prepares the model and calls
 * InitPanel, which redraws from CarStore and the car's table row; turning a page goes through
 * LookUpSkin and UpdateCarSkinInfoShow instead. Upgrades and purchases take the money, write the
 * result to CarStore and then refresh the widgets that read it back, so the store has to be
 * written before those refreshes. Widgets are mostly optional and skipped when absent. The
 * walkthrough has buttons of its own that take the same upgrade and use steps and also advance the
 * stored step.
 */
#include "garage/SkinPanel.h"

#include <algorithm>
#include <cstdio>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_carmsg_text.h"
#include "data/tables/Table_carskill_text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/screen/ScreenBuild.h"
#include "framework/HallCar.h"
#include "base/DelegateMgr.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "garage/CarStore.h"
#include "garage/GarageModelArea.h"
#include "garage/GarageModels.h"
#include "garage/GarageUi.h"
#include "garage/MoneyNotEnoughTipAnim.h"
#include "garage/SkinModeRote.h"
#include "platform/ADCallManager.h"

using engine::GameObject;
using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

using FrameWork::Hub;
void Click() { SoundMgr::Instance()->PlaySoundEffect("click"); }
std::string Tx(const std::string& id) { return AccountData::FromLanguageSettingTxt(id); }
void Tip(const std::string& text, int color) { FrameWork::TipsMgr::Instance()->OpenTips(text, color); }
// A shortfall's tip goes with the player's next press.
void ShortTip(const std::string& text, int color) {
    // The component destroys its parent, so it goes on the toast's "Text" child in order that the
    // whole toast disappears.
    if (GameObject* toast = FrameWork::TipsMgr::Instance()->OpenTips(text, color))
        if (GameObject* line = toast->FindChild("Text")) line->AddComponent<MoneyNotEnoughTipAnim>();
}

// A null parent gives null back, so optional widgets can be looked up in a chain without a check
// at each step.
GameObject* Child(GameObject* g, const char* path) { return g ? g->FindChild(path) : nullptr; }
engine::Text* Txt(GameObject* g, const char* path) { return ScreenBuild::TextOf(g, path); }
engine::Image* Img(GameObject* g, const char* path) { return ScreenBuild::ImageOf(g, path); }
void Active(GameObject* g, const char* path, bool on) { ScreenBuild::SetActive(g, path, on); }
template <class T>
void Show(const engine::Ref<T>& r, bool on) {
    // A GameObject is switched directly, a component through the object that holds it; an empty
    // reference is ignored.
    if constexpr (std::is_same_v<T, GameObject>) {
        if (r) r->SetActive(on);
    } else {
        if (r) r->gameObject()->SetActive(on);
    }
}

// The result starts out empty, and callers leave the text on screen as it is when nothing comes
// back.
std::string Localised(const std::string& table, int car) {
    std::string out, key = std::to_string(car);
    int lang = AccountData::language;
    if (table == "msg") Table_carmsg_text::TryGetText(key, lang, out);
    else Table_carskill_text::TryGetText(key, lang, out);
    return out;
}

// White for the value now, yellow for what the next upgrade adds: "120" and "10" show as 120 +10.
std::string Row(const std::string& now, const std::string& gain) {
    return "<color=\"#FFFFFF\">" + now + "</color><color=\"#FBDF2C\"> +" + gain + "</color>";
}


}  // namespace

std::string SkinPanel::Number(float v) {
    char buf[32];
    // Seven significant digits hide float noise and %g drops trailing zeros: 120.0 prints as
    // "120", 12.5 as "12.5".
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return buf;
}

// Values below 1 are taken as fractions: 0.25 shows as "25%", while 3 shows as "3".
std::string SkinPanel::Bonus(float v) { return v < 1 ? Number(v * 100) + "%" : Number(v); }

// Wires the buttons and hub events once; what depends on the chosen car is done in OnEnable at
// each showing.
void SkinPanel::Start() {
    started_ = true;
    auto on = [this](const engine::Ref<engine::Button>& b, void (SkinPanel::*fn)()) {
        if (b) b->onClick.AddListener(this, [this, fn] { (this->*fn)(); });
    };
    on(upLevelBtn, &SkinPanel::OnUpLevel);
    on(yinDao_upLevelBtn, &SkinPanel::OnYinDaoUpLevel);
    on(useBtn, &SkinPanel::OnUse);
    on(yinDao_useBtn, &SkinPanel::OnYinDaoUse);
    on(skinLeftBtn, &SkinPanel::OnLeft);
    on(skinRightBtn, &SkinPanel::OnRight);
    on(skinBuyBtn, &SkinPanel::OnBuy);
    for (auto* b : {skinBackBtn.get(), closeBtn.get()})
        if (b) b->onClick.AddListener(this, [this] {
                // The flag is read at the press and passed by value, so ToBack can clear it and
                // still know where to return.
                ToBack(AccountData::intoSkinPanelIsHall);
                Click();
            });
    if (bgBtn) bgBtn->onClick.AddListener(this, [this] {
            CloseAllTip("");
            Click();
        });
    if (unLockSkinTipKuang) {
        if (auto* yes = Child(unLockSkinTipKuang.get(), "yesBtn"))
            yes->GetComponent<engine::Button>()->onClick.AddListener(this, [this] { OnBuyYes(); });
        if (auto* no = Child(unLockSkinTipKuang.get(), "NoBtn"))
            no->GetComponent<engine::Button>()->onClick.AddListener(this, [this] { OnBuyNo(); });
    }
    if (GameObject* bar = Child(carLevelParent.get(), "levelBG"))
        if (auto* b = bar->GetComponent<engine::Button>()) b->onClick.AddListener(this, [this] { OnDebrisBar(); });
    if (GameObject* tipBtn = Child(skillBG.get(), "skillUpTipIconBtn"))
        if (auto* b = tipBtn->GetComponent<engine::Button>())
            b->onClick.AddListener(this, [this] {
                // The skill tip is spared here so that the toggle below sees its real state;
                // closed first, it would open again on each press and could never be shut.
                CloseAllTip(skillUpTipKuang ? skillUpTipKuang->name() : "");
                if (skillUpTipKuang) skillUpTipKuang->SetActive(!skillUpTipKuang->activeSelf());
                Click();
            });
    Hub()->settingSkinPanelCarModeState.Add(this, [this](bool s) { SettingCarModeState(s); });
    Hub()->settingAdvertiseTipKuangState.Add(this, [this](bool s) { SettingAdvertiseTipKuangState(s); });
    SettingCarModeState(true);
    SettingSwitchSkinBtnState();
}

// Sets the car, carState and skinState before PrepareModel and InitPanel, both of which depend on
// them. Tips, lock and buy info are hidden first so that nothing of the car shown before remains.
void SkinPanel::OnEnable() {
    AccountData::getNewCarIs = false;
    int c = 0;
    if (!CarStore::ParseCarName(AccountData::curLookupCarName, c) || !CarStore::Row(c)) {
        engine::Log::Warn("SkinPanel: no car in \"", AccountData::curLookupCarName, "\", showing car 0");
        c = 0;
        // The name is rewritten together with the index because PrepareModel picks the model by
        // name; otherwise the stats and the model could belong to different cars.
        AccountData::curLookupCarName = "Car_0";
    }
    carIDIndex = c;
    InitTextLanguage();
    Hub()->settingMenuState.Invoke(true, false);
    // The walkthrough's buttons live outside this screen, so they are found by path and then kept.
    if (!yinDao_upLevelBtn)
        if (GameObject* g = GameObject::Find(xinShouYinDaoPath + "Uplevel_SkinPanel/upLevelBtn")) yinDao_upLevelBtn = g->GetComponent<engine::Button>();
    if (!yinDao_useBtn)
        if (GameObject* g = GameObject::Find(xinShouYinDaoPath + "Use_SkinPanel/useBtn")) yinDao_useBtn = g->GetComponent<engine::Button>();
    ShowHallCar(false);
    Show(carInfoShowParent, false);
    CloseAllTip("");
    Show(lockIcon, false);
    // Car 0 is every player's from the start, stored or not.
    carState = !CarStore::Owned(c);
    engine::Log::Debug("车辆状态：", carState ? "True" : "False");
    skinState = CarStore::Skins(c);
    PrepareModel();
    InitPanel();
    // This handler is not removed on hiding, so it is added only when the event is empty;
    // otherwise each showing would stack another refresh.
    if (!Hub()->updateSkinPanel) Hub()->updateSkinPanel.Add(this, [this] { InitPanel(); });
    // The upgrade hint belongs to step 2 of the walkthrough and is hidden at other steps.
    if (yinDao_upLevelBtn)
        if (GameObject* p = yinDao_upLevelBtn->gameObject()->parent()) p->SetActive(PlayerPrefs::GetInt(K::curYinDaoIndex, 0) == 2);
    SettingCarModeState(true);
    SettingSwitchSkinBtnState();
}

// Finds the preview's camera, effect and model once, swaps the model when another car is wanted,
// and shows it. Without a model the screen goes on with texts and buttons alone.
void SkinPanel::PrepareModel() {
    GameObject* group = GarageModelArea::Prepare();
    if (group) {
        if (!skinCamera) skinCamera = group->FindChild("SkinModelCamera");
        if (!skinUpLevelEff) skinUpLevelEff = group->FindChild("SkinUpLevelEff");
        if (!skinCarModel) skinCarModel = group->FindChild("Car_0");
    }
    const std::string& want = AccountData::curLookupCarName;
    // A different car always starts at its first page, with or without a preview.
    if (shownCar_ != want) materialIndex = 0;
    shownCar_ = want;
    if (!skinCarModel) return;
    // The model's object name records which car stands there. If no template loads, the old model
    // and its name stay, so the next showing tries again.
    if (skinCarModel->name() != want) {
        const engine::Template* t = engine::LoadTemplate(std::string(GarageModels::kSkinModelPath) + want);
        if (t) {
            GameObject* old = skinCarModel.get();
            GameObject* model = engine::Instantiate(t, old->parent());
            // The new model takes over the old one's rotation, position, parent and layer, which
            // must be read before the old one is destroyed.
            model->transform()->SetLocalRotation(old->transform()->localRotation());
            model->transform()->SetLocalPosition(old->transform()->localPosition());
            model->transform()->SetLocalScale(engine::Vector3::one());
            model->SetName(want);
            GarageModels::SetLayerRecursively(*model, old->layer());
            engine::Object::Destroy(old);
            skinCarModel = model;
            materialIndex = 0;
        }
        GarageModels::SetSkin(*skinCarModel, carIDIndex, materialIndex);
        UpdateCarSkinInfoShow(0);
    }
    if (!skinCarModel->GetComponent<SkinModeRote>()) {
        // Added while hidden, so that it records the rotation the model stands in.
        bool shown = skinCarModel->activeSelf();
        skinCarModel->SetActive(false);
        skinCarModel->AddComponent<SkinModeRote>();
        skinCarModel->SetActive(shown);
    }
    skinCarModel->SetActive(true);
    Show(skinCamera, true);
}

// Leaves the shared preview as it was found: the tint is reset before the model is hidden, so the
// dim of a locked car does not remain on it.
void SkinPanel::OnDisable() {
    Show(lockIcon, false);
    Show(carInfoShowParent, false);
    SetTint(carUnLockColor);
    Show(skinCarModel, false);
    Show(skinCamera, false);
    CloseAllTip("");
    Hub()->hallCarBtnState.Invoke(true);
    Hub()->settingMenuState.Invoke(true, true);
    Show(skinUpLevelEff, false);
    // The walkthrough shows car 1 as if car 0 were current; that holds only while this screen is open.
    AccountData::playerCurCarIndex = profile::ReadInt(K::curCarID, 0, 0, AccountData::carNums - 1);
}

void SkinPanel::InitTextLanguage() {
    if (titleGarage_01) titleGarage_01->SetText(Tx("main_14"));
    // Here and for the skill title the object's name is the text id; the other captions use fixed
    // ids.
    if (upLevelTxtUpgrade_01) upLevelTxtUpgrade_01->SetText(Tx(upLevelTxtUpgrade_01->gameObject()->name()));
    if (auto* t = Txt(upSpeedBG.get(), "upgrade_02")) t->SetText(Tx("upgrade_02"));
    if (auto* t = Txt(upImpactBG.get(), "upgrade_03")) t->SetText(Tx("upgrade_03"));
    if (auto* t = Txt(upResistanceBG.get(), "upgrade_04")) t->SetText(Tx("upgrade_04"));
    if (upLevelBtn)
        if (auto* t = Txt(upLevelBtn->gameObject(), "upgrade_01")) t->SetText(Tx("upgrade_01"));
    if (tipUseTxt) tipUseTxt->SetText(Tx("carlist_15"));
    if (carSkillTipTitle) carSkillTipTitle->SetText(Tx(carSkillTipTitle->gameObject()->name()));
}

// Closes the listed tips except the one whose object name is given, which keeps its state. The buy
// prompt is closed in either case.
void SkinPanel::CloseAllTip(const std::string& name) {
    Hub()->closeMenuAllTipKuang.Invoke();
    for (auto& t : allTipObj)
        if (t && t->name() != name) t->SetActive(false);
    Show(unLockSkinTipKuang, false);
}

// Also runs as the handler of updateSkinPanel, so it must be repeatable. Level and fragments are
// read afresh, but carState stays as OnEnable set it.
void SkinPanel::InitPanel() {
    const int c = carIDIndex;
    const auto* row = CarStore::Row(c);
    if (!row) return;
    if (carState) SettingCarState_Locking();
    else SettingCarState_UnLocking();
    UpdatePageIcon(materialIndex);
    if (carNameTxt) carNameTxt->SetText(CarStore::DisplayName(c));
    int L = CarStore::Level(c), f = CarStore::Fragments(c), top = CarStore::MaxLevel(c);
    engine::Log::Debug("车的等级经验：", f);
    if (auto* t = Txt(carLevelParent.get(), "CarLevelTxt")) t->SetText("Lv " + std::to_string(L));
    // Entry L is the price in fragments of going from level L to L+1: 5 of 20 fills a quarter. At
    // the top there is no next step, so the bar is full.
    if (auto* img = Img(carLevelParent.get(), "levelBG/levelFillAmount"))
        img->SetFillAmount(L < top && row->car_lv_exp[size_t(L)] > 0 ? float(f) / float(row->car_lv_exp[size_t(L)]) : 1.0f);
    if (carSkillTipTitle) {
        carSkillTipTitle->gameObject()->SetActive(!row->car_msg.empty());
        std::string msg = Localised("msg", c);
        if (!row->car_msg.empty() && !msg.empty())
            if (auto* t = Txt(carSkillTipTitle->gameObject(), "skillInfo")) t->SetText(msg);
    }
    UpdateCarDwInfo();
    // Type 0 means no skill panel. This must come before UpLevelTipAnim, which lights the panel
    // only if it is active.
    Show(skillBG, row->car_skill_up_type != 0);
    SettingUpLevelBtnState();
    UpLevelTipAnim();
    if (!carDebrisIcon) carDebrisIcon = Img(carLevelParent.get(), "levelBG/CarDebrisIcon");
    if (!carDebrisNumTxt) carDebrisNumTxt = Txt(carLevelParent.get(), "levelBG/CarDebrisNumTxt");
    if (carDebrisIcon && c < int(carDebrisSprites.size())) carDebrisIcon->sprite = carDebrisSprites[size_t(c)];
    // Written at the top level too, where L itself is no longer a step, so the index goes through
    // StepIndex.
    if (carDebrisNumTxt)
        carDebrisNumTxt->SetText(std::to_string(f) + "/" + std::to_string(row->car_lv_exp[size_t(CarStore::StepIndex(c, L))]));
}

void SkinPanel::StatRows(float speed, float impact, float resistance, bool withGain) {
    const auto* row = CarStore::Row(carIDIndex);
    auto gain = [](float step) { return step == 0 ? std::string() : Number(step); };
    auto set = [&](const engine::Ref<GameObject>& bg, float now, float step) {
        if (auto* t = Txt(bg.get(), "InfoTxt"))
            t->SetText(withGain ? Row(Number(now), gain(step)) : "<color=\"#FFFFFF\">" + Number(now) + "</color>");
    };
    set(upSpeedBG, speed, row->car_speed_up * 200);
    set(upImpactBG, impact, row->car_impact_up * 100);
    set(upResistanceBG, resistance, row->car_resistance_up * 100);
}

void SkinPanel::SkillTexts(int L, bool locked) {
    const auto* row = CarStore::Row(carIDIndex);
    // The skill type is used as an index into the icons; a type outside the list keeps the icon
    // already there.
    if (auto* img = Img(skillBG.get(), "IconKuang/Icon"))
        if (row->car_skill_up_type >= 0 && row->car_skill_up_type < int(allSkillIconSprites.size()))
            img->sprite = allSkillIconSprites[size_t(row->car_skill_up_type)];
    std::string title = Localised("skill", carIDIndex);
    if (!title.empty())
        if (auto* t = Txt(skillBG.get(), "title")) t->SetText(title);
    // The list of skill steps is optional in the table; without it count is 0 and no step is read.
    const std::vector<float>* up = row->car_skill_up ? &*row->car_skill_up : nullptr;
    int count = up ? int(up->size()) : 0;
    float bonus = 0;
    if (up && (!locked || (L >= 1 && L < 10)))
        for (int i = 0; i < std::min(L, count); ++i) bonus += (*up)[size_t(i)];
    std::string next;
    if (up && L < 10) {
        // The gain shown is picked by level band: up to 3 it is entry 0, from 4 to 6 entry 5, from
        // 7 to 9 entry 8. An index past the list leaves it blank.
        int idx = L <= 3 ? 0 : L <= 6 ? 5 : 8;
        if (idx < count) next = Bonus((*up)[size_t(idx)]);
    }
    if (auto* t = Txt(skillBG.get(), "InfoTxt")) t->SetText(Row(Bonus(bonus), next));
    int n = 0;
    // Counts the upgrades until the skill next grows: zero entries from L on, plus the one that
    // raises it. With 5, 0, 0, 5 at level 1 there are two zeros, so n is 3 and level 4 brings the
    // rise. At the end of the list n is 0 and the other text is used.
    for (int j = std::max(L, 0); j < count && (*up)[size_t(j)] == 0; ++j) ++n;
    if (L < count) ++n;
    std::string tip = n > 0 ? Tx("carlist_21") + std::to_string(n) + Tx("carlist_22") : Tx("carlist_20");
    if (locked) engine::Log::Debug("升级提示1：", tip);
    if (auto* t = Txt(skillUpTipKuang.get(), "skillUpTipInfoTxt")) t->SetText(tip);
}

// Does not check the table row itself; InitPanel calls it only once the row is known to exist.
void SkinPanel::SettingCarState_UnLocking() {
    const int c = carIDIndex;
    const auto* row = CarStore::Row(c);
    int L = CarStore::Level(c), top = CarStore::MaxLevel(c);
    Show(lockIcon, false);
    Show(getCarTip, false);
    Show(upLevelBtn, true);
    if (upLevelBtn) {
        if (auto* img = Img(upLevelBtn->gameObject(), "moneyIcon"))
            if (row->car_lv_money_type >= 0 && row->car_lv_money_type < int(unLockGoldSprites.size()))
                img->sprite = unLockGoldSprites[size_t(row->car_lv_money_type)];
        // Price entry L is read only below the top; at the top there is nothing left to buy, so
        // the button goes.
        if (L < top) {
            if (auto* t = Txt(upLevelBtn->gameObject(), "moneyNumTxt")) t->SetText(std::to_string(row->car_lv_money_number[size_t(L)]));
        } else {
            Show(upLevelBtn, false);
        }
    }
    float sp = CarStore::SpeedUp(c), im = CarStore::ImpactUp(c), re = CarStore::ResistanceUp(c);
    // Start value and stored gains are added for display: a start speed of 10 gives 200, and a
    // gain of 0.5 adds 100, so the row shows 300.
    StatRows(row->car_speed_init * 20 + sp * 200, (row->car_impact_init + im) * 100, (row->car_resistance_init + re) * 100, true);
    SkillTexts(L, false);
    SetTint(carUnLockColor);
    UpdateCarSkinInfoShow(materialIndex);
}

// The counterpart for a car not yet owned: lock and hint are shown, the upgrade button is hidden,
// stats come without gains and the model is dimmed.
void SkinPanel::SettingCarState_Locking() {
    const int c = carIDIndex;
    const auto* row = CarStore::Row(c);
    int L = CarStore::Level(c), top = CarStore::MaxLevel(c);
    Show(lockIcon, true);
    Show(getCarTip, true);
    // The car with the highest number has its own hint: with ten cars, car 9 gets "carlist_25" and
    // the others "carlist_03".
    if (getCarTip)
        if (auto* t = Txt(getCarTip.get(), "Text")) t->SetText(Tx(AccountData::carNums == c + 1 ? "carlist_25" : "carlist_03"));
    Show(upLevelBtn, false);
    if (upLevelBtn) {
        if (auto* img = Img(upLevelBtn->gameObject(), "moneyIcon"))
            if (row->car_lv_money_type >= 0 && row->car_lv_money_type < int(unLockGoldSprites.size()))
                img->sprite = unLockGoldSprites[size_t(row->car_lv_money_type)];
        if (L < top)
            if (auto* t = Txt(upLevelBtn->gameObject(), "moneyNumTxt")) t->SetText(std::to_string(row->car_lv_money_number[size_t(L)]));
    }
    float sp = CarStore::SpeedUp(c), im = CarStore::ImpactUp(c), re = CarStore::ResistanceUp(c);
    StatRows((row->car_speed_init + sp) * 20, (row->car_impact_init + im) * 100, (row->car_resistance_init + re) * 100, false);
    SkillTexts(L, true);
    SetTint(carLockColor);
    UpdateCarSkinInfoShow(0);
}

void SkinPanel::UpdateCarDwInfo() {
    GarageUi::FillDivision(carDwParent.get(), {"carDw", "BgKuang/fillAmount", "BgKuang/expText", "carDw/dWText"}, carIDIndex);
}

// True when the level is below the top and both fragments and purse cover the step; having exactly
// the price is enough. The top is tested first because the lists are read at L afterwards.
bool SkinPanel::GetUplevelResult() {
    const auto* row = CarStore::Row(carIDIndex);
    if (!row) return false;
    int L = CarStore::Level(carIDIndex), f = CarStore::Fragments(carIDIndex);
    if (L >= CarStore::MaxLevel(carIDIndex)) return false;
    int purse = row->car_lv_money_type != 0 ? AccountData::diamondNum : AccountData::gold;
    return f >= row->car_lv_exp[size_t(L)] && purse >= row->car_lv_money_number[size_t(L)];
}

// Only the sprite changes, 0 for ready and 1 for not. The button stays pressable, since OnUpLevel
// answers a press with what is lacking.
void SkinPanel::SettingUpLevelBtnState() {
    if (!upLevelBtn) return;
    bool ok = GetUplevelResult();
    if (auto* img = upLevelBtn->gameObject()->GetComponent<engine::Image>())
        if (upLevelBtnSprites.size() > 1) img->sprite = upLevelBtnSprites[ok ? 0 : 1];
}

// Each panel has a still and an animated shadow, and exactly one of the two is switched on,
// depending on whether an upgrade can be paid.
void SkinPanel::UpLevelTipAnim() {
    bool ok = GetUplevelResult();
    for (auto* bg : {upSpeedBG.get(), upImpactBG.get(), upResistanceBG.get()}) {
        Active(bg, "shadow", !ok);
        Active(bg, "shadowAnim", ok);
    }
    if (skillBG && skillBG->activeSelf()) {
        Active(skillBG.get(), "shadow", !ok);
        Active(skillBG.get(), "shadowAnim", ok);
    }
}

void SkinPanel::ShowOffer() {
    if (!advertiseTipKuang || advertiseTipKuang->activeSelf()) return;
    // The ad position is recorded before the offer is activated, so it is already set when the
    // offer appears. An offer already open is left alone.
    AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType::AD_SkinPanel_GetCarDebris, PlatformType::None);
    advertiseTipKuang->SetActive(true);
}

// Upgrades when it can be paid. Otherwise missing money gets a short tip, even if fragments are
// missing too, and missing fragments alone bring up the offer. At the top level only the click is
// heard.
void SkinPanel::OnUpLevel() {
    const auto* row = CarStore::Row(carIDIndex);
    int L = CarStore::Level(carIDIndex);
    if (GetUplevelResult()) {
        CarLevel();
        Tip(Tx("carlist_14"), 0);
    } else if (L < CarStore::MaxLevel(carIDIndex)) {
        bool diamonds = row->car_lv_money_type != 0;
        int purse = diamonds ? AccountData::diamondNum : AccountData::gold;
        if (purse >= row->car_lv_money_number[size_t(L)]) ShowOffer();  // only the fragments are short
        else ShortTip(Tx(diamonds ? "carlist_13" : "carlist_12"), 0);
    }
    Click();
}

// The walkthrough's upgrade: on success its hint gives way to the one for the use button and the
// stored step goes up by one. On a failed try the hint and the step stay, so the player can press
// again.
void SkinPanel::OnYinDaoUpLevel() {
    if (GetUplevelResult()) {
        CarLevel();
        Tip(Tx("carlist_14"), 0);
        if (GameObject* p = yinDao_upLevelBtn->gameObject()->parent()) p->SetActive(false);
        if (yinDao_useBtn)
            if (GameObject* p = yinDao_useBtn->gameObject()->parent()) p->SetActive(true);
        PlayerPrefs::SetInt(K::curYinDaoIndex, PlayerPrefs::GetInt(K::curYinDaoIndex, 0) + 1);
        return;
    }
    const auto* row = CarStore::Row(carIDIndex);
    int L = CarStore::Level(carIDIndex);
    if (L >= CarStore::MaxLevel(carIDIndex)) return;
    bool diamonds = row->car_lv_money_type != 0;
    int purse = diamonds ? AccountData::diamondNum : AccountData::gold;
    if (purse >= row->car_lv_money_number[size_t(L)]) ShowOffer();
    else ShortTip(Tx(diamonds ? "carlist_13" : "carlist_12"), 0);
}

// Pays for one level and stores it. It does no check of its own: callers must have had true from
// GetUplevelResult, or the lists could be read past the last step and the purse overdrawn.
void SkinPanel::CarLevel() {
    const int c = carIDIndex;
    const auto* row = CarStore::Row(c);
    int L = CarStore::Level(c), f = CarStore::Fragments(c), top = CarStore::MaxLevel(c);
    if (skinUpLevelEff) {
        // Switching off first restarts an effect that is still on from the previous upgrade.
        if (skinUpLevelEff->activeSelf()) skinUpLevelEff->SetActive(false);
        skinUpLevelEff->SetActive(true);
    }
    float sp = CarStore::SpeedUp(c), im = CarStore::ImpactUp(c), re = CarStore::ResistanceUp(c);
    // The store still holds the old gains here, so this step's gain is added by hand to show the
    // new values.
    StatRows(row->car_speed_init * 20 + (row->car_speed_up + sp) * 200, (row->car_impact_init + row->car_impact_up + im) * 100,
             (row->car_resistance_init + row->car_resistance_up + re) * 100, true);
    int price = row->car_lv_money_number[size_t(L)];
    if (row->car_lv_money_type != 0) AccountData::ChangeDiamond(-price);
    else AccountData::ChangeGold(-price);
    // Surplus fragments carry over: 25 at a price of 20 leave 5 toward the next level.
    int f2 = f - row->car_lv_exp[size_t(L)], L2 = L + 1;
    if (auto* t = Txt(carLevelParent.get(), "CarLevelTxt")) t->SetText("Lv " + std::to_string(L2));
    if (auto* img = Img(carLevelParent.get(), "levelBG/levelFillAmount"))
        img->SetFillAmount(L2 < top && row->car_lv_exp[size_t(L2)] > 0 ? float(f2) / float(row->car_lv_exp[size_t(L2)]) : 1.0f);
    if (upLevelBtn) {
        if (L2 < top) {
            if (auto* t = Txt(upLevelBtn->gameObject(), "moneyNumTxt")) t->SetText(std::to_string(row->car_lv_money_number[size_t(L2)]));
        } else {
            Show(upLevelBtn, false);
        }
    }
    SkillTexts(L2, false);
    // Gains, level and fragments are stored before the two refreshes below, because
    // GetUplevelResult reads them back; the other way round the button would still judge the level
    // just left.
    CarStore::SetGains(c, sp + row->car_speed_up, im + row->car_impact_up, re + row->car_resistance_up);
    CarStore::SetLevel(c, L2);
    CarStore::SetFragments(c, f2);
    SettingUpLevelBtnState();
    Hub()->skinTipAnim.Invoke(false);
    UpLevelTipAnim();
    if (carDebrisIcon && c < int(carDebrisSprites.size())) carDebrisIcon->sprite = carDebrisSprites[size_t(c)];
    if (carDebrisNumTxt) carDebrisNumTxt->SetText(std::to_string(f2) + "/" + std::to_string(row->car_lv_exp[size_t(CarStore::StepIndex(c, L2))]));
    // Sent after the store is written, so listeners that read it find the new level.
    Hub()->unLockCar.Invoke();
}

void SkinPanel::OnDebrisBar() {
    AccountData::carDebrisInfoShowState = false;
    ShowOffer();
    Click();
}

// Closes the screen and returns either to the hall with its car or to the garage grid, as backMain
// says. The argument decides, not the global flag, which is cleared first so that it does not
// affect a later visit.
void SkinPanel::ToBack(bool backMain) {
    if (AccountData::intoSkinPanelIsHall) AccountData::intoSkinPanelIsHall = false;
    UIMgr::Instance()->CloseUI(gameObject()->name());
    Show(skinCarModel, false);
    Show(skinCamera, false);
    if (GameObject* bg = GameObject::Find("SkinBG")) bg->SetActive(false);
    Hub()->backToMainPanel.Invoke();
    Click();
    if (!backMain) {
        UIMgr::Instance()->OpenUI("GaragePanelNew", false, false);
    } else {
        Hub()->settingMenuShadowState.Invoke(0);
        ShowHallCar(true);
    }
}

void SkinPanel::SettingCarModeState(bool shown) { Show(skinCarModel, shown); }
void SkinPanel::SettingAdvertiseTipKuangState(bool shown) { Show(advertiseTipKuang, shown); }

void SkinPanel::SetTint(engine::Color c) {
    if (skinCarModel) GarageModels::SetTint(*skinCarModel, c);
}

// Sets lock, tint, price and use button for page k. There are three cases: a car not owned, an
// owned page, and a page still to be bought. Ownership is read from CarStore and not from
// skinState, so a purchase must be stored before this is called.
void SkinPanel::UpdateCarSkinInfoShow(int k) {
    const int c = carIDIndex;
    const auto* row = CarStore::Row(c);
    if (!row || k < 0 || k >= CarStore::kSkins) return;
    bool owned = CarStore::SkinOwned(CarStore::Skins(c), k);
    // A buy prompt asks about the page it was opened on: a new page or a refresh closes it.
    Show(unLockSkinTipKuang, false);
    if (carState) {
        Show(carInfoShowParent, false);
    } else if (owned) {
        Show(carInfoShowParent, false);
        SetTint(carUnLockColor);
        engine::Log::Debug("亮");
    } else {
        Show(carInfoShowParent, true);
        SetTint(carLockColor);
        engine::Log::Debug("暗");
    }
    if (skinBuyBtn) {
        // Clamping the money type to 0..1 keeps the index within the two currency sprites: a 2
        // would read entry 1.
        if (auto* img = Img(skinBuyBtn->gameObject(), "moneyIcon"))
            img->sprite = unLockGoldSprites[size_t(std::clamp(row->carSkin_moneyType_list[size_t(k)], 0, 1))];
        if (auto* t = Txt(skinBuyBtn->gameObject(), "moneyNumTxt")) t->SetText(std::to_string(row->carSkin_moneyNum_list[size_t(k)]));
    }
    // The lock stands for either reason: the car is missing, or just this page.
    Show(lockIcon, carState || !owned);
    if (!useBtn) return;
    GameObject* use = useBtn->gameObject();
    if (auto* img = Img(use, "tipLock/moneyIcon")) img->sprite = unLockGoldSprites[size_t(std::clamp(row->car_money_type, 0, 1))];
    if (lockGoldTxt) lockGoldTxt->SetText(std::to_string(row->car_money_number));
    auto* image = use->GetComponent<engine::Image>();
    auto sprite = [&](int i) {
        if (image && i < int(useBtnSprites.size())) image->sprite = useBtnSprites[size_t(i)];
    };
    if (carState) {
        Active(use, "tipUse", false);
        Active(use, "tipLock", true);
        sprite(1);
        useBtn->SetInteractable(true);
        use->SetActive(false);
        return;
    }
    Active(use, "tipLock", false);
    Active(use, "tipUse", true);
    // Skins are numbered across cars, five to each: page 3 of car 2 is 3 + 2 * 5 = 13. The page in
    // use gets its own caption and cannot be pressed again.
    if (c == AccountData::playerCurCarIndex && k + c * 5 == AccountData::curCarMaterialIndex) {
        if (tipUseTxt) tipUseTxt->SetText(Tx("carlist_26"));
        sprite(2);
        useBtn->SetInteractable(false);
    } else {
        if (tipUseTxt) tipUseTxt->SetText(Tx("carlist_15"));
        // Sprite 0 is more than a look: UseSelected takes it as the sign that this page may be
        // used.
        sprite(owned ? 0 : 2);
        useBtn->SetInteractable(owned);
    }
    use->SetActive(true);
}

void SkinPanel::LookUpSkin(int k) {
    if (skinCarModel) GarageModels::SetSkin(*skinCarModel, carIDIndex, k);
    // Dimmed first; the call below brightens an owned page again, while for a car not owned it
    // leaves the tint alone, so that page stays dim.
    SetTint(carLockColor);
    UpdateCarSkinInfoShow(k);
}

void SkinPanel::UpdatePageIcon(int k) {
    // The current page's mark gets sprite 1 and the others sprite 0.
    for (size_t i = 0; i < allPageImages.size(); ++i)
        if (allPageImages[i] && allPageSprite.size() > 1) allPageImages[i]->sprite = allPageSprite[int(i) == k ? 1 : 0];
}

void SkinPanel::SettingSwitchSkinBtnState() {
    // Pages run from 0 to 4, so the left arrow goes at page 0 and the right arrow at page 4.
    Show(skinLeftBtn, materialIndex >= 1);
    Show(skinRightBtn, materialIndex <= 3);
}

void SkinPanel::OnLeft() { TurnPage(-1); }
void SkinPanel::OnRight() { TurnPage(+1); }

// A step that would leave 0..4 changes nothing but still refreshes the arrows and clicks.
void SkinPanel::TurnPage(int step) {
    int next = materialIndex + step;
    if (next >= 0 && next <= 4) {
        materialIndex = next;
        LookUpSkin(materialIndex);
        UpdatePageIcon(materialIndex);
        engine::Log::Debug(step < 0 ? "换皮肤左" : "换皮肤右");
    }
    SettingSwitchSkinBtnState();
    Click();
}

// Names the price and currency of the current page in the prompt; a second press closes the prompt
// again.
void SkinPanel::OnBuy() {
    const auto* row = CarStore::Row(carIDIndex);
    int p = row->carSkin_moneyNum_list[size_t(materialIndex)], t = row->carSkin_moneyType_list[size_t(materialIndex)];
    if (unLockSkinTipKuang) {
        if (auto* text = Txt(unLockSkinTipKuang.get(), "TipText")) text->SetText(Tx("carlist_16") + std::to_string(p) + Tx(t != 0 ? "carlist_18" : "carlist_17"));
        unLockSkinTipKuang->SetActive(!unLockSkinTipKuang->activeSelf());
    }
    Click();
}

void SkinPanel::OnBuyNo() {
    CloseAllTip("");
    Show(unLockSkinTipKuang, false);
    Click();
}

// Buys the page on show, which is the one the prompt named, since turning a page closes the
// prompt.
void SkinPanel::OnBuyYes() {
    CloseAllTip("");
    Show(unLockSkinTipKuang, false);
    BuySkin(materialIndex);
    Click();
}

// Refuses a car not owned or a page already bought, each with its tip, before any money is
// touched.
void SkinPanel::BuySkin(int k) {
    const int c = carIDIndex;
    const auto* row = CarStore::Row(c);
    if (carState) {
        Tip(Tx("other3"), 0);
        SetTint(carLockColor);
        return;
    }
    if (CarStore::SkinOwned(skinState, k)) {
        Tip(Tx("other4"), 0);
        SetTint(carUnLockColor);
        return;
    }
    Show(carInfoShowParent, true);
    int p = row->carSkin_moneyNum_list[size_t(k)];
    bool paid = false;
    if (row->carSkin_moneyType_list[size_t(k)] != 0) {
        // Money is taken only when it covers the price, and paid records that; a shortfall leaves
        // purse and skins as they were.
        if (AccountData::diamondNum < p) ShortTip(Tx("carlist_13"), 1);
        else AccountData::ChangeDiamond(-p), paid = true;
    } else {
        if (AccountData::gold < p) ShortTip(Tx("carlist_12"), 1);
        else AccountData::ChangeGold(-p), paid = true;
    }
    if (paid) {
        // One character per page, '1' for owned: buying page 2 turns "10000" into "10100". It is
        // stored before the refresh, which reads the store.
        skinState[size_t(k)] = '1';
        CarStore::SetSkins(c, skinState);
        UpdateCarSkinInfoShow(materialIndex);
    }
    SetTint(carUnLockColor);
}

// Makes this car and page the player's choice and tells the hall, or returns false and changes
// nothing. The button's sprite decides, so UpdateCarSkinInfoShow must have run for the current
// page.
bool SkinPanel::UseSelected() {
    if (!useBtn) return false;
    auto* image = useBtn->gameObject()->GetComponent<engine::Image>();
    if (!image || useBtnSprites.empty() || image->sprite != useBtnSprites[0]) return false;
    AccountData::ChangeCurPlayerCarID(carIDIndex);
    AccountData::ChangeCurCarMaterialIndex(materialIndex);
    // Without a preview model the name of the car looked up stands in for the model's name.
    Hub()->updateHallCarMode.Invoke(skinCarModel ? skinCarModel->name() : AccountData::curLookupCarName, false);
    return true;
}

void SkinPanel::OnUse() {
    Click();
    if (!carState) {
        // The screen closes only if the choice was taken; on false it stays open.
        if (UseSelected()) {
            ToBack(true);
            Hub()->settingMenuShadowState.Invoke(0);
        }
        ShowHallCar(true);
    }
    Click();
}

// The walkthrough's use step: its hint closes and the stored step advances before the choice is
// tried, so both happen even if UseSelected returns false.
void SkinPanel::OnYinDaoUse() {
    if (GameObject* p = yinDao_useBtn->gameObject()->parent()) p->SetActive(false);
    int step = PlayerPrefs::GetInt(K::curYinDaoIndex, 0) + 1;
    PlayerPrefs::SetInt(K::curYinDaoIndex, step);
    engine::Log::Debug("引导使用：", step);
    Click();
    if (!UseSelected()) return;
    engine::Log::Debug("皮肤页面车ID：", AccountData::playerCurCarIndex);
    ToBack(true);
    ShowHallCar(true);
    Hub()->settingMenuShadowState.Invoke(0);
    // Comes last, once the screen is closed and the hall car is back, because the walkthrough goes
    // on from the hall.
    Hub()->xinShouYinDao_StartGame.Invoke();
}
