/*
 * Runs the sign-in calendar, with progress kept in the prefs as one mark per day, a list of
 * claimed days and the date of the last claim. Start turns these into cell states: "get" is the
 * tick, "shadow" the cover and "kuang" the frame of the day that is open. Presses then read those
 * covers back to decide which day is meant, so the visible state is also working state. ClaimDay
 * and ClaimSeven store the claim before they open the box draw.
 */
#include "lobby/SingInPanel.h"

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/profile/ProfileTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"

using engine::GameObject;
using engine::PlayerPrefs;
using FrameWork::DelegateMgr;

namespace {
void Click() { SoundMgr::Instance()->PlaySoundEffect("click"); }
std::string Today() { return profile::DateText(engine::DeviceClock::NowLocal()); }
// A day mark counts only when it is 1.
bool Marked(int day) { return profile::ReadInt(std::to_string(day), 0) == 1; }
// Tells the listeners outside this panel to stop the sign-in hint.
void HideDot() {
    auto* hub = DelegateMgr::Instance();
    hub->signinTipAnim.Invoke(false);
}
}  // namespace

void SingInPanel::Toast(const std::string& id) { FrameWork::TipsMgr::Instance()->OpenTips(AccountData::FromLanguageSettingTxt(id), 0); }

// The kind has to be set before the draw opens, as it is passed through AccountData and not as an
// argument. Days 1 to 6 pass their entry of allBoxType, day 7 passes -1.
void SingInPanel::OpenDraw(int kind) {
    AccountData::boxOpenPos = 0;
    AccountData::curOpenBoxType = kind;
    if (!FrameWork::HasPanelScreen("BoxChouJiang")) {
        engine::Log::Debug("SingInPanel: the box draw is not built yet");
        return;
    }
    UIMgr::Instance()->OpenUI("BoxChouJiang", false, AccountData::otherBoxGet != OtherBoxGet::None);
}

// Maps days 1 to 6 to indexes 0 to 5 and day 7 to its own button. Another day, or a missing
// button, gives null, which Shown reports as hidden and SetShown ignores.
GameObject* SingInPanel::Child(int day, const std::string& name) const {
    engine::Button* b = day == 7 ? sevenDayBtn.get() : (day >= 1 && day <= 6 ? allDayBtns[size_t(day - 1)].get() : nullptr);
    return b ? b->gameObject()->FindChild(name) : nullptr;
}
bool SingInPanel::Shown(int day, const std::string& name) const {
    GameObject* g = Child(day, name);
    // Reads the child's own flag, so the answer does not depend on whether its parents are active.
    return g && g->activeSelf();
}
void SingInPanel::SetShown(int day, const std::string& name, bool on) {
    if (GameObject* g = Child(day, name)) g->SetActive(on);
}

// The claim button and the "claimed" text occupy the same spot, so one is hidden as the other
// appears.
void SingInPanel::Received() {
    if (getBtn) getBtn->gameObject()->SetActive(false);
    if (getIcon) getIcon->gameObject()->SetActive(true);
}

void SingInPanel::OnEnable() {
    int lang = AccountData::language;
    // The cast also covers a negative language: it becomes a huge index, fails the comparison and
    // leaves the sprite as it is.
    if (sevenDayBtn && size_t(lang) < sevenDayBtnSprites.size())
        if (auto* img = sevenDayBtn->gameObject()->GetComponent<engine::Image>()) img->sprite = sevenDayBtnSprites[size_t(lang)];
    if (getBtn && size_t(lang) < getBtnSprites.size())
        if (auto* img = getBtn->gameObject()->GetComponent<engine::Image>()) img->sprite = getBtnSprites[size_t(lang)];
    // The object name of each of these texts is its text id.
    for (engine::Text* t : {getIcon.get(), txtCommon_14.get(), txtCommon_12.get()})
        if (t) t->SetText(AccountData::FromLanguageSettingTxt(t->gameObject()->name()));
    for (size_t i = 0; i < allDayTitleTxt.size(); ++i)
        if (engine::Text* t = allDayTitleTxt[i].get())
            t->SetText(lang == 0 ? "第" + std::to_string(i + 1) + "天" : "Day " + std::to_string(i + 1));
}

void SingInPanel::Start() {
    if (closeBtn)
        closeBtn->onClick.AddListener(this, [] {
            UIMgr::Instance()->CloseUI("SingInPanel");
            auto* hub = DelegateMgr::Instance();
            hub->backToMainPanel.Invoke();
            Click();
        });
    // The day is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int day = 1; day <= 6; ++day) {
        engine::Button* b = allDayBtns[size_t(day - 1)].get();
        if (!b) continue;
        b->onClick.AddListener(this, [this, day] {
            Received();
            // Day 3 skips this early call; its hint is switched off in ClaimDay once the claim is
            // stored.
            if (day != 3) HideDot();
            ClaimDay(day);
        });
    }
    if (sevenDayBtn) sevenDayBtn->onClick.AddListener(this, [this] { SevenDayButton(); });
    if (getBtn) getBtn->onClick.AddListener(this, [this] { ClaimButton(); });

    // Must come before the list and the marks are read, so that the cells are drawn from what it
    // leaves behind.
    AccountData::DeleteSigninAllSaveData();
    for (int day = 1; day <= 7; ++day) {
        // Covers are buttons too: a press on the tick answers "box_03", a press on the shadow
        // "tooltip_04". The name is copied into the listener as a string of its own.
        for (const char* cover : {"get", "shadow"})
            if (GameObject* g = Child(day, cover))
                if (auto* b = g->GetComponent<engine::Button>())
                    b->onClick.AddListener(this, [cover = std::string(cover)] { Toast(cover == "get" ? "box_03" : "tooltip_04"); });
        // Day 7 shares the cover listeners but has no entry in allDayBtns, so the loop ends before
        // indexing it.
        if (day == 7) break;
        // Days 1 to 6 start locked: not pressable, covered, without tick or frame. The steps below
        // lift this for one day at most.
        allDayBtns[size_t(day - 1)]->SetInteractable(false);
        SetShown(day, "get", false);
        SetShown(day, "shadow", true);
        SetShown(day, "kuang", false);
    }
    allSinginDataGet = profile::ReadText(DataSaveKeyValues::singinData, "");
    // The k-th claim recorded marks day k + 1 (claims go in order).
    size_t k = 0, at = 0;
    // With "1|2" the first pass reads "1" and moves to index 2, the second reads "2", finds no
    // further bar and stops; days 1 and 2 get their tick if both marks are 1. An entry that is
    // unreadable or unmarked shows no tick but still uses up its place. Six entries at most are
    // read.
    while (!allSinginDataGet.empty() && at <= allSinginDataGet.size() && k < 6) {
        size_t bar = allSinginDataGet.find('|', at);
        std::string entry = allSinginDataGet.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        int n = 0;
        if (profile::ParseInt(entry, n) && Marked(n)) SetShown(int(k) + 1, "get", true);
        ++k;
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    // Despite its name, CanSingin is used throughout as "already claimed today": true leaves each
    // day locked and shows the text in place of the button.
    bool done = AccountData::CanSingin();
    bool openToday = false;
    if (!done)
        for (int day = 1; day <= 6; ++day)
            if (!Shown(day, "get")) {
                allDayBtns[size_t(day - 1)]->SetInteractable(true);
                SetShown(day, "kuang", true);
                SetShown(day, "shadow", false);
                openToday = true;
                break;
            }
    if (getIcon) getIcon->gameObject()->SetActive(done);
    if (getBtn) getBtn->gameObject()->SetActive(!done);
    bool seven = Marked(7);
    SetShown(7, "get", seven);
    SetShown(7, "shadow", seven);
    // Day 7 can be pressed only if it is unclaimed and none of the first six days is open.
    if (sevenDayBtn) sevenDayBtn->SetInteractable(!seven && !openToday);
}

// The checks run from the visible cover to the stored data, and each refusal leaves the prefs
// untouched. With an empty list only day 1 may be claimed, and its old mark is not consulted;
// later days also need the key of the day before.
void SingInPanel::ClaimDay(int day) {
    if (day < 1 || day > 6) return;
    if (Shown(day, "shadow")) return Toast("box_03");
    if (AccountData::CanSingin()) return Toast("tooltip_04");
    // Read again from the prefs, since allSinginDataGet is filled once in Start and does not
    // follow later claims.
    std::string list = profile::ReadText(DataSaveKeyValues::singinData, "");
    int state = 0;
    if (list.empty()) {
        if (day != 1) return Toast("tooltip_04");
    } else {
        state = profile::ReadInt(std::to_string(day), 0);
    }
    if (day > 1 && !PlayerPrefs::HasKey(std::to_string(day - 1))) return Toast("tooltip_04");
    if (state == 1) return Toast("box_03");
    if (state != 0) return;
    engine::Log::Debug("签到");
    // The claim is stored whole in this frame: the mark, the list, the date, then the draw.
    PlayerPrefs::SetInt(std::to_string(day), 1);
    allDayBtns[size_t(day - 1)]->SetInteractable(false);
    // Appends the day: "1|2" becomes "1|2|3" on day 3, and an empty list becomes "1" without a
    // bar.
    PlayerPrefs::SetString(DataSaveKeyValues::singinData, list.empty() ? std::to_string(day) : list + "|" + std::to_string(day));
    PlayerPrefs::SetString(DataSaveKeyValues::singinTime, Today());
    HideDot();
    SetShown(day, "get", true);
    // The cover is also what later presses test, so it has to go up with the claim.
    SetShown(day, "shadow", true);
    SetShown(day, "kuang", false);
    OpenDraw(allBoxType[size_t(day - 1)]);
}

// Start leaves at most one of the first six days uncovered, and that is the one claimed. If all
// are covered, the press is meant for day 7.
void SingInPanel::ClaimButton() {
    for (int day = 1; day <= 6; ++day)
        if (!Shown(day, "shadow")) {
            ClaimDay(day);
            Received();
            return;
        }
    ClaimSeven();
    Click();
}

void SingInPanel::SevenDayButton() {
    // An uncovered day is still waiting to be claimed and goes first, so the chest only answers
    // with a toast.
    for (int day = 1; day <= 6; ++day)
        if (!Shown(day, "shadow")) return Toast("tooltip_04");
    Received();
    ClaimSeven();
}

void SingInPanel::ClaimSeven() {
    // One claim per date holds for the chest as well: on the day box 6 was taken, this returns
    // without storing anything.
    if (AccountData::CanSingin() || Marked(7)) return;
    HideDot();
    Received();
    if (Shown(7, "shadow")) return;
    SetShown(7, "shadow", true);
    SetShown(7, "get", true);
    if (sevenDayBtn) sevenDayBtn->SetInteractable(false);
    PlayerPrefs::SetInt("7", 1);
    // Day 7 takes the calendar day too, so the new cycle cannot start on the same date.
    PlayerPrefs::SetString(DataSaveKeyValues::singinTime, Today());
    OpenDraw(-1);
}
