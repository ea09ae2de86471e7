/*
 * Runs a 31-step reward ladder: it shows how far the player has climbed, marks the rewards that
 * are ready and pays one out on a tap. OnEnable builds the rows on the first showing, then Refresh
 * reads the level, the crowns and the stored taken flags and has SetGlow fill glowing_. That set
 * is the shared state: OnButtonClickEvents pays only for a level in it, and GetUpLevelState
 * derives upLevelState from it, so it must run after the glows are up to date.
 */
#include "garage/UnLockDwPanel.h"

#include <algorithm>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/tables/Table_level.h"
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
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "garage/CarStore.h"

using engine::GameObject;
using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

using FrameWork::Hub;
std::string Tx(const std::string& id) { return AccountData::FromLanguageSettingTxt(id); }
void Toast(const std::string& s) { FrameWork::TipsMgr::Instance()->OpenTips(s, 0); }
engine::Text* Txt(GameObject* g, const char* p) { return ScreenBuild::TextOf(g, p); }
engine::Image* Img(GameObject* g, const char* p) { return ScreenBuild::ImageOf(g, p); }
// The key is the level minus one, so level 2 is stored under 1. A key that was never written reads
// as not taken.
bool Taken(int key) { return PlayerPrefs::GetInt(K::unLockIcon + std::to_string(key), 0) == 1; }
// Each table row holds the crowns needed to reach its level from the one before, so the sum is the
// total for the climb. With exp 0, 10 and 20 on levels 1 to 3, CrownsTo(3) is 30. Levels without a
// row add nothing.
int CrownsTo(int level) {
    int sum = 0;
    for (int l = 1; l <= level; ++l)
        if (const auto* r = Table_level::data().Find(l)) sum += r->exp;
    return sum;
}
const std::string& Caption(const Table_level::Data& r) { return AccountData::language == 0 ? r.reward_name : r.reward_name_en; }
const std::string& Description(const Table_level::Data& r) { return AccountData::language == 0 ? r.reward_msg : r.reward_msg_en; }

}  // namespace

void UnLockDwPanel::Start() {
    if (backBtn)
        backBtn->onClick.AddListener(this, [this] {
            CloseAllTips();
            UIMgr::Instance()->CloseUI(gameObject()->name());
            SoundMgr::Instance()->PlaySoundEffect("click");
        });
    if (closeTipBtn) closeTipBtn->onClick.AddListener(this, [this] { CloseAllTips(); });
    if (dwYinDaoBtn)
        dwYinDaoBtn->onClick.AddListener(this, [this] {
            // Counts the guide step as done, hides the guide and then acts as a tap on level 2,
            // since index 1 stands for level 2.
            PlayerPrefs::SetInt(K::curYinDaoIndex, PlayerPrefs::GetInt(K::curYinDaoIndex, 0) + 1);
            if (DwYinDao) DwYinDao->SetActive(false);
            OnButtonClickEvents(1);
        });
}

// Fills in what depends only on the table and hooks up the row buttons. It runs once, guarded by
// built_, because a second run would add the click listeners again.
void UnLockDwPanel::BuildRows() {
    built_ = true;
    allMapBtns.assign(allDwItems.size(), nullptr);
    allTips.clear();
    for (size_t i = 0; i < allDwItems.size(); ++i) {
        GameObject* row = allDwItems[i].get();
        int level = 31 - int(i);
        const auto* r = Table_level::data().Find(level);
        GameObject* tip = row->FindChild("Tip");
        // Added even when the row has no Tip, so that allTips keeps the same indexes as the rows;
        // users of the list check for null.
        allTips.emplace_back(tip);
        if (tip)
            if (auto* b = tip->GetComponent<engine::Button>()) b->onClick.AddListener(this, [this] { CloseAllTips(); });
        if (!r) continue;
        if (auto* t = Txt(row, "ExpText")) t->SetText(std::to_string(CrownsTo(level)));
        if (!r->reward_pic.empty())
            if (auto* img = Img(row, "lightBg/mapIcon")) img->sprite = path + r->reward_pic;
        if (auto* img = Img(row, "lightBg"))
            if (lightBgType.size() > 1) img->sprite = lightBgType[r->reward_type == 1 ? 1 : 0];
        if (auto* t = Txt(row, "DwIcon/dWTxt")) t->SetText(r->level_num);
        if (auto* img = Img(row, "DwIcon")) img->sprite = "DuanWei/" + r->level_icon;
        GameObject* btnObj = row->FindChild("lightBg/mapIcon");
        auto* btn = btnObj ? btnObj->GetComponent<engine::Button>() : nullptr;
        size_t entry = size_t(level - 1);
        // The rows run downwards and this list upwards: row 0 is level 31 and goes to entry 30.
        // The bound check drops levels that a shorter row list has no entry for.
        if (entry < allMapBtns.size()) allMapBtns[entry] = btn;
        // Level 1 carries no reward, so its picture gets no listener.
        if (btn && level >= 2) btn->onClick.AddListener(this, [this, level] { OnButtonClickEvents(level - 1); });
    }
    Texts();
}

void UnLockDwPanel::OnEnable() {
    Hub()->settingMenuState.Invoke(false, false);
    Hub()->hallMapTipAnim.Invoke(false);
    if (!built_) BuildRows();
    // Must come before GetUpLevelState, which only looks at the glows that Refresh sets.
    Refresh();
    engine::Log::Debug("段位引导：", PlayerPrefs::GetInt(K::curYinDaoIndex, 0));
    CenterOnItem(RowOf(AccountData::CurLevel()));
    GetUpLevelState();
    // Repeated on every showing, so a language changed while the panel was closed is picked up
    // without rebuilding the rows.
    Texts();
}

// Brings every row in line with the stored progress. It indexes allDwItems for levels 1 to 31
// without a check, so the list must hold at least 31 rows. At level 5 with 10 crowns and a next
// step of 40, steps 1 to 4 are full, step 5 is at 0.25 and the rest are empty.
void UnLockDwPanel::Refresh() {
    int level = AccountData::CurLevel();
    const auto& table = Table_level::data();
    const auto* next = table.Find(level + 1);
    for (int l = 1; l <= 31; ++l) {
        GameObject* row = allDwItems[size_t(RowOf(l))].get();
        float fill = l <= level ? 1.0f : 0.0f;
        // The current step fills with the crowns toward the next; at the top every step is full.
        if (l == level && next && next->exp > 0) fill = std::clamp(AccountData::curExp / float(next->exp), 0.0f, 1.0f);
        if (auto* img = Img(row, "Item")) img->SetFillAmount(fill);
        if (GameObject* marker = row->FindChild("BiaoQingIcon")) {
            marker->SetActive(l == level);
            if (l == level)
                if (auto* t = Txt(marker, "Text")) t->SetText(std::to_string(int(AccountData::curExp) + CrownsTo(level)));
        }
        int key = l - 1;
        // Step 1 has nothing to take, so its mark follows the level instead of a stored flag.
        if (GameObject* mark = row->FindChild("UnLockIcon")) mark->SetActive(l == 1 ? level >= 1 : Taken(key));
        SetGlow(RowOf(l), l >= 2 && level >= l && !Taken(key));
    }
}

void UnLockDwPanel::SetGlow(int rowIndex, bool on) {
    GameObject* row = allDwItems[size_t(rowIndex)].get();
    int level = 31 - rowIndex;
    engine::Image* glow = Img(row, "lightBg");
    if (!glow) return;
    engine::Transform* t = glow->transform();
    if (on) {
        glow->SetEnabled(true);
        // The pulse starts only for a level that is not yet in the set, so repeated calls from
        // Refresh do not stack tweens on one transform.
        if (!glowing_.count(level)) {
            t->SetLocalScale(engine::Vector3::one());
            engine::Tweens::DOScale(t, 0.8f, 1.0f)->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo);
        }
        glowing_.insert(level);
    } else {
        glowing_.erase(level);
        // The pulse can stop anywhere between 1 and 0.8, so the scale is put back after the kill.
        // Only the image component is switched off, and the mapIcon object below it stays active.
        engine::Tween::Kill(t);
        t->SetLocalScale(engine::Vector3::one());
        glow->SetEnabled(false);
    }
}

// Writes the texts that depend on the language. "Text" and "text" are two different children, the
// caption and the description.
void UnLockDwPanel::Texts() {
    for (size_t i = 0; i < allDwItems.size(); ++i) {
        GameObject* row = allDwItems[i].get();
        const auto* r = Table_level::data().Find(31 - int(i));
        if (!r) continue;
        if (auto* t = Txt(row, "DwIcon/Text")) t->SetText(CarStore::DivisionName(31 - int(i)));
        if (auto* t = Txt(row, "Text")) {
            t->SetText(Caption(*r));
            // An amount has no description under it: it stands in the middle of its card.
            auto* rt = static_cast<engine::RectTransform*>(t->transform());
            rt->SetAnchoredPosition({rt->anchoredPosition().x, Description(*r).empty() ? 0.0f : 30.0f});
        }
        if (auto* t = Txt(row, "text")) t->SetText(Description(*r));
        // Only reward type 0 has an explanation to open, so the tips of other rows are left
        // unfilled.
        if (r->reward_type == 0 && !r->reward_pic.empty()) {
            if (auto* img = Img(row, "Tip/Icon")) img->sprite = path + r->reward_pic;
            if (auto* t = Txt(row, "Tip/IconName")) t->SetText(Caption(*r));
            if (auto* t = Txt(row, "Tip/Text")) t->SetText(Description(*r));
        }
    }
}

void UnLockDwPanel::CloseAllTips() {
    for (auto& t : allTips)
        if (t) t->SetActive(false);
}

// Handles a tap on the reward of level k + 1. A ready reward is paid, an unreached one only brings
// a message, and a taken one toggles its tip. Because taken is set after paying, a freshly paid
// prop goes on to open its tip in the same tap.
void UnLockDwPanel::OnButtonClickEvents(int k) {
    int L = k + 1;
    if (L < 2 || L > 31) return;
    GameObject* row = allDwItems[size_t(RowOf(L))].get();
    const auto* r = Table_level::data().Find(L);
    bool taken = Taken(k);
    if (AccountData::CurLevel() >= L && Glowing(L) && !taken && r) {
        // Paid and marked taken in the same frame, so the store holds both or neither.
        UnLockType(r->reward_type, L);
        PlayerPrefs::SetInt(K::unLockIcon + std::to_string(k), 1);
        SetGlow(RowOf(L), false);
        if (GameObject* mark = row->FindChild("UnLockIcon")) {
            if (auto* img = mark->GetComponent<engine::Image>())
                if (unLockType.size() > 1) img->sprite = unLockType[1];
            mark->SetActive(true);
        }
        taken = true;
        CenterOnItem(RowOf(AccountData::CurLevel()));
        // Moves on to the lowest level still glowing. CenterOnItem kills the running scroll, so
        // this call replaces the one to the current level.
        for (int l = 2; l <= 31; ++l)
            if (Glowing(l)) {
                CenterOnItem(RowOf(l));
                break;
            }
    } else if (!taken) {
        Toast(Tx("main_02"));
    }
    if (taken) {
        bool anyOpen = false;
        // Read before CloseAllTips, which would otherwise hide that a tip was open. A tap with any
        // tip showing just closes it.
        for (auto& t : allTips) anyOpen = anyOpen || (t && t->activeSelf());
        CloseAllTips();
        if (!anyOpen && r && r->reward_type == 0)
            if (GameObject* tip = row->FindChild("Tip")) tip->SetActive(true);
    }
    // The call inside the log line is what recomputes upLevelState, and the next line reads it.
    // Dropping the log would leave the old value in place.
    engine::Log::Debug("升级状态：", GetUpLevelState());
    Hub()->dwTipAnim.Invoke(AccountData::upLevelState == 1);
}

// Pays out by type: 0 unlocks a prop kind, 1 a map, 2 adds currency. Props and maps already owned
// are not added again, but currency is paid on every call, so the caller has to check and set the
// taken flag.
void UnLockDwPanel::UnLockType(int type, int L) {
    const auto* r = Table_level::data().Find(L);
    if (!r) return;
    if (type == 0) {
        auto kinds = AccountData::GetUnlockKillIndex();
        if (std::find(kinds.begin(), kinds.end(), r->reward_id) == kinds.end()) {
            AccountData::SaveUnlockKillIndex(r->reward_id);
            Toast(Tx("main_02") + Caption(*r));
        }
    } else if (type == 2) {
        if (r->reward_id == 1) {
            AccountData::ChangeDiamond(r->reward_num);
            Toast(Tx("main_13") + " x" + std::to_string(r->reward_num));
        } else {
            AccountData::ChangeGold(r->reward_num);
            Toast(Tx("main_12") + " x" + std::to_string(r->reward_num));
        }
    } else if (type == 1) {
        int map = r->reward_id;
        auto maps = AccountData::GetUnlockMapIndex();
        if (std::find(maps.begin(), maps.end(), map) == maps.end()) {
            AccountData::SaveUnlockMapIndex(map);
            Toast(AccountData::GetUIWordWithTag("other5") + std::to_string(map));
            // A newly won map also becomes the selected one, in memory and in the prefs, before
            // listeners are told to update its name.
            AccountData::curMapIndex = map;
            PlayerPrefs::SetInt(K::curMapIndex, map);
            Hub()->updateCurrentMapNameTxt.Invoke(map);
        }
        PlayerPrefs::SetInt("Map_" + std::to_string(map), 1);
    }
}

int UnLockDwPanel::GetUpLevelState() {
    AccountData::upLevelState = glowing_.empty() ? 0 : 1;
    PlayerPrefs::SetInt(K::upLevelState, AccountData::upLevelState);
    return AccountData::upLevelState;
}

// Scrolls so that the middle of the row meets the middle of the view, within the ends of the
// content. With rows of 200, a view of 1000 and content of 6200, row 26 goes to 5200 + 100 - 500 =
// 4800, while row 30 would give 5600 and is held at 5200.
void UnLockDwPanel::CenterOnItem(int row) {
    if (!content || !viewPointTransform) return;
    float view = viewPointTransform->rect().height;
    float total = content->rect().height;
    // The inner max keeps the upper bound from dropping below zero when the content is shorter
    // than the view, as std::clamp needs ordered bounds.
    float goal = std::clamp(float(row) * rowHeight + rowHeight / 2 - view / 2, 0.0f, std::max(0.0f, total - view));
    engine::RectTransform* c = content.get();
    engine::Tween::Kill(c);
    // Tagged with the content as target, so that the Kill above finds it on the next call and two
    // scrolls never compete.
    engine::Tween::ToAxis([c] { return c->anchoredPosition(); }, [c](engine::Vector2 v) { c->SetAnchoredPosition(v); }, goal, 1.5f, 1)
        ->SetTarget(c);
}

void UnLockDwPanel::OnDisable() {
    ShowHallCar(true);
    Hub()->settingMenuShadowState.Invoke(0);
    // Reverses the settingMenuState sent by OnEnable.
    Hub()->settingMenuState.Invoke(true, true);
}
