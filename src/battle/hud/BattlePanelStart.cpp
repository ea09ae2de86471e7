// The start of a match on the display: the marker that bobs over the player's car as play
// begins, and, after a strengthened start, the player's bonus values sliding in and out.
#include <cmath>

#include "battle/cars/Actor.h"
#include "battle/cars/SupprotView.h"
#include "battle/hud/BattlePanel.h"
#include "battle/hud/HudText.h"
#include "battle/match/GameMgr.h"
#include "data/profile/AccountData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "base/DelegateMgr.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::UI;

namespace {


// Width and height shared by the three bars; the x positions below are bar centres, which is why
// half the width enters both sums.
constexpr float kBarWidth = 300, kBarHeight = 62;
// The bars wait beyond the left edge and slide in to just inside it.
constexpr float kBarRestX = -375 - kBarWidth / 2 - 20;
// With the left edge at -375, a waiting bar has its centre at -375 - 150 - 20 = -545, so its right
// end stays 20 outside. The target centre is -375 + 24 + 150 = -201, which leaves the bar's left
// end 24 inside.
constexpr float kBarTargetX = -375 + 24 + kBarWidth / 2;
// Row centres 74 apart, which leaves a gap of 12 between bars 62 high.
constexpr float kBarY[3] = {140, 66, -8};
// Speed, impact and resistance, in that order. Each string is both the name of a text object and a
// language key, and AwakeStart spells out the same names in its paths, so a rename must be made in
// both places.
const char* const kBarLabels[3] = {"carlist_06", "carlist_07", "carlist_08"};
// The marker's point above the car: clear of its name tag and star row.
constexpr float kTipAbove = 300;
// Heights of the icon inside carTipPar: the bob goes 20 units down from the rest height and back.
constexpr float kTipRestY = -48, kTipLowY = -68;

void Piece(GameObject* parent, const char* name, const char* sprite, Vector2 size, Vector2 at, float angle = 0) {
    auto* img = ui::CreateImage(name, parent, sprite, size);
    img->raycastTarget = false;
    RT(img->gameObject())->SetAnchoredPosition(at);
    if (angle != 0) img->transform()->SetLocalEulerAngles({0, 0, angle});
}

// Bonus values show their whole part; a hair over covers float error ((1 + 0.4) x 1.5 x 100 is 209.99998 in floats).
std::string Whole(float v) { return std::to_string(long(std::floor(double(v) + 1e-3))); }

// Gives the player's Actor only once its data is set, so callers can read a->data after a single
// null check.
Actor* PlayerActor() {
    GameObject* me = GameMgr::Instance()->player.get();
    Actor* a = me ? me->GetComponent<Actor>() : nullptr;
    return a && a->data ? a : nullptr;
}

}  // namespace

// Creates the objects that AwakeStart looks up by path, so names and nesting here must match the
// paths there. The texts start empty and are filled by EnableStart or UpdateMyCarAttribute.
void BattlePanel::BuildStart(GameObject& root) {
    for (int i = 0; i < 3; ++i) {
        auto* bar = ui::CreateImage(std::string(kBarLabels[i]) + "Bar", &root, "UI/Header/Bonus", {kBarWidth, kBarHeight});
        bar->type = engine::Image::Type::Sliced;
        bar->raycastTarget = false;
        RT(bar->gameObject())->SetAnchoredPosition({kBarRestX, kBarY[i]});
        Piece(bar->gameObject(), "Mark", "UI/Solid/#FFB300", {10, 38}, {-kBarWidth / 2 + 22, 0});
        auto* t = HudText(kBarLabels[i], bar->gameObject(), "", 32, {kBarWidth - 56, kBarHeight}, engine::TextAnchor::MiddleLeft);
        RT(t->gameObject())->SetAnchoredPosition({16, 0});
    }
    // An empty object that marks where the slide ends; only its x is read, and all three bars
    // share it.
    auto* target = ui::CreateUIObject("speedTargetPosX", &root);
    RT(target)->SetAnchoredPosition({kBarTargetX, kBarY[0]});

    // The marker: a green pin pointing down at the player's car (green as its name tag).
    auto* view = ui::CreateUIObject("CarTipView", &root);
    // Stretched over the whole root, because FollowCarTip maps the car's position into the space
    // of this object.
    RT(view)->SetAnchors({0, 0}, {1, 1});
    RT(view)->SetSizeDelta({0, 0});
    // Two nested objects split the motion: carTipPar follows the car while carTipIcon bobs inside
    // it, so neither movement overwrites the other.
    auto* par = ui::CreateUIObject("carTipPar", view);
    auto* icon = ui::CreateUIObject("carTipIcon", par);
    RT(icon)->SetSizeDelta({96, 130});
    // Strokes turned by -45 and 45 degrees meet at the bottom as a V. The white pair is 8 thicker
    // than the green pair at the same places, which leaves a rim of 4 along each side.
    Piece(icon, "ArrowEdgeL", "UI/Solid/#FFFFFF", {40, 18}, {-12, -36}, -45);
    Piece(icon, "ArrowEdgeR", "UI/Solid/#FFFFFF", {40, 18}, {12, -36}, 45);
    Piece(icon, "ArrowL", "UI/Solid/#2ECC71", {34, 10}, {-12, -36}, -45);
    Piece(icon, "ArrowR", "UI/Solid/#2ECC71", {34, 10}, {12, -36}, 45);
    Piece(icon, "Rim", "UI/Circle/#FFFFFF", {84, 84}, {0, 18});
    Piece(icon, "Disc", "UI/Circle/#2ECC71", {68, 68}, {0, 18});
    Piece(icon, "Dot", "UI/Circle/#FFFFFF", {26, 26}, {0, 18});
}

// Needs the tree from BuildStart. An object that is not found leaves its field null, and the
// methods below check for that.
void BattlePanel::AwakeStart() {
    GameObject* g = gameObject();
    auto text = [g](const char* path) -> engine::Text* {
        GameObject* t = g->FindChild(path);
        return t ? t->GetComponent<engine::Text>() : nullptr;
    };
    speedTxt = text("carlist_06Bar/carlist_06");
    impactTxt = text("carlist_07Bar/carlist_07");
    resistanceTxt = text("carlist_08Bar/carlist_08");
    speedTargetPosX = g->FindChild("speedTargetPosX");
    carTipPar = g->FindChild("CarTipView/carTipPar");
    carTipIcon = g->FindChild("CarTipView/carTipPar/carTipIcon");
    // One bar's x stands for all three, since BuildStart gives them the same one.
    if (speedTxt) speedInitPosX = speedTxt->transform()->parent()->localPosition().x;
}

// The plus sign is added here, so the value must come without one.
std::string BattlePanel::AttributeText(const std::string& label, const std::string& value) {
    return "<color=\"#FFFFFF\">" + label + "</color><color=\"#F1E30F\">+" + value + "</color>";
}

void BattlePanel::EnableStart() {
    FrameWork::DelegateMgr::Instance()->showAttribute.Add(this, &BattlePanel::UpdateMyCarAttribute);
    // The bars of an earlier match wait off screen again.
    for (auto* t : {speedTxt.get(), impactTxt.get(), resistanceTxt.get()}) {
        if (!t) continue;
        engine::Transform* bar = t->transform()->parent();
        // Killed before the move, or a slide still running would carry the bar off again. Keeping
        // y and z leaves each bar in its own row.
        engine::Tween::Kill(bar);
        Vector3 p = bar->localPosition();
        bar->SetLocalPosition({speedInitPosX, p.y, p.z});
    }
    // The car's values as they stand (the panel usually opens before the cars exist).
    if (Actor* a = PlayerActor()) {
        // Unscaled values; UpdateMyCarAttribute later writes scaled ones into the same texts.
        const float values[3] = {a->data->Speed, a->data->Impact, a->data->Resistance};
        engine::Text* texts[3] = {speedTxt.get(), impactTxt.get(), resistanceTxt.get()};
        for (int i = 0; i < 3; ++i)
            if (texts[i]) texts[i]->SetText(AttributeText(AccountData::FromLanguageSettingTxt(kBarLabels[i]), HudNumber(values[i])));
    }
    if (carTipIcon) {
        carTipIcon->transform()->SetLocalPosition({0, kTipRestY, 0});
        carTipIcon->SetActive(false);
        if (!carTipAnim) {
            // The callback holds a reference to the icon instead of the panel, and tests it
            // because the icon may be gone by then.
            engine::Ref<GameObject> tip = carTipIcon;
            // Ten legs of 0.35 s last 3.5 s, and an even number of legs ends back at the rest
            // height. Auto-kill is off so that the same tween can be restarted by PlayCarTip in a
            // later match.
            carTipAnim = engine::Tweens::DOLocalMoveY(carTipIcon->transform(), kTipLowY, 0.35f)
                             ->SetEase(engine::Ease::Linear)
                             ->SetLoops(10, engine::LoopType::Yoyo)
                             ->SetAutoKill(false)
                             ->OnComplete([tip] {
                                 if (tip) tip->SetActive(false);
                             });
        }
        // Holds the tween, new or left from an earlier match, until PlayCarTip restarts it.
        carTipAnim.Pause();
    }
}

void BattlePanel::DisableStart() {
    FrameWork::DelegateMgr::Instance()->showAttribute.Remove(this, &BattlePanel::UpdateMyCarAttribute);
    carTipAnim.Pause();
    rowMoveAnim.Kill();
}

void BattlePanel::PlayCarTip() {
    if (!carTipIcon) return;
    carTipIcon->transform()->SetLocalPosition({0, kTipRestY, 0});
    // Must come before FollowCarTip, which returns at once for an inactive icon. That call places
    // the marker before it is first seen, or hides it again if there is no player's car.
    carTipIcon->SetActive(true);
    FollowCarTip();
    carTipAnim.Restart();
}

// When the car is gone the icon is hidden, and later calls do nothing until PlayCarTip activates
// it again. A position that cannot be mapped leaves the marker where it was.
void BattlePanel::FollowCarTip() {
    if (!carTipIcon || !carTipIcon->activeSelf() || !carTipPar) return;
    Actor* me = PlayerActor();
    if (!me) {
        carTipIcon->SetActive(false);
        return;
    }
    auto* layer = static_cast<engine::RectTransform*>(carTipPar->transform()->parent());
    Vector2 p;
    if (SupprotView::ToLayerPoint(layer, me->transform()->position(), p)) RT(carTipPar.get())->SetAnchoredPosition({p.x, p.y + kTipAbove});
}

void BattlePanel::UpdateMyCarAttribute() {
    engine::Log::Debug("属性动画");
    Actor* me = PlayerActor();
    // All three texts are required, because the loops below use them unchecked.
    if (!me || !speedTxt || !impactTxt || !resistanceTxt) return;
    const CarData& d = *me->data;
    // Scaled, then cut to the whole part: Speed 1.25 gives 12.5 and shows 12, Impact 0.4 shows 40.
    const std::string values[3] = {Whole(d.Speed * 10), Whole(d.Impact * 100), Whole(d.Resistance * 100)};
    engine::Text* texts[3] = {speedTxt.get(), impactTxt.get(), resistanceTxt.get()};
    engine::Transform* bars[3];
    bool sliding = false;
    for (int i = 0; i < 3; ++i) {
        texts[i]->SetText(AttributeText(AccountData::FromLanguageSettingTxt(kBarLabels[i]), values[i]));
        bars[i] = texts[i]->transform()->parent();
        // Asked before the kill, which would end the very tween it looks for. One moving bar is
        // enough to mean that the current positions are not the waiting ones and must not be saved
        // as such.
        sliding = sliding || engine::Tween::IsTweening(bars[i]);
        engine::Tween::Kill(bars[i]);
    }
    // A second call while they slide starts over from where they wait.
    if (!sliding) speedInitPosX = bars[0]->localPosition().x;
    else
        for (auto* b : bars) b->SetLocalPosition({speedInitPosX, b->localPosition().y, b->localPosition().z});
    float to = speedTargetPosX ? speedTargetPosX->transform()->localPosition().x : kBarTargetX;
    engine::Ref<BattlePanel> self(this);
    for (int i = 0; i < 3; ++i) {
        // The bars start at 0, 0.5 and 1 s and arrive at 1, 1.5 and 2 s. Only the last one carries
        // the callback, so the way back is set up when all are in.
        auto* in = engine::Tweens::DOLocalMoveX(bars[i], to, 1)->SetDelay(0.5f * float(i));
        if (i < 2) continue;
        // Counted from 2 s, delays of 3, 3.5 and 4 s send the bars back at 5, 5.5 and 6 s, so each
        // stays in place for 4 s. The panel may be destroyed in the meantime, hence the test of
        // self.
        in->OnComplete([self] {
            if (!self) return;
            engine::Text* t[3] = {self->speedTxt.get(), self->impactTxt.get(), self->resistanceTxt.get()};
            for (int k = 0; k < 3; ++k)
                if (t[k]) engine::Tweens::DOLocalMoveX(t[k]->transform()->parent(), self->speedInitPosX, 1)->SetDelay(3 + 0.5f * float(k));
        });
    }
}
