// The live part of the match display: the ring timer's colours, the ranking rows with their
// medals, the kill feed, the map-cycle tip, the danger warning and the held prop's icon.
#include <algorithm>
#include <cmath>

#include "battle/cars/Actor.h"
#include "data/profile/GameData.h"
#include "battle/hud/BattlePanel.h"
#include "battle/hud/CalKillCool.h"
#include "battle/hud/GameSceneTimerAnim.h"
#include "battle/hud/HudText.h"
#include "battle/match/GameMgr.h"
#include "data/profile/GameData.h"
#include "battle/props/PropKind.h"
#include "data/profile/AccountData.h"
#include "data/profile/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "base/DelegateMgr.h"
#include "framework/dev/DevMode.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::UI;

namespace {

using FrameWork::Hub;

// The distance from one place to the next, not the height of a row: the boxes MakeRow builds are
// 52 high, so 8 units stay free between them.
constexpr float kRowHeight = 60;
constexpr float kRowWidth = 330;
// The time for one half of the player's row move. Closing and opening the bar each take this long,
// so a full move lasts 0.3 s.
constexpr float kRowMoveTime = 0.15f;
constexpr float kLineHeight = 34;
constexpr float kLineWidth = 560;
// Where a line's box starts and where the first line stands (centre of the reference screen).
constexpr float kLineStartX = 482;
// The line's centre, measured from the screen's centre: 375 is half the reference width, 24 the
// margin and 280 half the line, which gives 71. The line's right edge is then at 351, 24 short of
// the screen's edge.
constexpr float kLineFirstX = 375 - 24 - kLineWidth / 2;
constexpr float kFeedTop = 170;
constexpr float kRefWidth = 750, kRefHeight = 1334;
const char* const kDangerFrame = "Battle/DangerFrame";
const char* const kMedals[3] = {"UI/Circle/#FFC53D", "UI/Circle/#C0C7D1", "UI/Circle/#CD7F32"};

// One ranking row: medal or place number, name, quality, on a light bar.
GameObject* MakeRow(const std::string& name, GameObject* parent) {
    auto* row = ui::CreateUIObject(name, parent);
    // Anchor and pivot are both the list's top left corner, so PlaceRows can set a row's height as
    // a plain negative multiple of kRowHeight.
    RT(row)->SetAnchors({0, 1}, {0, 1});
    RT(row)->SetPivot({0, 1});
    RT(row)->SetSizeDelta({kRowWidth, 52});
    auto* bg = ui::CreateImage("BG", row, "UI/Panel/Row", {kRowWidth, 52});
    bg->color = Color(1, 1, 1, 0.9f);
    bg->raycastTarget = false;
    RT(bg)->SetAnchors({0, 0.5f}, {0, 0.5f});
    // The pivot on the left edge makes the bar shrink towards the left when MovePlayerRow animates
    // its width. The labels are siblings of the bar, so its width does not affect them.
    RT(bg)->SetPivot({0, 0.5f});
    auto* medal = ui::CreateImage("place", row, kMedals[0], {42, 42});
    medal->raycastTarget = false;
    RT(medal)->SetAnchoredPosition({-134, 0});
    // The number stands on the same spot as the medal and is created after it, so it draws on top.
    // SetPlace decides which of the two shows.
    auto* num = HudText("paimingTxt", row, "", 26, {48, 48}, engine::TextAnchor::MiddleCenter, Color::Hex(0x3A7BFF), false);
    RT(num)->SetAnchoredPosition({-134, 0});
    auto* nm = HudText("Text", row, "", 24, {170, 48}, engine::TextAnchor::MiddleLeft, Color::Hex(0x1E2A3A), false);
    RT(nm)->SetAnchoredPosition({-20, 0});
    auto* q = HudText("qualityTxt", row, "", 24, {80, 48}, engine::TextAnchor::MiddleRight, Color::Hex(0xE08A00), false);
    RT(q)->SetAnchoredPosition({115, 0});
    return row;
}

engine::Text* ChildText(GameObject* row, const char* name) {
    // Accepts a null row and gives null when the child or its Text is absent, so callers test just
    // the result.
    GameObject* g = row ? row->FindChild(name) : nullptr;
    return g ? g->GetComponent<engine::Text>() : nullptr;
}

engine::Tween* Fade(engine::Graphic* g, float alpha, float duration) {
    // The tween reads and writes the graphic through a raw pointer, so the graphic has to outlive
    // the tween.
    return engine::Tween::ToAlpha([g] { return g->color; }, [g](Color c) { g->color = c; }, alpha, duration)->SetTarget(g);
}

engine::Tween* ColorTo(engine::Graphic* g, Color c, float duration) {
    return engine::Tween::To([g] { return g->color; }, [g](Color v) { g->color = v; }, c, duration)->SetTarget(g);
}

void SetPlace(GameObject* row, int pos, bool medal, bool number) {
    if (auto* m = row->FindChild("place")) {
        // pos counts from zero, and a medal exists just for 0 to 2. With pos 1 and both flags set,
        // the row gets the second medal with a white "2" on it; with medal false it gets a blue
        // "2" and no medal. The range check also guards the index into kMedals.
        m->SetActive(medal && pos >= 0 && pos < 3);
        if (pos >= 0 && pos < 3)
            if (auto* img = m->GetComponent<engine::Image>()) img->sprite = kMedals[pos];
    }
    if (auto* t = ChildText(row, "paimingTxt")) {
        t->SetText(std::to_string(pos + 1));
        t->gameObject()->SetActive(number);
        t->color = medal ? Color::white() : Color::Hex(0x3A7BFF);
    }
}

}  // namespace

void BattlePanel::BuildDisplay(GameObject& root) {
    // The ranking, under the status strip on the left.
    auto* rank = ui::CreateUIObject("PaiMing", &root);
    RT(rank)->SetAnchors({0, 1}, {0, 1});
    RT(rank)->SetPivot({0, 1});
    RT(rank)->SetSizeDelta({330, kRowHeight * 3});
    RT(rank)->SetAnchoredPosition({24, -150});
    MakeRow("player_0", rank);
    auto* mine = MakeRow("playerInfo", &root);
    // The player's own row sits under the three ranking places: -150 - 180 - 8 = -338 from the
    // top. It is a child of the root, not of the list, so it is not counted among the places.
    RT(mine)->SetAnchoredPosition({24, -150 - kRowHeight * 3 - 8});
    if (auto* bg = mine->FindChild("BG")) bg->GetComponent<engine::Image>()->color = Color::Hex(0xFFF3B0, 0.95f);
    // The kill feed moves across the upper screen, below the ranking, the player's own row and the
    // map-cycle tip.
    // A line starts at x 482 of the feed, which sits so that the line starts wholly on screen.
    auto* feed = ui::CreateUIObject("KillInfo", &root);
    RT(feed)->SetSizeDelta({0, 0});
    // Both parts cancel the offsets ShowKillInfo adds. Across, 71 - 482 = -411, so a line placed
    // at 482 has its centre at 71. In height, the first line's own y is about 376.7 and the feed
    // sits at about -206.7, which puts that line at 170.
    RT(feed)->SetAnchoredPosition({kLineFirstX - kLineStartX, kFeedTop - (kRefHeight / 3 - kLineHeight * 2)});
    // The map-cycle tip.
    auto* tip = ui::CreateUIObject("tip", &root);
    RT(tip)->SetSizeDelta({640, 90});
    RT(tip)->SetAnchoredPosition({0, 250});
    HudText("gameMsg_03", tip, "", 44, {640, 90}, engine::TextAnchor::MiddleCenter);
    // The red danger warning: a band around the screen's edges, clear in the middle, so that
    // at full strength the arena still shows.
    engine::SpriteDesc band;
    band.path = kDangerFrame;
    band.kind = engine::SpriteKind::RoundedRect;
    band.width = band.height = 192;
    band.fill = Color(1, 0.16f, 0.12f, 0.8f);
    band.cornerRadius = 56;
    // Borders of 64 on each side of a 192 sprite leave a middle of 64. With the sliced type and
    // fillCenter off, that middle is not drawn and the band keeps its thickness at any screen
    // size.
    for (float& b : band.border) b = 64;
    engine::SpriteLibrary::Define(kDangerFrame, band);
    auto* danger = ui::CreateImage("dangerousTip", &root, kDangerFrame, {750, 1334});
    danger->raycastTarget = false;
    danger->type = engine::Image::Type::Sliced;
    danger->fillCenter = false;
    RT(danger)->SetAnchors({0, 0}, {1, 1});
    RT(danger)->SetSizeDelta({0, 0});
    // Starts fully transparent, because the warning's tween fades from the present alpha up to 1.
    // The band's own 0.8 still applies on top of that.
    danger->color = Color(1, 1, 1, 0);
    // First among the siblings means drawn first, so the band lies behind the rest of the panel's
    // content.
    danger->transform()->SetSiblingIndex(0);
    // The countdown over the player while the ring under it is about to sink.
    auto* count = ui::CreateUIObject("timerTipAnim", &root);
    RT(count)->SetSizeDelta({220, 220});
    RT(count)->SetAnchoredPosition({0, 150});
    auto* digit = HudText("Number", count, "", 160, {220, 220}, engine::TextAnchor::MiddleCenter, Color::Hex(0xFF3B30));
    // The animation component writes into this label, so the label has to exist before it is
    // handed over.
    count->AddComponent<GameSceneTimerAnim>()->curTimerImg = digit;
    count->SetActive(false);
    // The held prop: its icon in a frame over the joystick, a hint until the first use.
    auto* buff = ui::CreateImage("killShowBuffPar", &root, "UI/Circle/#FFFFFF", {150, 150});
    buff->raycastTarget = false;
    RT(buff)->SetAnchors({0.5f, 0}, {0.5f, 0});
    RT(buff)->SetAnchoredPosition({250, 420});
    auto* frame = ui::CreateImage("killShowBuffKuang", buff->gameObject(), "UI/Circle/#FFB300", {150, 150});
    frame->raycastTarget = false;
    // The cooldown sweep, a light veil over the icon.
    auto* veil = ui::CreateImage("coolingImage", buff->gameObject(), "UI/Circle/#FFFFFF", {128, 128});
    veil->raycastTarget = false;
    veil->color = Color(1, 1, 1, 0.45f);
    veil->type = engine::Image::Type::Filled;
    veil->fillMethod = engine::Image::FillMethod::Radial360;
    veil->fillOrigin = 2;
    veil->gameObject()->AddComponent<CalKillCool>()->coolingImage = veil;
    auto* icon = ui::CreateImage("killShowBuff", buff->gameObject(), "UI/Icon/DaoDan", {100, 100});
    icon->raycastTarget = false;
    auto* hint = ui::CreateUIObject("killTip", &root);
    RT(hint)->SetAnchors({0.5f, 0}, {0.5f, 0});
    RT(hint)->SetSizeDelta({600, 60});
    RT(hint)->SetAnchoredPosition({0, 560});
    HudText("Text", hint, "", 30, {600, 60}, engine::TextAnchor::MiddleCenter);
    auto* joyTip = ui::CreateImage("joyKillTip", &root, "UI/Circle/#FFB300", {90, 90});
    joyTip->raycastTarget = false;
    joyTip->color = Color::Hex(0xFFB300, 0.6f);
    RT(joyTip)->SetAnchors({0.5f, 0}, {0.5f, 0});
    RT(joyTip)->SetAnchoredPosition({0, 300});
}

void BattlePanel::AwakeDisplay() {
    GameObject* g = gameObject();
    // The lookups go by object name and must match the names given in BuildDisplay. A missing
    // object leaves its reference empty, and the methods below test for that before use.
    playerParent = g->FindChild("PaiMing");
    playerInfo = g->FindChild("playerInfo");
    tip = g->FindChild("tip");
    killShowBuffPar = g->FindChild("killShowBuffPar");
    killTip = g->FindChild("killTip");
    joyKillTip = g->FindChild("joyKillTip");
    dangerousTip = g->FindChild("dangerousTip");
    killInfoRoot = g->FindChild("KillInfo");
    timerTipAnim = g->FindChild("timerTipAnim");
    if (auto* i = g->FindChild("killShowBuffPar/killShowBuff")) curKillIcon = i->GetComponent<engine::Image>();
    if (auto* t = ChildText(killTip.get(), "Text"))
        t->SetText(AccountData::FromLanguageSettingTxt("other22") + "<color=\"#FF6154\">" + AccountData::FromLanguageSettingTxt("other23") + "</color>");
    // This endless pulse is linked to the hint itself, so it ends with that object and needs no
    // handle in the panel.
    if (killTip) engine::Tweens::DOScale(killTip->transform(), 0.7f, 1)->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo)->SetLink(killTip.get());
}

void BattlePanel::EnableDisplay() {
    // Each Add here has a matching Remove in DisableDisplay. A new subscription must be added in
    // both places, or the hub would keep calling a disabled panel.
    auto* hub = Hub();
    hub->showKillInfo.Add(this, &BattlePanel::ShowKillInfo);
    hub->updateRank.Add(this, &BattlePanel::UpdateRank);
    hub->getNeedPlayer.Add(this, &BattlePanel::FromRankListGetPlayer);
    hub->updatePlayPaiMingTxt.Add(this, &BattlePanel::UpdatePaiMingTxt);
    hub->giveTip.Add(this, &BattlePanel::GiveTips);
    hub->cancelTip.Add(this, &BattlePanel::CancelTips);
    hub->dangerousTipAnim.Add(this, &BattlePanel::DangerousTips);
    hub->showBuffIcon.Add(this, &BattlePanel::ShowBuffIcon);
    hub->hideKillIcon.Add(this, &BattlePanel::HideBuffIcon);
    // The rows: made once, one per car of the match, reused by later matches.
    if (rankList.empty() && playerParent)
        if (auto* first = playerParent->FindChild("player_0")) rankList.emplace_back(first);
    // Rows are added just up to the number of cars in the match. If an earlier match had more, the
    // surplus rows stay in the list and GetPlayerNameAndSetting hides them. The row's position in
    // rankList is the car's index, and row 0 is the player's.
    while (playerParent && int(rankList.size()) < AccountData::curGamePlayerNums) {
        rankList.emplace_back(MakeRow("player_" + std::to_string(rankList.size()), playerParent.get()));
    }
    getRankListLength = int(rankList.size());
    // Has to come before the rows are laid out: a move left over from the last match would make
    // PlaceRows hold some of them at their old heights.
    StopPlayerRowMove();
    GetPlayerNameAndSetting();
    // The last match may have ended with the label red.
    if (timeTxt) timeTxt->color = Color::Hex(0x3A7BFF);
    if (!timeTxtAnim && timeTxt) {
        // Made once and kept paused. SetAutoKill(false) keeps the tween for reuse, so UpdateTime
        // can start and pause the same one in each match.
        timeTxtAnim = engine::Tweens::DOScale(timeTxt->transform(), 1.35f, 0.3f)->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
        timeTxtAnim.Pause();
    }
    if (!tweenerClock && timerBlock)
        if (auto* clock = timerBlock->FindChild("Clock")) {
            tweenerClock = engine::Tweens::DOShakePosition(clock->transform(), 1, 3, 10, 90, true)->SetLoops(-1)->SetAutoKill(false);
            tweenerClock.Pause();
        }
    // Must be read after GetPlayerNameAndSetting, which has just set whether row 0 is active.
    playerState = !rankList.empty() && rankList[0] && rankList[0]->activeSelf();
    if (playerInfo) playerInfo->SetActive(false);
    // The ranking starts hidden. UpdateRank still keeps its rows in order meanwhile, but does not
    // show the player's separate row until the ranking is active.
    if (playerParent) playerParent->SetActive(false);
    if (killShowBuffPar) killShowBuffPar->SetActive(false);
    if (killTip) killTip->SetActive(false);
    if (joyKillTip) joyKillTip->SetActive(false);
    if (tip) tip->SetActive(false);
    if (dangerousTip) dangerousTip->SetActive(false);
    if (!dangerousAnim && dangerousTip)
        if (auto* img = dangerousTip->GetComponent<engine::Image>()) {
            dangerousAnim = Fade(img, 1, 0.5f)->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
            dangerousAnim.Pause();
        }
}

void BattlePanel::DisableDisplay() {
    auto* hub = Hub();
    hub->showKillInfo.Remove(this, &BattlePanel::ShowKillInfo);
    hub->updateRank.Remove(this, &BattlePanel::UpdateRank);
    hub->getNeedPlayer.Remove(this, &BattlePanel::FromRankListGetPlayer);
    hub->updatePlayPaiMingTxt.Remove(this, &BattlePanel::UpdatePaiMingTxt);
    hub->giveTip.Remove(this, &BattlePanel::GiveTips);
    hub->cancelTip.Remove(this, &BattlePanel::CancelTips);
    hub->dangerousTipAnim.Remove(this, &BattlePanel::DangerousTips);
    hub->showBuffIcon.Remove(this, &BattlePanel::ShowBuffIcon);
    hub->hideKillIcon.Remove(this, &BattlePanel::HideBuffIcon);
    // Paused, not killed: EnableDisplay builds these tweens only when their handles are empty.
    timeTxtAnim.Pause();
    tweenerClock.Pause();
}

void BattlePanel::GetPlayerNameAndSetting() {
    auto* gd = GameData::Instance();
    auto& places = AccountData::allPlayerPaiMing;
    // The places are shared through AccountData and indexed by car, with places counted from zero.
    // They start in list order, so five rows give 0, 1, 2, 3, 4 until UpdateRank sorts by quality.
    places.assign(rankList.size(), 0);
    for (size_t i = 0; i < places.size(); ++i) places[i] = int(i);
    for (size_t i = 0; i < rankList.size(); ++i) {
        GameObject* row = rankList[i].get();
        if (!row) continue;
        bool inMatch = int(i) < AccountData::curGamePlayerNums;
        row->SetActive(inMatch);
        if (!inMatch) continue;
        // There may be fewer saved names than rows; a row without one keeps the text it had.
        if (i < gd->SaveAllPlayerName.size()) {
            if (auto* t = ChildText(row, "Text")) t->SetText(gd->SaveAllPlayerName[i]);
            if (auto* t = ChildText(row, "qualityTxt")) t->SetText(std::to_string(GameConst::car_initial_quality));
        }
        row->transform()->SetSiblingIndex(int(i));
        SetPlace(row, int(i), false, false);
    }
    // Only the top rows show; the others wait at the end.
    for (size_t i = kTopRows; i < rankList.size(); ++i)
        if (rankList[i]) {
            rankList[i]->SetActive(false);
            rankList[i]->transform()->SetAsLastSibling();
        }
    PlaceRows();
}

void BattlePanel::PlaceRows() {
    if (!playerParent) return;
    // A row's place is its position among the list's children, so the caller must have set the
    // sibling order first. Place 2, for example, stands at -120. Hidden rows get a height as well,
    // which has them ready when they show.
    bool holding = rowMoveAnim.IsPlaying();
    engine::Transform* list = playerParent->transform();
    for (int p = 0; p < list->childCount(); ++p) {
        GameObject* row = list->GetChild(p)->gameObject();
        // While the player's bar closes, the rows that showed stay where they were.
        bool held = holding && std::any_of(heldRows.begin(), heldRows.end(), [row](auto& h) { return h.get() == row; });
        if (!held) RT(row)->SetAnchoredPosition({0, -kRowHeight * float(p)});
    }
}

void BattlePanel::StopPlayerRowMove() {
    // Killing the tween can leave the bar partly closed, so its full width is put back below. The
    // rows themselves are not moved here; callers place them afterwards.
    rowMoveAnim.Kill();
    heldRows.clear();
    if (rankList.empty() || !rankList[0]) return;
    if (auto* bg = rankList[0]->FindChild("BG")) RT(bg)->SetSizeDelta({kRowWidth, RT(bg)->sizeDelta().y});
}

void BattlePanel::MovePlayerRow(GameObject* row, const std::vector<GameObject*>& shown) {
    auto* bg = row->FindChild("BG");
    if (!bg) return;
    // A new move can begin while the last one runs. heldRows is not cleared then: the newly shown
    // rows are merged into it without duplicates, so rows already waiting keep waiting until the
    // new bar has closed.
    rowMoveAnim.Kill();
    for (auto* g : shown)
        if (std::none_of(heldRows.begin(), heldRows.end(), [g](auto& h) { return h.get() == g; })) heldRows.emplace_back(g);
    auto* rt = RT(bg);
    auto width = [rt](float w) {
        return engine::Tween::To([rt] { return rt->sizeDelta().x; }, [rt](float v) { rt->SetSizeDelta({v, rt->sizeDelta().y}); }, w,
                                 kRowMoveTime)
            ->SetTarget(rt);
    };
    // The callback checks this reference because the panel may be gone by the time it runs.
    engine::Ref<BattlePanel> self(this);
    auto* seq = engine::Tweens::Sequence();
    seq->Append(width(0));
    seq->AppendCallback([self] {
        if (!self) return;
        // Clearing comes first: the sequence is still playing at this moment, so PlaceRows would
        // otherwise go on holding the same rows and they would not move.
        self->heldRows.clear();
        self->PlaceRows();
    });
    seq->Append(width(kRowWidth));
    // Ties the sequence to the panel, since its width tweens work on a raw pointer to the bar's
    // transform.
    seq->SetLink(this);
    rowMoveAnim = seq;
}

void BattlePanel::UpdateRank() {
    if (!playerParent) return;
    auto* gd = GameData::Instance();
    std::vector<Actor*> cars;
    // Empty entries and cars without data are dropped here, so the sort and the loops below can
    // read data unchecked.
    for (auto& r : gd->CarList)
        if (r && r->data) cars.push_back(r.get());
    // Equal qualities keep their list order.
    std::stable_sort(cars.begin(), cars.end(), [](const Actor* a, const Actor* b) { return a->data->Quality > b->data->Quality; });
    auto& places = AccountData::allPlayerPaiMing;
    // Where the player's row stood, when it showed among the top rows.
    GameObject* mine = rankList.empty() ? nullptr : rankList[0].get();
    // Taken before the reordering below, to be compared with the new position at the end. -1 means
    // the player was not visible among the top rows, and then there is no move to animate.
    int mineWas = mine && mine->activeSelf() ? mine->GetSiblingIndex() : -1;
    if (mineWas >= kTopRows) mineWas = -1;
    std::vector<GameObject*> shown;
    for (auto& r : rankList)
        if (r && r->activeSelf()) shown.push_back(r.get());
    // Places follow the sorted order, rows follow the car's index. Qualities 5, 9, 9 for cars 0,
    // 1, 2 sort as 1, 2, 0, so car 0 gets place 2, car 1 place 0 and car 2 place 1.
    for (size_t p = 0; p < cars.size(); ++p) {
        int c = cars[p]->data->index;
        if (c >= 0 && c < int(places.size())) places[size_t(c)] = int(p);
        if (c < 0 || c >= int(rankList.size()) || !rankList[size_t(c)]) continue;
        GameObject* row = rankList[size_t(c)].get();
        // Rows below the top were hidden by the previous call. They must be active again here,
        // because the next step takes an inactive row to be out.
        row->SetActive(true);
        if (c < int(gd->SaveAllPlayerName.size()))
            if (auto* t = ChildText(row, "Text")) t->SetText(gd->SaveAllPlayerName[size_t(c)]);
        if (auto* t = ChildText(row, "qualityTxt")) t->SetText(HudNumber(cars[p]->data->Quality));
        // Going upwards from the first place keeps the rows already set where they are, since each
        // insertion shifts just those after it.
        row->transform()->SetSiblingIndex(int(p));
    }
    // Rows of cars that are out go to the end, hidden.
    std::vector<GameObject*> hidden;
    for (auto& r : rankList)
        if (r && !r->activeSelf()) hidden.push_back(r.get());
    for (auto* h : hidden) h->transform()->SetAsLastSibling();
    int playerPos = -1;
    for (size_t c = 0; c < rankList.size(); ++c) {
        GameObject* row = rankList[c].get();
        if (!row || !row->activeSelf()) continue;
        int pos = row->GetSiblingIndex();
        bool isPlayer = c == 0;
        if (isPlayer) playerPos = pos;
        // The leader gets a medal and no number. Other cars in second and third place get a medal
        // with the number on it, while the player gets a plain number there and a medal only for
        // first place.
        if (pos < kTopRows) SetPlace(row, pos, !isPlayer || pos == 0, pos != 0);
        else SetPlace(row, pos, false, true);
    }
    // Only the top rows show.
    std::vector<GameObject*> below;
    // Hiding by child position must wait until the places are set, as the loop above skips
    // inactive rows and would miss the player's place.
    for (int p = kTopRows; p < playerParent->transform()->childCount(); ++p) below.push_back(playerParent->transform()->GetChild(p)->gameObject());
    for (auto* b : below) b->SetActive(false);
    if (playerInfo) {
        if (playerPos >= 0 && playerPos < kTopRows) {
            playerInfo->SetActive(false);
        } else if (playerPos >= kTopRows) {
            // The separate row appears only together with the ranking. Its texts below are filled
            // in either case, so they are current once it shows. If the player has no active row,
            // playerPos stays -1 and this row is left as it was.
            if (playerParent->activeSelf()) playerInfo->SetActive(true);
            else playerState = false;
            SetPlace(playerInfo.get(), playerPos, false, true);
            if (auto* t = ChildText(playerInfo.get(), "Text")) t->SetText(gd->SaveAllPlayerName.empty() ? AccountData::nickName : gd->SaveAllPlayerName[0]);
            for (Actor* a : cars)
                if (a->data->index == 0)
                    if (auto* t = ChildText(playerInfo.get(), "qualityTxt")) t->SetText(HudNumber(a->data->Quality));
        }
    }
    // The player's row changing places: its bar closes, it moves, its bar opens again.
    if (mine && mine->activeSelf() && mineWas >= 0) {
        if (mine->GetSiblingIndex() != mineWas) MovePlayerRow(mine, shown);
    } else {
        StopPlayerRowMove();
    }
    // Must follow MovePlayerRow, so that the rows it holds are already registered and the others
    // go straight to their new heights.
    PlaceRows();
}

void BattlePanel::UpdatePaiMingTxt(GameObject*) {
    // The knocked-out car's row is already at the end: the rows above it close up; number them again.
    if (!playerParent) return;
    // Numbers go by child order, counted from 1, with hidden rows included. Medals and colours
    // stay as UpdateRank last set them.
    for (int p = 0; p < playerParent->transform()->childCount(); ++p)
        if (auto* t = ChildText(playerParent->transform()->GetChild(p)->gameObject(), "paimingTxt")) t->SetText(std::to_string(p + 1));
    PlaceRows();
}

GameObject* BattlePanel::FromRankListGetPlayer(int index) {
    // The index is the car's, not its place in the ranking. Anything out of range gives null.
    if (index < 0 || index >= int(rankList.size())) return nullptr;
    return rankList[size_t(index)].get();
}

std::string BattlePanel::KillLine(const Actor* killer, const Actor* victim, const std::string& verb) {
    std::string v = victim && victim->data ? victim->data->Name : "";
    // Without a killer the verb is not used: the line is the victim's name followed by the
    // self-elimination text. A missing victim gives an empty name.
    if (!killer || !killer->data)
        return "<color=\"#FFF962\">" + v + "</color><color=\"#FFFFFF\">" + AccountData::FromLanguageSettingTxt("killself") + "</color>";
    std::string k = killer->data->Name;
    // English reads with blanks between the words; Chinese without.
    std::string gap = AccountData::language == 0 ? "" : " ";
    // The player is recognised by nickname, and the line is then coloured word by word. Other
    // lines stay plain: "Bo", "Al" and the verb "hit" give "Bo hit Al" with blanks and "BohitAl"
    // without.
    if (k == AccountData::nickName)
        return "<color=\"#FF6262\">" + k + "</color><color=\"#FFFFFF\">" + gap + verb + gap + "</color><color=\"#FFF962\">" + v + "</color>";
    return k + gap + verb + gap + v;
}

void BattlePanel::ShowKillInfo(Actor* killer, Actor* victim) {
    if (!killInfoRoot) return;
    // A line's text id is its object's name.
    auto* t = HudText("common_07", killInfoRoot.get(), "", 28, {kLineWidth, kLineHeight}, engine::TextAnchor::MiddleRight);
    t->SetText(KillLine(killer, victim, AccountData::FromLanguageSettingTxt("common_07")));
    killInfoList.emplace_back(t);
    // The new line is already counted, so the first gets about 376.7 and the second 68 less, which
    // is 170 and 102 from the screen's centre. The height depends on how many lines are alive at
    // the time, not on which heights are free.
    float y = kRefHeight / 3 - kLineHeight * 2 * float(killInfoList.size());
    RT(t)->SetAnchoredPosition({kLineStartX, y});
    engine::Ref<engine::Text> line(t);
    engine::Ref<BattlePanel> self(this);
    // The line travels from 482 to -1310 in 10 s, which takes it wholly past the left edge. Both
    // references are checked at the end, as the panel or the line may have gone by then; the line
    // is destroyed even when the panel no longer exists.
    engine::Tweens::DOLocalMoveX(t->transform(), -kRefWidth - kLineWidth, 10)->OnComplete([self, line] {
        if (!line) return;
        if (self) {
            auto& l = self->killInfoList;
            // Taken off the list before it is destroyed, so later lines count only the living
            // ones. Entries that are already empty go too.
            l.erase(std::remove_if(l.begin(), l.end(), [&](auto& r) { return !r || r.get() == line.get(); }), l.end());
        }
        engine::Object::Destroy(line->gameObject());
    });
}

void BattlePanel::UpdateTime() {
    auto* gd = GameData::Instance();
    GameObject* block = timerBlock.get();
    // Written as a negation so that a value that is not a number also counts as run out. A
    // negative time, such as DevKeys can cause, is set back to 0.
    if (!(gd->RetainTime > 0)) {
        if (block && block->activeSelf()) {
            block->SetActive(false);
            if (timerTipAnim) timerTipAnim->SetActive(false);
        }
        gd->RetainTime = 0;
        if (timeTxt) timeTxt->SetText("0");
        return;
    }
    if (block && !block->activeSelf()) {
        block->SetActive(true);
        TimeLabel();
    }
    // The fraction is cut off, not rounded: 5.9 shows as 5, and the last part of a second shows 0
    // while the timer still runs.
    if (timeTxt) timeTxt->SetText(std::to_string(int(gd->RetainTime)));
    if (gd->RetainTime <= 6) {
        // The test keeps the one-second change to red from being started again on each call; it
        // begins once, together with the pulse.
        if (!timeTxtAnim.IsPlaying()) {
            timeTxtAnim.Play();
            if (timeTxt) ColorTo(timeTxt.get(), Color::Hex(0xFF3B30), 1);
        }
        if (!tweenerClock.IsPlaying()) tweenerClock.Play();
    } else {
        // A new time above 6 ends the warning. Pausing leaves the label at whatever size and
        // colour it had reached, so both are put back by hand.
        if (timeTxtAnim.IsPlaying()) {
            timeTxtAnim.Pause();
            tweenerClock.Pause();
            if (timeTxt) {
                timeTxt->color = Color::Hex(0x3A7BFF);
                timeTxt->transform()->SetLocalScale(Vector3::one());
            }
        }
        if (tweenerClock.IsPlaying()) tweenerClock.Pause();
        if (timerTipAnim) timerTipAnim->SetActive(false);
    }
}

void BattlePanel::GiveTips(const Color& color, float tipTime, const std::string& msg) {
    if (!tip) return;
    tip->SetActive(true);
    // An earlier tip's scaling may have left the object at another size.
    tip->transform()->SetLocalScale(Vector3::one());
    auto* t = ChildText(tip.get(), "gameMsg_03");
    if (!t) return;
    t->color = color;
    const Color mapCycle(1, 0.7882353f, 0.3254902f, 1);
    // The colour picks the kind of tip. With this one msg is ignored, and the label's own name
    // serves as the text id.
    if (color == mapCycle) {
        t->SetText(AccountData::FromLanguageSettingTxt(t->gameObject()->name()));
        tipAnim.Kill();
        // tipTime becomes a number of one-second scale steps, with a minimum of one: 3.2 gives 3
        // and 0 gives 1. It does not set how long the tip stays; the five one-second fades below
        // do, and the tip is hidden after them.
        int loops = int(std::nearbyint(tipTime));
        engine::Tweens::DOScale(tip->transform(), 0.8f, 1)->SetLoops(std::max(1, loops), engine::LoopType::Yoyo);
        engine::Ref<engine::GameObject> tipRef = tip;
        tipAnim = Fade(t, 0.8f, 1)->SetLoops(5, engine::LoopType::Yoyo)->OnComplete([tipRef] {
            if (tipRef) tipRef->SetActive(false);
        });
    } else {
        // This branch uses neither tipTime nor a tween of its own; CancelTips is what takes such a
        // tip down.
        t->SetText(msg);
    }
}

void BattlePanel::CancelTips() {
    GameData::Instance()->isTip = false;
    if (tip) tip->SetActive(false);
    // Paused and kept, so DangerousTips can play the same tween again.
    dangerousAnim.Pause();
    if (dangerousTip && dangerousTip->activeSelf()) {
        dangerousTip->SetActive(false);
        if (timerTipAnim) timerTipAnim->SetActive(false);
    }
}

void BattlePanel::DangerousTips() {
    // May be called repeatedly while the danger lasts: the objects are switched on once, and the
    // tween is started only if it is not already playing.
    if (dangerousTip && !dangerousTip->activeSelf()) {
        dangerousTip->SetActive(true);
        if (timerTipAnim) timerTipAnim->SetActive(true);
    }
    if (!dangerousAnim.IsPlaying()) dangerousAnim.Play();
}

void BattlePanel::ShowBuffIcon(int index, GameObject*) {
    // While an icon is up, further calls change nothing, so the icon of another prop needs
    // HideBuffIcon first.
    if (!killShowBuffPar || killShowBuffPar->activeSelf()) return;
    killShowBuffPar->SetActive(true);
    if (!tweenerKillIcon)
        if (auto* frame = killShowBuffPar->FindChild("killShowBuffKuang"))
            if (auto* img = frame->GetComponent<engine::Image>())
                tweenerKillIcon =
                    Fade(img, 0, 0.5f)->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
    if (!tweenerKillIcon.IsPlaying()) tweenerKillIcon.Play();
    if (curKillIcon) curKillIcon->sprite = std::string("UI/Icon/") + PropKind::Word(index);
    // The stored value stays 0 until HideBuffIcon first takes an icon down, so the hint comes back
    // with each prop until then.
    if (engine::PlayerPrefs::GetInt("KillTip", 0) == 0 && killTip) killTip->SetActive(true);
    if (joyKillTip) {
        joyKillTip->SetActive(true);
        joyKillTip->transform()->SetLocalScale(Vector3::one());
        // The old pulse is ended before a new one starts, so that two tweens do not work on the
        // same scale. It runs from 1 to 1.2.
        joyKillTipAnim.Kill();
        joyKillTipAnim = engine::Tweens::DOScale(joyKillTip->transform(), 1.2f, 0.7f)
                             ->SetEase(engine::Ease::Linear)
                             ->SetLoops(-1, engine::LoopType::Yoyo)
                             ->SetLink(joyKillTip.get());
    }
}

void BattlePanel::HideBuffIcon() {
    // Leaving early when no icon is up also keeps the hint from being marked as seen without a
    // prop having been shown.
    if (!killShowBuffPar || !killShowBuffPar->activeSelf()) return;
    killShowBuffPar->SetActive(false);
    tweenerKillIcon.Pause();
    engine::PlayerPrefs::SetInt("KillTip", 1);
    if (killTip) killTip->SetActive(false);
    if (joyKillTip) joyKillTip->SetActive(false);
    joyKillTipAnim.Kill();
}

void BattlePanel::DevKeys() {
    // Developer shortcuts, only with --dev: T takes 15 s off the ring timer, E gives 100 quality.
    if (!FrameWork::DevMode::IsOn()) return;
    // The result may be negative; UpdateTime then treats the timer as run out and sets it to 0.
    if (engine::Input::GetKeyDown("t")) GameData::Instance()->RetainTime -= 15;
    if (engine::Input::GetKeyDown("e"))
        if (auto* me = GameMgr::Instance()->player.get())
            if (auto* a = me->GetComponent<Actor>()) a->ChangeQuality(100, true);
}
