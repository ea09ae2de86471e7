/*
 * Runs the lobby's main screen: it answers events from the shared hub, draws the car, division,
 * map name and box slots from AccountData, and starts a match. OnEnable subscribes and draws what
 * it can find by name; Start then picks the car model and camera and binds the buttons. Play hides
 * the widgets and raises the mask, then fires the start event, which comes back to
 * StartGoToMainGameScene, or opens the strengthen offer. The box countdown lives in GameData and
 * loses one second with each UpdateBoxTimerTxt call. OnDestroy takes the handlers off the hub
 * again.
 */
#include "lobby/MainPanel.h"

#include <algorithm>
#include <cstdio>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "battle/match/GameMgr.h"
#include "battle/match/MatchStart.h"
#include "battle/result/EndPanelPayout.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/ArenaCatalogue.h"
#include "data/tables/Table_level.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/flow/SceneMgr.h"
#include "framework/screen/ScreenBuild.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "base/Utils.h"
#include "lobby/HallBoxManager.h"
#include "lobby/HallCarModel.h"
#include "platform/AllSdkManager.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using engine::GameObject;
using engine::PlayerPrefs;
using FrameWork::DelegateMgr;

namespace {

// Walks the whole tree, because a camera's culling mask is tested against each object's own layer
// and not its parent's.
void SetLayerAll(GameObject* g, int layer) {
    g->SetLayer(layer);
    for (int i = 0; i < g->childCount(); ++i) SetLayerAll(g->GetChild(i), layer);
}
void Click() { SoundMgr::Instance()->PlaySoundEffect("click"); }

// Adds a handler only while the event has none: the first hall keeps it.
template <class E, class T, class M>
void Once(E& event, T* target, M method) {
    if (!event) event.Add(target, method);
}

}  // namespace

// ---- showing and first start

void MainPanel::OnEnable() {
    Subscribe();
    // Start has not run yet at the first showing, so carMode is still empty here; this call finds
    // the car by name instead.
    SettingHallCarModeState(true, 90, 2, 0.8f, false);
    RefreshMain();
    UpdateBoxState();
    StartCoroutine(InterstitialLoop());
}

void MainPanel::Subscribe() {
    auto* hub = DelegateMgr::Instance();
    // OnEnable runs at each showing, so a plain Add would stack handlers. With two of them, one
    // timer tick would take two seconds off the box countdown.
    Once(hub->refreshMainPanel, this, &MainPanel::RefreshMain);
    Once(hub->backToMainPanel, this, &MainPanel::BackMain);
    Once(hub->startGoToMainGameScene, this, &MainPanel::StartGoToMainGameScene);
    Once(hub->settingHallCarModeState, this, &MainPanel::SettingHallCarModeState);
    Once(hub->updateHallCarMode, this, &MainPanel::UpdateCarMode);
    Once(hub->updateCurrentMapNameTxt, this, &MainPanel::UpdateMapName);
    Once(hub->openSkinPanel, this, &MainPanel::OpenSkinPanel);
    Once(hub->signinTipAnim, this, &MainPanel::SigninTipEffectAnim);
    Once(hub->showBoxIcon, this, &MainPanel::ShowGetBox);
    Once(hub->updateHallBoxState, this, &MainPanel::UpdateBoxState);
    Once(hub->updateBoxTimerTxt, this, &MainPanel::UpdateBoxTimerTxt);
    Once(hub->settingBoxTimerShowTxt, this, &MainPanel::UpdateBoxTimerShowTxt);
}

void MainPanel::Start() {
    AccountData::menuIsCanClick = true;
    // The two tutorial buttons sit outside the hall's own tree, so they are looked up by path.
    // Either may be absent, and BindButtons then skips it.
    if (!yinDao_upLevelBtn)
        if (GameObject* g = GameObject::Find(xinShouYinDaoPath + "Uplevel/upLevelBtn")) yinDao_upLevelBtn = g->GetComponent<engine::Button>();
    if (!yinDao_mapBtn)
        if (GameObject* g = GameObject::Find(xinShouYinDaoPath + "MapYinDao/mapBtn")) yinDao_mapBtn = g->GetComponent<engine::Button>();
    auto* hub = DelegateMgr::Instance();
    hub->settingHallLightState.Invoke(true);
    SigninTipEffectAnim(!AccountData::CanSingin());

    int car = AccountData::playerCurCarIndex;
    // Must be set before UpdateCarMode below, which builds its template path from this name.
    AccountData::curLookupCarName = "Car_" + std::to_string(car);
    GameObject* group = GameObject::Find("ModelGroup");
    if (!carMode && group) {
        GameObject* model = group->FindChild("HallCar_" + std::to_string(car));
        // A negative index is raised to 0 first, because cast straight to size_t it would become a
        // huge number. Indexes past the end are caught by the size test below.
        size_t material = size_t(std::max(0, AccountData::curCarMaterialIndex));
        if (!model) {
            // With no model for the chosen car, the first car and its first material stand in.
            // UpdateCarMode then sees that the name differs, for example "HallCar_0" against
            // "HallCar_3", and tries to load the right one.
            model = group->FindChild("HallCar_0");
            material = 0;
        }
        if (model) {
            carMode = model;
            if (auto* r = HallCarModel::BodyRenderer(*model); r && material < allCarMaterials.size())
                r->SetSharedMaterial(allCarMaterials[material]);
        }
    }
    if (!hallCamera && group)
        if (GameObject* cam = group->FindChild("HallModelCamera")) {
            hallCamera = cam;
            cam->SetActive(true);
            if (auto* c = cam->GetComponent<engine::Camera>()) c->depth = 90;
        }
    if (GameObject* model = carMode.get()) {
        // Kept before UpdateCarMode runs, since a replacement model is placed with these values.
        // The height is already the 0.8 that OnEnable set.
        originRotation = model->transform()->localRotation();
        originPos = model->transform()->localPosition();
        model->SetActive(true);
    }
    UpdateCarMode("Car_" + std::to_string(car), true);
    hub->updateCurrentMapNameTxt.Invoke(AccountData::curMapIndex);

    if (profile::ReadInt(DataSaveKeyValues::firstLogin, 0) == 0) {
        // The first hall visit begins with a free gold box.
        AccountData::boxOpenPos = 0;
        AccountData::curOpenBoxType = 0;
        OpenPanel("BoxChouJiang", AccountData::otherBoxGet != OtherBoxGet::None);
    } else {
        // The tutorial state is applied only when the first-login box is not being opened.
        SettingXinShouYinDaoState();
    }
    BindButtons();
    // A plain Add is enough here: Start runs once for a component, unlike OnEnable.
    hub->hallXinShouYinDaoManager.Add(this, &MainPanel::SettingXinShouYinDaoState);
    // Draws the name directly as well, so it appears even if the event's handler belongs to
    // another hall.
    UpdateMapName(AccountData::curMapIndex);
}

void MainPanel::OnDestroy() {
    // Mirrors Subscribe, plus the one handler added in Start. An entry left out here would keep
    // the event occupied, and Once would then refuse the next hall's handler.
    auto* hub = DelegateMgr::Instance();
    hub->refreshMainPanel.Remove(this, &MainPanel::RefreshMain);
    hub->backToMainPanel.Remove(this, &MainPanel::BackMain);
    hub->startGoToMainGameScene.Remove(this, &MainPanel::StartGoToMainGameScene);
    hub->settingHallCarModeState.Remove(this, &MainPanel::SettingHallCarModeState);
    hub->updateHallCarMode.Remove(this, &MainPanel::UpdateCarMode);
    hub->updateCurrentMapNameTxt.Remove(this, &MainPanel::UpdateMapName);
    hub->openSkinPanel.Remove(this, &MainPanel::OpenSkinPanel);
    hub->signinTipAnim.Remove(this, &MainPanel::SigninTipEffectAnim);
    hub->showBoxIcon.Remove(this, &MainPanel::ShowGetBox);
    hub->updateHallBoxState.Remove(this, &MainPanel::UpdateBoxState);
    hub->updateBoxTimerTxt.Remove(this, &MainPanel::UpdateBoxTimerTxt);
    hub->settingBoxTimerShowTxt.Remove(this, &MainPanel::UpdateBoxTimerShowTxt);
    hub->hallXinShouYinDaoManager.Remove(this, &MainPanel::SettingXinShouYinDaoState);
}

void MainPanel::BindButtons() {
    // Skips buttons that were never set. The listener is registered with this hall as its owner.
    auto bind = [this](const engine::Ref<engine::Button>& b, auto fn) {
        if (engine::Button* button = b.get()) button->onClick.AddListener(this, fn);
    };
    bind(startBtn, [this] { Play(); });
    bind(startBtnN, [] {
        // The index is written before the panel opens, so the panel can start from the current
        // map.
        AccountData::mapPanelShowIndex = AccountData::curMapIndex;
        OpenPanel("MapPanel", false);
        Click();
    });
    bind(yinDao_mapBtn, [this] {
        PlayerPrefs::SetInt(DataSaveKeyValues::mapYinDao, 2);
        if (yinDao_mapBtn) yinDao_mapBtn->gameObject()->parent()->SetActive(false);
        AccountData::mapPanelShowIndex = AccountData::curMapIndex;
        OpenPanel("MapPanel", false);
        Click();
    });
    bind(signinBtn, [] {
        OpenPanel("SingInPanel", false);
        Click();
    });
    bind(yinDao_upLevelBtn, [this] {
        // Each press moves the stored step on by one, from 3 to 4 for instance.
        // SettingXinShouYinDaoState keeps the step only once it has reached 4.
        PlayerPrefs::SetInt(DataSaveKeyValues::curYinDaoIndex, profile::ReadInt(DataSaveKeyValues::curYinDaoIndex, 0, 0, 4) + 1);
        if (yinDao_upLevelBtn) {
            yinDao_upLevelBtn->SetInteractable(false);
            yinDao_upLevelBtn->gameObject()->parent()->SetActive(false);
        }
        OpenPanel("GaragePanelNew", false);
        Click();
    });
    bind(settingBtn, [] {
        OpenPanel("SettingPanelNew", false);
        Click();
    });
    bind(bgBtn, [] {
        auto* hub = DelegateMgr::Instance();
        hub->settingHallCarDwTipKuangState.Invoke(0);
        hub->closeMenuAllTipKuang.Invoke();
    });
    if (GameObject* dw = carDwParent.get()) {
        if (auto* b = dw->GetComponent<engine::Button>())
            b->onClick.AddListener(this, [] {
                auto* hub = DelegateMgr::Instance();
                hub->settingHallCarDwTipKuangState.Invoke(1);
            });
        if (GameObject* rules = dw->FindChild("carDw"))
            if (auto* b = rules->GetComponent<engine::Button>()) b->onClick.AddListener(this, [] { OpenPanel("DwRulePanel", false); });
    }
    if (GameObject* slots = allBoxsParent.get())
        for (int i = 0; i < 4; ++i)
            if (GameObject* slot = slots->FindChild("BoxBG_" + std::to_string(i)))
                if (auto* b = slot->GetComponent<engine::Button>())
                    b->onClick.AddListener(this, [i] {
                        std::string state = AccountData::hallBoxState;
                        // A slot's digit stands at twice its number, so slot 2 is read from
                        // character 4. The length test comes first, as the stored text may be too
                        // short to hold every slot; only a '0' brings up the tip.
                        if (size_t(i * 2) < state.size() && state[size_t(i * 2)] == '0')
                            FrameWork::TipsMgr::Instance()->OpenTips(AccountData::FromLanguageSettingTxt("box_04"), 1);
                    });
}

// ---- Play and the match start

void MainPanel::Play() {
    FrameWork::Utils::GASendEvent("EnterGame");
    for (auto& g : allGameObjects)
        if (GameObject* o = g.get()) o->SetActive(false);
    // The mask goes up before anything is started, so a second tap cannot start the match again.
    if (mask) mask->gameObject()->SetActive(true);
    auto* hub = DelegateMgr::Instance();
    if (AccountData::GetFailCount() <= 0 || !FrameWork::HasPanelScreen("StrongerPanel")) {
        // Without the strengthen offer a losing streak starts the match as a win would.
        if (AccountData::GetFailCount() > 0) engine::Log::Debug("MainPanel: no strengthen offer yet, starting the match");
        hub->startGoToMainGameScene.Invoke();
    } else {
        // Hides the same widgets once more, which changes nothing, and lowers the mask so that the
        // offer can be used.
        OpenOtherUi("StrongerPanel");
    }
    Click();
}

int MainPanel::MapNumberFor(int curMapIndex) {
    // 0 is the random entry; an index naming no map draws as 0 does (its scene does not exist).
    const int arenas = ArenaCatalogue::Get().ArenaCount();
    // With 3 arenas, 2 gives 2, while 0, -1 and 7 each fall through to a draw from 1 to 3. The
    // upper bound of the draw is exclusive, hence the added one.
    if (curMapIndex >= 1 && curMapIndex <= arenas) return curMapIndex;
    return engine::Random::Range(1, arenas + 1);
}

std::string MainPanel::RandomPlayerName(int language) { return GameMgr::RandomPlayerName(language); }

// The stored index is only read, so the random entry draws a new map at each start and stays
// selected afterwards.
void MainPanel::StartGoToMainGameScene() { MatchStart::GoTo(ArenaCatalogue::Get().SceneOf(MapNumberFor(AccountData::curMapIndex))); }

// ---- the hall's parts

void MainPanel::BackMain() {
    // If the hall itself was inactive, this runs OnEnable again before its widgets are switched
    // back on.
    gameObject()->SetActive(true);
    for (auto& g : allGameObjects)
        if (GameObject* o = g.get()) o->SetActive(true);
}

bool MainPanel::OpenPanel(const std::string& name, bool closeOtherIs) {
    // A name without a registered screen is logged and reported as false rather than passed to the
    // manager. The callers in this class do not use the result.
    if (!FrameWork::HasPanelScreen(name)) {
        engine::Log::Debug("MainPanel: ", name, " is not built yet");
        return false;
    }
    UIMgr::Instance()->OpenUI(name, false, closeOtherIs);
    return true;
}

void MainPanel::OpenOtherUi(const std::string& name) {
    // Checked before anything is hidden; otherwise an unknown name would leave an empty hall with
    // no panel over it.
    if (!FrameWork::HasPanelScreen(name)) {
        engine::Log::Debug("MainPanel: ", name, " is not built yet");
        return;
    }
    for (auto& g : allGameObjects)
        if (GameObject* o = g.get()) o->SetActive(false);
    UIMgr::Instance()->OpenUI(name, false, false);
    if (mask && mask->gameObject()->activeSelf()) mask->gameObject()->SetActive(false);
}

void MainPanel::OpenSkinPanel() {
    UIMgr::Instance()->OpenUI("SkinPanel", false, true);
    if (skinBg) skinBg->SetActive(true);
    Click();
}

void MainPanel::RefreshMain() {
    auto* hub = DelegateMgr::Instance();
    // The tip is started only when the state asks for it and some handler is listening.
    if (AccountData::upLevelState == 1 && hub->dwTipAnim) hub->dwTipAnim.Invoke(true);
}

void MainPanel::SigninTipEffectAnim(bool openIs) {
    for (auto& g : signinEffAnim)
        if (GameObject* o = g.get()) o->SetActive(openIs);
}

void MainPanel::UpdateMapName(int) {
    // The argument is ignored and the index is read from AccountData, so whoever fires the event
    // must store the new index first.
    if (curMapNameTxt) curMapNameTxt->SetText(AccountData::GetCurrentMapName(AccountData::curMapIndex));
    auto* hub = DelegateMgr::Instance();
    hub->settingHallSwitchMapBtnState.Invoke();
}

void MainPanel::SettingXinShouYinDaoState() {
    // Progress short of 4 does not survive: a stored 2 is written back as 0 and the button is
    // shown from the start. A stored 4 is left alone and the button's parent is hidden.
    int step = profile::ReadInt(DataSaveKeyValues::curYinDaoIndex, 0, 0, 4);
    if (step <= 3) PlayerPrefs::SetInt(DataSaveKeyValues::curYinDaoIndex, 0);
    if (yinDao_upLevelBtn)
        if (GameObject* parent = yinDao_upLevelBtn->gameObject()->parent()) parent->SetActive(step < 4);
}

void MainPanel::SettingHallCarModeState(bool carState, float carDepth, float carScale, float posY, bool) {
    if (GameObject* group = GameObject::Find("ModelGroup")) {
        // Works by object name, so it reaches only the player's current car. If another car is on
        // show, no child has this name and just the camera is changed.
        if (GameObject* car = group->FindChild("HallCar_" + std::to_string(AccountData::playerCurCarIndex))) {
            car->SetActive(carState);
            car->transform()->SetLocalScale(engine::Vector3::one() * carScale);
            // Only the height is replaced; the car keeps its place on the other two axes.
            engine::Vector3 p = car->transform()->localPosition();
            car->transform()->SetLocalPosition({p.x, posY, p.z});
        }
        if (GameObject* cam = group->FindChild("HallModelCamera")) {
            cam->SetActive(carState);
            if (auto* c = cam->GetComponent<engine::Camera>()) c->depth = carDepth;
        }
    }
    UpdateCarDwInfo();
}

void MainPanel::UpdateCarMode(const std::string& carName, bool carState) {
    GameObject* model = carMode.get();
    if (!model) {
        engine::Log::Warn("MainPanel: no hall car model");
    } else {
        // The test uses the passed name but the template comes from curLookupCarName, so both must
        // name the same car before the call. Passing the car already on show loads nothing and
        // only refreshes its material and visibility.
        if (model->name() != "Hall" + carName) {
            const engine::Template* t = engine::World::Current().resources().LoadTemplate(hallCarModePath + AccountData::curLookupCarName);
            if (t) {
                GameObject* fresh = engine::Instantiate(t, model->parent());
                // Place and turn come from the values kept in Start, while scale and layer are
                // copied from the old model, which therefore has to outlive these lines. On
                // another layer the hall's car camera would not draw the new car.
                fresh->transform()->SetLocalRotation(originRotation);
                fresh->transform()->SetLocalPosition(originPos);
                fresh->transform()->SetLocalScale(model->transform()->localScale());
                SetLayerAll(fresh, model->layer());
                GameObject::Destroy(model);
                // SettingHallCarModeState and the name test above both rely on this form of the
                // name.
                fresh->SetName("Hall" + carName);
                carMode = model = fresh;
            } else {
                // The old model stays in place when the template cannot be loaded.
                engine::Log::Warn("MainPanel: no hall model ", hallCarModePath, AccountData::curLookupCarName);
            }
        }
        size_t material = size_t(std::max(0, AccountData::curCarMaterialIndex));
        if (auto* r = HallCarModel::BodyRenderer(*model); r && material < allCarMaterials.size())
            r->SetSharedMaterial(allCarMaterials[material]);
        model->SetActive(carState);
    }
    if (GameObject* group = GameObject::Find("ModelGroup"))
        if (GameObject* cam = group->FindChild("HallModelCamera")) {
            // Puts back the hall's usual depth, whatever SettingHallCarModeState was last given.
            if (auto* c = cam->GetComponent<engine::Camera>()) c->depth = 90;
            cam->SetActive(carState);
        }
    UpdateCarDwInfo();
}

void MainPanel::UpdateCarDwInfo() {
    int car = AccountData::playerCurCarIndex;
    // Level and crowns are stored per car, so this has to run again after each change of car.
    EndPanelPayout::DivisionStep d =
        EndPanelPayout::DivisionOf(EndPanelPayout::StoredDivisionLevel(car), EndPanelPayout::StoredDivisionCrowns(car));
    std::string icon = AccountData::LoadPlayerDuanWeiImg(d.level);
    // An empty path keeps the picture that is already there.
    if (curCarDwIcon && !icon.empty()) curCarDwIcon->sprite = icon;
    if (curCarDwExp) curCarDwExp->SetFillAmount(d.fill);
    // At the top division the bar is full and the text reads the top row's crowns over themselves.
    if (curCarDwExpTxt)
        curCarDwExpTxt->SetText(d.atTop ? std::to_string(d.need) + "/" + std::to_string(d.need)
                                        : std::to_string(d.crowns) + "/" + std::to_string(d.need));
    if (dWText)
        if (const Table_level::Data* row = Table_level::data().Find(d.level)) dWText->SetText(row->level_num);
}

HallBoxManager* MainPanel::Slot(int i) const {
    // Gives null when the parent, the slot or its component is missing, and the callers test for
    // that.
    GameObject* slots = allBoxsParent.get();
    GameObject* slot = slots ? slots->FindChild("BoxBG_" + std::to_string(i)) : nullptr;
    return slot ? slot->GetComponent<HallBoxManager>() : nullptr;
}

void MainPanel::UpdateBoxState() {
    engine::Log::Debug("MainPanel: boxes ", AccountData::hallBoxState);
    const std::string& state = AccountData::hallBoxState;
    for (int i = 0; i < 4; ++i) {
        HallBoxManager* slot = Slot(i);
        if (!slot) continue;
        char digit = HallBoxManager::StoredDigit(i);
        // Slots beyond the end of the stored text keep the look they had.
        if (size_t(i * 2) >= state.size()) continue;
        // The box won in the last match stays out of sight until it has flown into its slot.
        if (digit == '1' && AccountData::playEndGetBoxAnim && i == AccountData::curGetBoxPos) digit = '0';
        // With '2' in slot 0 and '1' in slot 3, slot 0 sets the timer text and slot 3 clears it
        // again. InitBox then writes nothing, and UpdateBoxTimerTxt finds slot 0 at its next call.
        if (digit == '1') boxTimerTxt = nullptr;  // the next tick finds the counting slot again
        slot->Draw(digit);
        if (digit == '2') boxTimerTxt = slot->boxTimerTxt;
    }
    // Comes after the loop so that it overrides whatever was drawn for the slot the box is flying
    // to.
    if (AccountData::playEndGetBoxAnim)
        if (HallBoxManager* slot = Slot(AccountData::curGetBoxPos)) slot->ShowEmpty();
    InitBox();
}

void MainPanel::ShowGetBox(int boxPos, bool boxState) {
    // The won box has arrived: later redraws of the hall show it.
    AccountData::playEndGetBoxAnim = false;
    if (HallBoxManager* slot = Slot(boxPos)) {
        // A stored '0' wins over boxState: there is no box to draw, so the slot is shown empty.
        if (boxState && HallBoxManager::StoredDigit(boxPos) != '0')
            slot->Draw(HallBoxManager::StoredDigit(boxPos));
        else
            slot->ShowEmpty();
    }
}

std::string MainPanel::CountdownText() {
    if (GameData::boxTimeM == 0 && GameData::boxTimeS == 0) return AccountData::FromLanguageSettingTxt("main_16");
    char buf[32];
    // Both parts are padded to two digits, so 5 minutes 7 seconds reads "05:07". The casts match
    // the format whatever integer type the fields have.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(GameData::boxTimeM), static_cast<long long>(GameData::boxTimeS));
    return buf;
}

void MainPanel::UpdateBoxTimerTxt() {
    // Borrows from the minutes when the seconds run out: 2:00 becomes 1:59. At 0:00 neither branch
    // applies, so the time never goes below zero.
    if (GameData::boxTimeS > 0) {
        --GameData::boxTimeS;
    } else if (GameData::boxTimeM > 0) {
        --GameData::boxTimeM;
        GameData::boxTimeS = 59;
    }
    // Written back at each tick in the form minutes, underscore, seconds, such as "1_59", so the
    // stored text follows the counters.
    AccountData::boxTime = std::to_string(GameData::boxTimeM) + "_" + std::to_string(GameData::boxTimeS);
    // Searches only while no text is known, and takes the first slot whose digit is '2'.
    if (!boxTimerTxt)
        for (int i = 0; i < 4; ++i)
            if (HallBoxManager::StoredDigit(i) == '2')
                if (HallBoxManager* slot = Slot(i)) {
                    boxTimerTxt = slot->boxTimerTxt;
                    break;
                }
    InitBox();
}

void MainPanel::UpdateBoxTimerShowTxt(engine::Text* text) {
    // Lets another object hand over the text to write to. Null is accepted, and InitBox then does
    // nothing until a tick finds a slot.
    boxTimerTxt = text;
    InitBox();
}

void MainPanel::InitBox() {
    if (engine::Text* t = boxTimerTxt.get()) t->SetText(CountdownText());
}

engine::Routine MainPanel::InterstitialLoop() {
    while (true) {
        // The wait comes first, so no advert is requested at the moment the hall appears.
        co_await engine::WaitForSeconds(kInterstitialWait);
        ShowInterstitial();
    }
}

void MainPanel::ShowInterstitial() {
    // Without an SDK manager the request is dropped, and the loop simply tries again after the
    // next wait.
    if (AllSdkManager* sdk = AllSdkManager::Ins.get()) sdk->ShowInterstitialAD();
}
