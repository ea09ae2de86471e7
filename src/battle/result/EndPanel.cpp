/*
 * Runs the result screen after a match: it shows place, kills, crowns and gold, credits them and
 * leads back to the GameMain scene. OnEnable clears the state of the previous opening and records
 * the payment. EndPanelAnim then works out the amounts and starts Reveal, which shows the rows one
 * by one, credits level and division and opens the payout buttons. Collecting and the tripled
 * payout exclude each other through paid_, and both finish in a coroutine. The panel is left from
 * Update, which picks up flags set by coroutines and ad callbacks.
 */
#include "battle/result/EndPanel.h"

#include <algorithm>
#include <climits>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "battle/result/EndPanelPayout.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_level.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"
#include "framework/HallCar.h"
#include "base/Utils.h"
#include "framework/flow/SceneMgr.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/flow/SceneMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/panels/UIMgr.h"
#include "base/Utils.h"
#include "platform/ADCallManager.h"
#include "platform/AllSdkManager.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using FrameWork::DelegateMgr;

namespace {

// Null is accepted, so callers can pass widgets that a layout does not have.
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
// Gives the parent of the widget, so that a whole row is shown or hidden with its text; null stays
// null.
GameObject* HolderOf(engine::Component* c) { return c ? c->gameObject()->parent() : nullptr; }
void Sound(const char* name) { SoundMgr::Instance()->PlaySoundEffect(name); }
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->SetText(s);
}
// to_string writes six decimals, and the trailing zeros and a bare point are cut: 12.5 goes from
// "12.500000" to "12.5". For 100 the cutting stops at the point, so the zeros of the whole number
// survive and "100" is left.
std::string FloatText(float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
// "+100", "x3" (built by append: GCC 12 misreads the operator+ form as an overlapping copy).
std::string Signed(const char* sign, long long v) {
    std::string s(sign);
    s.append(std::to_string(v));
    return s;
}
}  // namespace

void EndPanel::Start() {
    if (engine::Button* b = restartBtn.get()) b->onClick.AddListener(this, [this] { Restart(); });
    if (engine::Button* b = tripleBtn.get()) b->onClick.AddListener(this, [this] { TripleReward(); });
    if (engine::Button* b = starADBtn.get()) b->onClick.AddListener(this, [this] { OnStarADBtn(); });
    auto* hub = DelegateMgr::Instance();
    // Each of the three ad hooks is added only while its hub slot is empty, so a handler already
    // in place is neither doubled nor replaced.
    if (!hub->endPanelAD) hub->endPanelAD.Add(this, &EndPanel::TripleRewardCallBack);
    if (!hub->endPanelADCallBack) hub->endPanelADCallBack.Add(this, &EndPanel::AsynTripleRewardCallBack);
    if (!hub->endPanelCloseAD) hub->endPanelCloseAD.Add(this, &EndPanel::CloseADCallBack);
}

void EndPanel::OnEnable() {
    auto* hub = DelegateMgr::Instance();
    // Nothing of an earlier opening carries over: its waits, tweens and ad flags.
    StopAllCoroutines();
    for (auto& t : tweens_) t.Kill();
    tweens_.clear();
    // These flags must be down before the payout step can be raised further below; a
    // payoutStepRan_ left set would make EndPanelAnim return without showing or crediting
    // anything.
    payoutStepRan_ = paid_ = crowned_ = leaveNow_ = false;
    closeADCallBackIs = false;
    AccountData::receiveCallBackIs_EndPanel = false;

    upLevelIs = false;
    hub->switchBgMusic.Invoke(0);

    FindMenuWidgets();
    if (engine::Image* fill = expFillAmount.get()) {
        int level = AccountData::CurLevel();
        // At the top level there is no next need to divide by, so the bar is simply full.
        fill->SetFillAmount(level >= AccountData::GetMaxLevel() ? 1.0f
                                                                : AccountData::curExp / float(EndPanelPayout::NeedAbove(level)));
    }

    if (!expAnim) expAnim = GameObject::Find("Dialog/TipDialogRoot/expAnim");
    Show(expAnim.get(), false);
    hub->settingHallLightState.Invoke(true);
    for (auto& g : allBgAnimPars) Show(g.get(), false);

    // The division before this match's crowns are credited. ShowDivision compares against it later
    // to see whether the car has moved up, so it has to be read before CreditCarDivision runs.
    AccountData::lastLevel = EndPanelPayout::StoredDivisionLevel(AccountData::playerCurCarIndex);
    PlayerPrefs::SetInt(DataSaveKeyValues::lastLevel, AccountData::lastLevel);

    AccountData::UpdateGameTimesAndSave();
    AccountData::startCreatObstacle = false;
    AccountData::loadTime = 2;
    AccountData::killIsProp = false;

    if (!upLevelAnim) upLevelAnim = GameObject::Find("NormalUI_Other/UpLevelAnim");
    Show(upLevelAnim.get(), false);
    Show(HolderOf(curGetExpTxt.get()), false);
    Show(HolderOf(rankTxt.get()), false);
    Show(HolderOf(killTxt.get()), false);
    Show(kuangImg ? kuangImg->gameObject() : nullptr, false);
    Show(carDwParent.get(), false);
    Show(boxText.get(), false);
    hub->settingHallCarModeState.Invoke(true, 98, 2, 2, false);

    // Added at each opening and removed in OnDisable; the two must stay paired, or the handler
    // would pile up.
    hub->showGoldMultipleAnim.Add(this, &EndPanel::ShowGoldMultipleTxt);
    bool english = AccountData::language != 0;
    SetText(rankTxt, english ? "Ranked+0" : "排名+0");
    SetText(killTxt, english ? "Killed+0" : "杀敌+0");
    SetText(multileGoldTxt, "+0");
    SetText(paiMingShowTxt, "");  // the payout step names the place; not the last match's meanwhile

    SetButton(restartBtn.get(), false, false);
    SetButton(tripleBtn.get(), false, false);
    if (!hub->endPanelAnim) hub->endPanelAnim.Add(this, &EndPanel::EndPanelAnim);

    GameData* data = GameData::Instance();
    int look = data->IsWin ? 0 : 1;
    if (data->IsWin) {
        AccountData::ChangeTask(1, false);
        AccountData::ChangeAchieve(1, false);
    }
    if (curBG && look < int(bgTypeSprites.size())) curBG->sprite = bgTypeSprites[size_t(look)];
    if (kuangImg && look < int(kuangTypeSprites.size())) kuangImg->sprite = kuangTypeSprites[size_t(look)];
    // A win takes box 0, otherwise place 3 takes index 2. A place below 1 gives -1, which the next
    // line skips, as it does an index past the end of the list.
    int boxIndex = data->IsWin ? 0 : data->FinalRank >= 1 ? data->FinalRank - 1 : -1;
    if (boxImg && boxIndex >= 0 && boxIndex < int(boxTypeSprites.size())) boxImg->sprite = boxTypeSprites[size_t(boxIndex)];
    if (look < int(allBgAnimPars.size())) Show(allBgAnimPars[size_t(look)].get(), true);
    if (data->IsWin) Sound("sound_win");

    // The match's payment is on record from the opening frame: a crash while the badge plays
    // still pays it at the next start.
    int crowns = EndPanelPayout::Crowns(data->PlayerNum, data->FinalRank);
    // Uses the same crowns and kills as EndPanelAnim does later, so the recorded amounts match the
    // shown ones.
    EndPanelPayout::Begin(EndPanelPayout::Gold(data->KillNumber, crowns), crowns);
    if (GameObject* badge = endPanelAnimation.get()) {
        Show(winAnimBG.get(), true);
        badge->SetActive(false);  // a showing cut short by a close starts again
        badge->SetActive(true);
    } else if (hub->endPanelAnim) {
        // Without a badge there is nothing to wait for, so the payout step is raised at once.
        hub->endPanelAnim.Invoke();
    }

    AccountData::ChangeTask(0, false);
    AccountData::ChangeAchieve(0, false);
    // Moves the stored index from 0 to 1 and leaves a later value alone.
    if (profile::ReadInt(DataSaveKeyValues::curYinDaoIndex, 0, 0, 4) == 0) PlayerPrefs::SetInt(DataSaveKeyValues::curYinDaoIndex, 1);

    hub->settingTopAnimColor.Invoke(false);
    hub->settingMenuState.Invoke(true, false);
    // Hidden until Finish decides whether the star offer applies.
    Show(starADBtn ? starADBtn->gameObject() : nullptr, false);
}

void EndPanel::OnDisable() {
    DelegateMgr::Instance()->showGoldMultipleAnim.Remove(this, &EndPanel::ShowGoldMultipleTxt);
    Show(expAnim.get(), false);
    auto* hub = DelegateMgr::Instance();
    hub->settingTopAnimColor.Invoke(true);
}

void EndPanel::Update() {
    // Leaving is tested first and returns at once, so nothing else of this object runs after the
    // panel has been closed.
    if (leaveNow_) {
        leaveNow_ = false;
        Leave();
        return;
    }
    if (closeADCallBackIs) {
        // Lowered before the coroutine starts, so one closed ad starts one wait and not a new one
        // each frame.
        closeADCallBackIs = false;
        StartCoroutine(LeaveAfterAd());
    }
}

void EndPanel::EndPanelAnim() {
    if (!gameObject()->activeInHierarchy()) return;
    // A second payout-step event in the same opening (an animation raising it too) pays nothing more.
    if (payoutStepRan_) {
        engine::Log::Debug("EndPanel: payout step already ran for this match");
        return;
    }
    payoutStepRan_ = true;
    GameData* data = GameData::Instance();
    int place = data->FinalRank;
    // Both fields hold the crowns earned, not the place; the place itself stays in the local
    // variable.
    rank = paiMingGetGold = EndPanelPayout::Crowns(data->PlayerNum, place);
    kill = data->KillNumber;
    gold = EndPanelPayout::Gold(kill, rank);

    int language = AccountData::language;
    SetText(paiMingShowTxt, EndPanelPayout::PlaceText(place, language));
    // The layout's own labels are the Chinese ones; put back after an English opening.
    SetText(scoreLabelTxt, language != 0 ? "Score" : "得分");
    SetText(killLabelTxt, language != 0 ? "Killed" : "杀敌");
    // Ten points are shown per crown, so 7 crowns read "+70". The cast comes before the
    // multiplication, which is therefore done in the wider type.
    SetText(rankTxt, Signed("+", static_cast<long long>(paiMingGetGold) * 10));
    SetText(killTxt, Signed("x", kill));
    SetText(multileGoldTxt, std::to_string(gold) + " ×3");
    SetText(restartGoldNumTxt, std::to_string(gold));

    StartCoroutine(Reveal());
    Sound("account");
    StartCoroutine(FrameWork::Utils::DelayToInvokeDo([this] { ShowInterstitial(); }, 0.5f));
}

// Paces the screen by waits. Counted from the start, the experience row appears at 0.2 s, the star
// flies at 0.4, level and division are credited at 1.4, the crown and kill rows follow at 1.6 and
// 1.8, the triple button at 2.0, the gold counter at 3.0 and Finish at 3.2.
engine::Routine EndPanel::Reveal() {
    using engine::WaitForSeconds;
    // The crowns count as experience and must be added before CreditLevelAndDivision works out the
    // level from them.
    AccountData::curExp += float(rank);
    co_await WaitForSeconds(0.2f);

    Show(HolderOf(curGetExpTxt.get()), true);
    SetText(curGetExpTxt, Signed("+", rank));
    co_await WaitForSeconds(0.2f);

    if (GameObject* star = expAnim.get(); star && !star->activeSelf()) {
        star->SetActive(true);
        // The local position is kept because the move changes it; the star is put back there for
        // the next opening.
        Vector3 home = star->transform()->localPosition();
        Vector3 to = expAnimTargetPos ? expAnimTargetPos->transform()->position() : star->transform()->position();
        // The flight takes 1.5 s, and the star may be gone by then, so the callback holds a
        // checked reference instead of the raw pointer.
        engine::Ref<GameObject> keep(star);
        engine::Tweens::DOMove(star->transform(), to, 1.5f)->SetLink(this)->OnComplete([keep, home] {
            if (GameObject* s = keep.get()) {
                s->transform()->SetLocalPosition(home);
                s->SetActive(false);
            }
            auto* hub = DelegateMgr::Instance();
            // The star lands about 1.9 s in, after the credit at 1.4 s, so the menu receives the
            // experience as it stands after a level-up.
            hub->updateMenuExpValue.Invoke(AccountData::curExp);
        });
    }
    co_await WaitForSeconds(1.0f);

    CreditLevelAndDivision();
    co_await WaitForSeconds(0.2f);

    Show(kuangImg ? kuangImg->gameObject() : nullptr, true);
    Show(HolderOf(rankTxt.get()), true);
    co_await WaitForSeconds(0.2f);

    Show(HolderOf(killTxt.get()), true);
    co_await WaitForSeconds(0.2f);

    if (tripleBtn && !tripleBtn->gameObject()->activeSelf()) PopTripleButton(true);
    co_await WaitForSeconds(1.0f);

    if (GameObject* holder = lunbokuang ? lunbokuang->parent() : nullptr; holder && !holder->activeSelf()) {
        holder->SetActive(true);
        if (gold > 0)
            for (auto& t : allLunTxt)
                if (engine::Text* d = t.get()) {
                    d->gameObject()->SetActive(true);
                    d->SetText("0");
                }
        // Copied, so the delayed call does not read the panel's field one second later.
        int g = gold;
        StartCoroutine(FrameWork::Utils::DelayToInvokeDo([g] {
            auto* hub = DelegateMgr::Instance();
            if (g > 0 && hub->numberGunDongAnim) hub->numberGunDongAnim.Invoke(g);
        }, 1.0f));
    }
    co_await WaitForSeconds(0.2f);

    Finish();
}

void EndPanel::CreditLevelAndDivision() {
    // The credits change saved progress, so they are made once per opening, whoever calls.
    if (crowned_) return;
    crowned_ = true;
    EndPanelPayout::LevelStep level = EndPanelPayout::CreditPlayerLevel();
    if (engine::Image* fill = expFillAmount.get(); fill && level.touched) {
        if (level.leveledUp) {
            // A level-up is shown in two runs of one second each: up to full, then from empty to
            // the new share. Without a level-up the bar runs straight to its new value.
            float after = level.fillAfter;
            engine::Ref<engine::Image> keep(fill);
            TweenFill(fill, 1, 1, [this, keep, after] {
                if (engine::Image* f = keep.get()) {
                    f->SetFillAmount(0);
                    TweenFill(f, after, 1);
                }
            });
        } else {
            TweenFill(fill, level.fillAfter, 1);
        }
    }
    int total = 0;
    // curExp counts from the current level, so the needs of the levels already passed are added
    // for the text. At level 2 that is NeedAbove(0) + NeedAbove(1) + curExp.
    for (int l = 1; l <= AccountData::CurLevel(); ++l) total += EndPanelPayout::NeedAbove(l - 1);
    SetText(curExpTxt, FloatText(AccountData::curExp + float(total)));
    auto* hub = DelegateMgr::Instance();
    hub->updateMenuExpValue.Invoke(AccountData::curExp);

    // Has to be read before the next line shows the block, otherwise the division would never be
    // animated.
    bool blockHidden = carDwParent && !carDwParent->activeSelf();
    Show(carDwParent.get(), true);
    // Must come before ShowDivision, which reads the stored level and crowns back.
    EndPanelPayout::CreditCarDivision(rank);
    EndPanelPayout::SetStage(1);  // in the same frame as the credits: a crash repeats none of them
    if (blockHidden) ShowDivision(true);
}

// Draws the car's division from the stored values, so it shows whatever has been credited up to
// the call. With animate false the bar jumps to its value.
void EndPanel::ShowDivision(bool animate) {
    GameObject* block = carDwParent.get();
    if (!block) return;
    int car = AccountData::playerCurCarIndex;
    EndPanelPayout::DivisionStep d =
        EndPanelPayout::DivisionOf(EndPanelPayout::StoredDivisionLevel(car), EndPanelPayout::StoredDivisionCrowns(car));
    bool up = d.level > AccountData::lastLevel;
    GameObject* barObj = block->FindChild("BgKuang/fillAmount");
    engine::Image* bar = barObj ? barObj->GetComponent<engine::Image>() : nullptr;
    GameObject* textObj = block->FindChild("BgKuang/expText");
    engine::Text* text = textObj ? textObj->GetComponent<engine::Text>() : nullptr;
    // At the top the text reads need/need, whatever number of crowns is stored.
    std::string crownsText = d.atTop ? std::to_string(d.need) + "/" + std::to_string(d.need)
                                     : std::to_string(d.crowns) + "/" + std::to_string(d.need);
    if (text) text->SetText(crownsText);
    if (bar) {
        if (!animate) {
            // A car that was at the top before the match just gets a full bar; one that reached
            // the top in this match still goes through the level-up branch.
            bar->SetFillAmount(d.fill);
        } else if (d.atTop && !up) {
            bar->SetFillAmount(1);
        } else if (up) {
            engine::Ref<engine::Image> keep(bar);
            float fill = d.fill;
            TweenFill(bar, 1, 0.5f, [this, keep, fill] {
                if (upLevelAnim && !upLevelAnim->activeSelf()) {
                    // Finish reads this flag to hold back the box prompt. It is set half a second
                    // after the credit, well before Finish runs.
                    upLevelIs = true;
                    upLevelAnim->SetActive(true);
                }
                if (engine::Image* b = keep.get()) {
                    b->SetFillAmount(0);
                    TweenFill(b, fill, 1);
                }
            });
        } else {
            TweenFill(bar, d.fill, 1);
        }
    }
    if (GameObject* icon = block->FindChild("carDw")) {
        std::string path = AccountData::LoadPlayerDuanWeiImg(d.level);
        // An empty path leaves the icon that is already there.
        if (auto* img = icon->GetComponent<engine::Image>(); img && !path.empty()) img->sprite = path;
        if (GameObject* label = icon->FindChild("dWText"))
            if (auto* t = label->GetComponent<engine::Text>())
                if (const Table_level::Data* row = Table_level::data().Find(d.level)) t->SetText(row->level_num);
    }
}

// Shows the triple button with a short bounce: from half size to 1.2 in 0.8 s, then back to 1 in
// 0.2 s when the second tween is delayed. When the bounce ends the collect button takes presses
// too. Once the match is paid nothing is shown.
void EndPanel::PopTripleButton(bool secondTweenDelayed) {
    engine::Button* b = tripleBtn.get();
    if (!b || paid_) return;
    SetButton(b, true, true);
    engine::Transform* t = b->transform();
    t->SetLocalScale(Vector3::one() * 0.5f);
    tweens_.emplace_back(engine::Tweens::DOScale(t, 1.2f, 0.8f)->SetLink(this));
    tweens_.emplace_back(engine::Tweens::DOScale(t, 1.0f, 0.2f)
                             ->SetDelay(secondTweenDelayed ? 0.8f : 0.0f)
                             ->SetLink(this)
                             ->OnComplete([this] { SetButton(restartBtn.get(), restartBtn && restartBtn->gameObject()->activeSelf(), true); }));
}

void EndPanel::Finish() {
    if (gold <= 0) PopTripleButton(false);
    // Passing the current activeSelf changes whether the button takes a press without changing
    // whether it is visible.
    SetButton(restartBtn.get(), restartBtn && restartBtn->gameObject()->activeSelf(), true);
    if (AccountData::playEndGetBoxAnim && boxText && !boxText->activeSelf()) {
        boxText->SetActive(true);
        engine::Transform* t = boxText->transform();
        t->SetLocalScale(Vector3::zero());
        tweens_.emplace_back(engine::Tweens::DOScale(t, 1.2f, 0.7f)->SetLink(this));
        tweens_.emplace_back(engine::Tweens::DOScale(t, 1.0f, 0.3f)->SetDelay(0.7f)->SetLink(this));
    }
    if (AccountData::otherBoxGet != OtherBoxGet::None) {
        AccountData::boxCurrentState = BoxCurrentState::NotCanGetBox;
        // After a division level-up the prompt is not opened over that animation; the flag leaves
        // it for later.
        if (upLevelIs) AccountData::openBoxTipPanel = true;
        else if (FrameWork::HasPanelScreen("BoxTipPanel")) UIMgr::Instance()->OpenUI("BoxTipPanel", false, true);
        else engine::Log::Debug("EndPanel: the box prompt is not built yet; the box waits in otherBoxGet");
    }
    // Both limits are inclusive: place 10 and a count of 180 still get the offer.
    bool star = GameData::Instance()->FinalRank <= 10 && AccountData::todayEarnStarCnt <= 180;
    Show(starADBtn ? starADBtn->gameObject() : nullptr, star);
}

void EndPanel::Restart() {
    if (paid_) return;
    // Set before anything is paid, so a second press or a late reward callback finds the match
    // closed.
    paid_ = true;
    if (gold > 0) {
        if (!restartFlyCoinInstance && restartBtn) restartFlyCoinInstance = restartBtn->gameObject()->GetComponentInChildren<FlyCoinAni>();
        if (FlyCoinAni* burst = restartFlyCoinInstance.get()) burst->RunAni();
        Sound("chest");
    }
    // Both payout buttons close: the tripled offer is void once the match is collected.
    SetButton(restartBtn.get(), restartBtn && restartBtn->gameObject()->activeSelf(), false);
    SetButton(tripleBtn.get(), tripleBtn && tripleBtn->gameObject()->activeSelf(), false);
    AccountData::ChangeGold(gold);
    // The gold is in, so the record moves on in the same call; the crowns follow in PayCollect,
    // which then ends the record.
    EndPanelPayout::SetStage(2);
    StartCoroutine(PayCollect());
}

engine::Routine EndPanel::PayCollect() {
    // The longer wait leaves time for the coin burst, which is played only when there is gold.
    co_await engine::WaitForSeconds(gold > 0 ? 0.8f : 0.3f);
    AccountData::ChangeRank(rank);
    EndPanelPayout::End();
    // Raised last, after the crowns are credited and the record is closed; Update then leaves the
    // panel.
    leaveNow_ = true;
}

void EndPanel::TripleReward() {
    Sound("click");
    if (paid_) {
        engine::Log::Debug("EndPanel: the match is already paid, no tripled payout");
        return;
    }
    if (AccountData::closeADIs) {
        // With closeADIs set the reward is given without an ad, and this flag stands in for the
        // closing of one. Payment comes after 1.5 s at the latest and leaving after 2 s, so the
        // amount is credited first.
        closeADCallBackIs = true;
        AsynTripleRewardCallBack();
        return;
    }
    // Nothing has been changed up to here, so the button can be pressed again later.
    if (!AccountData::IsCanPlayAD()) return;
    AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType::AD_EndPanel_GetGold, PlatformType::None);
    auto* hub = DelegateMgr::Instance();
    hub->playNewRewardAD.Invoke(AccountData::curPlayAD_ID, nullptr);
}

// Only notes that the reward came; the payment itself is made in AsynTripleRewardCallBack.
void EndPanel::TripleRewardCallBack() {
    if (paid_ || !gameObject()->activeInHierarchy()) return;
    AccountData::receiveCallBackIs_EndPanel = true;
}

void EndPanel::CloseADCallBack() {
    // A closing reported after payment, or while the panel is hidden, must not start another way
    // out.
    if (paid_ || !gameObject()->activeInHierarchy()) return;
    closeADCallBackIs = true;
}

void EndPanel::AsynTripleRewardCallBack() {
    if (paid_ || !gameObject()->activeInHierarchy()) {
        engine::Log::Debug("EndPanel: a tripled payout after the match was paid is void");
        return;
    }
    // Closes the collect button's path as well, since Restart tests the same flag.
    paid_ = true;
    // On record at once: a crash during the wait below still pays the tripled amount at the next start.
    EndPanelPayout::Triple();
    if (gold > 0) {
        if (!tripleFlyCoinInstance && tripleBtn) tripleFlyCoinInstance = tripleBtn->gameObject()->GetComponent<FlyCoinAni>();
        if (FlyCoinAni* burst = tripleFlyCoinInstance.get()) burst->RunAni();
        Sound("chest");
    }
    SetButton(restartBtn.get(), restartBtn && restartBtn->gameObject()->activeSelf(), false);
    SetButton(tripleBtn.get(), tripleBtn && tripleBtn->gameObject()->activeSelf(), false);
    AccountData::ChangeTask(4, false);
    AccountData::ChangeAchieve(4, false);
    StartCoroutine(PayTripled());
}

engine::Routine EndPanel::PayTripled() {
    co_await engine::WaitForSeconds(gold > 0 ? 1.5f : 0.5f);
    engine::Log::Debug("三倍奖励回调");
    // Unlike Restart, which adds the gold at the press, this path adds gold and crowns together
    // after the wait. No wait lies between them and End, so the record is closed in the same step.
    AccountData::ChangeGold(EndPanelPayout::Tripled(gold));
    AccountData::ChangeRank(EndPanelPayout::Tripled(rank));
    EndPanelPayout::End();
}

engine::Routine EndPanel::LeaveAfterAd() {
    // Longer than the 1.5 s of PayTripled, so a payment begun just before has gone through when
    // the panel closes.
    co_await engine::WaitForSeconds(2.0f);
    leaveNow_ = true;
}

void EndPanel::Leave() {
    // The lines after this one use no member of the panel; keep it so, because the panel is
    // already closed by then.
    UIMgr::Instance()->CloseUI("EndPanel");
    auto* hub = DelegateMgr::Instance();
    hub->backToMainPanel.Invoke();
    hub->loadPanelAnim.Invoke();
    ShowHallCar(false);
    SceneMgr::Instance()->ChangeScene("GameMain", nullptr);
}

void EndPanel::OnStarADBtn() {
    Sound("click");
    // The ad can outlast the panel, so the callback holds a checked reference. If the panel is
    // gone it returns before the star is added.
    engine::Ref<EndPanel> self(this);
    auto success = [self] {
        EndPanel* p = self.get();
        if (!p) return;
        if (p->starADBtn) p->starADBtn->gameObject()->SetActive(false);
        AccountData::ChangeStarCnt(1);
    };
    RequestStarAd(success);
}

// Looks up the menu's experience bar and text, which lie outside this panel, and keeps them once
// found. A path that finds nothing leaves the reference empty; the next opening tries again, and
// the users test for null.
void EndPanel::FindMenuWidgets() {
    if (!expFillAmount)
        if (GameObject* g = GameObject::Find(menuPath + "/TopIconParent/SegmentBg/expBg/expItem")) expFillAmount = g->GetComponent<engine::Image>();
    if (!curExpTxt)
        if (GameObject* g = GameObject::Find(menuPath + "/TopIconParent/SegmentBg/expBg/curExpTxt")) curExpTxt = g->GetComponent<engine::Text>();
}

void EndPanel::SetButton(engine::Button* b, bool shown, bool enabled) {
    if (!b) return;
    b->gameObject()->SetActive(shown);
    // Once this opening is paid no payout button takes a press again.
    b->SetInteractable(enabled && !(paid_ && (b == restartBtn.get() || b == tripleBtn.get())));
}

// Runs the bar from its present fill to the given share. The image is held by reference: if it
// goes away, reading gives 0 and writing does nothing. The tween is also kept in tweens_, so the
// next OnEnable can stop it, and done may start a further run.
void EndPanel::TweenFill(engine::Image* img, float to, float duration, std::function<void()> done) {
    engine::Ref<engine::Image> keep(img);
    auto* t = engine::Tween::To([keep] { return keep ? keep->fillAmount() : 0.0f; },
                                [keep](float f) {
                                    if (engine::Image* i = keep.get()) i->SetFillAmount(f);
                                },
                                to, duration)
                  ->SetTarget(img)
                  ->SetLink(this);
    if (done) t->OnComplete(std::move(done));
    tweens_.emplace_back(t);
}

void EndPanel::ShowInterstitial() {
    if (AllSdkManager* sdk = AllSdkManager::Ins.get()) sdk->ShowInterstitialAD();
}

// Without an SDK instance no ad is shown and success is not called, so no star is given.
void EndPanel::RequestStarAd(std::function<void()> success) {
    if (AllSdkManager* sdk = AllSdkManager::Ins.get()) sdk->ShowRewardAD(std::move(success), nullptr);
}
