/*
 * Shows which maps are open and stores the tapped one as the current map. Locking has no flag of
 * its own here: an entry counts as locked while its child 0 is active. OnEnable hides that child
 * for the indices the account lists as unlocked, and MapBtnOnClick reads it back to choose between
 * storing the map and showing a tip. A position in grids is also the map index for names, crowns
 * and the saved choice.
 */
#include "lobby/MapPanel.h"

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/GameConst.h"
#include "data/profile/ProfilePrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"

using engine::GameObject;
using FrameWork::DelegateMgr;

namespace {
// NotDestoryGameObject listens to this delegate: the first flag shows the top bar, the second the
// bottom tabs, and either call also closes the open tip frames.
void MenuState(bool top, bool tabs) {
    auto* hub = DelegateMgr::Instance();
    hub->settingMenuState.Invoke(top, tabs);
}
// An index outside the table gives an empty text, which MapBtnOnClick takes as having no tip to
// show.
std::string Crowns(int i) {
    const auto& need = GameConst::unlockDwMap;
    return i >= 0 && size_t(i) < need.size() ? std::string(need[size_t(i)]) : std::string();
}
}  // namespace

void MapPanel::OnEnable() {
    MenuState(true, false);
    if (!xinShouYinDaoMapBtn)
        if (GameObject* g = GameObject::Find(xinShouYinDaoPath + "MapYinDao_MapPanel/mapBtn_mapPanel"))
            xinShouYinDaoMapBtn = g->GetComponent<engine::Button>();
    DrawTexts();
    for (int index : AccountData::GetUnlockMapIndex())
        if (index >= 0 && size_t(index) < grids.size() && grids[size_t(index)]) {
            GameObject* entry = grids[size_t(index)].get();
            // Children 0 and 1 are the lock overlays. This must come before the loop below, which
            // reads child 0 to decide on the lock text.
            for (int c = 0; c < 2 && c < entry->childCount(); ++c) entry->GetChild(c)->SetActive(false);
        }
    // The crowns a map needs are told only while it is locked: an open map needs none.
    for (auto& g : grids)
        if (GameObject* entry = g.get())
            if (GameObject* lock = entry->FindChild("UnLockText"))
                lock->SetActive(entry->childCount() > 0 && entry->GetChild(0)->activeSelf());
}

void MapPanel::OnDisable() {
    MenuState(true, true);
    // Only a stored 2 moves on to 3; other values stay as they are when the panel closes.
    if (profile::ReadInt(DataSaveKeyValues::mapYinDao, 0) == 2) engine::PlayerPrefs::SetInt(DataSaveKeyValues::mapYinDao, 3);
}

void MapPanel::Start() {
    if (backButton)
        backButton->onClick.AddListener(this, [] {
            UIMgr::Instance()->CloseUI("MapPanel");
            auto* hub = DelegateMgr::Instance();
            hub->backToMainPanel.Invoke();
            SoundMgr::Instance()->PlaySoundEffect("click");
        });
    for (int i = 0; i < int(grids.size()); ++i) {
        GameObject* entry = grids[size_t(i)].get();
        if (!entry) continue;
        // The index is captured by value, so each button keeps its own map number after the loop
        // ends.
        if (auto* b = entry->GetComponent<engine::Button>()) b->onClick.AddListener(this, [this, i] { MapBtnOnClick(i); });
    }
    DrawTexts();
}

void MapPanel::DrawTexts() {
    // Each showing, so the names follow a language changed since the panel was made.
    for (int i = 0; i < int(grids.size()); ++i) {
        GameObject* entry = grids[size_t(i)].get();
        if (!entry) continue;
        if (GameObject* n = entry->FindChild("MapNameBg/NameTxt"))
            if (auto* t = n->GetComponent<engine::Text>()) t->SetText(AccountData::GetCurrentMapName(i));
        if (GameObject* l = entry->FindChild("UnLockText"))
            if (auto* t = l->GetComponent<engine::Text>())
                t->SetText(AccountData::FromLanguageSettingTxt("other1") + Crowns(i) + AccountData::FromLanguageSettingTxt("other2"));
    }
}

void MapPanel::MapBtnOnClick(int i) {
    GameObject* entry = i >= 0 && size_t(i) < grids.size() ? grids[size_t(i)].get() : nullptr;
    // Entry 0 passes without a look at its overlay. For i = 2 the map is open only if entry 2
    // exists, has children and its child 0 is hidden.
    bool open = i < 1 || (entry && entry->childCount() > 0 && !entry->GetChild(0)->activeSelf());
    if (open) {
        AccountData::curMapIndex = i;
        engine::PlayerPrefs::SetInt(DataSaveKeyValues::curMapIndex, i);
        auto* hub = DelegateMgr::Instance();
        // Sent after curMapIndex is set, so a listener that reads the field already finds the new
        // map.
        hub->updateCurrentMapNameTxt.Invoke(i);
        UIMgr::Instance()->CloseUI("MapPanel");
        return;
    }
    std::string crowns = Crowns(i);
    if (crowns.empty()) return;
    FrameWork::TipsMgr::Instance()->OpenTips(AccountData::GetUIWordWithTag("other1") + crowns + AccountData::GetUIWordWithTag("other2"), 1);
}
