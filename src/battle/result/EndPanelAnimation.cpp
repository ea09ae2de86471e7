/*
 * Plays the badge sequence once per activation and ends it by raising endPanelAnim. OnEnable first
 * clears what the last showing left, then picks PlayTierChange or PlayStep from the player level,
 * and ShowTierParts adds the gem and wings. Both paths end in StartClosingWait, whose delayed call
 * runs Close. Tweens go through Keep into tweens_, so that OnDisable can stop them together with
 * the pending wait.
 */
#include "battle/result/EndPanelAnimation.h"

#include "data/profile/AccountData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"

using engine::GameObject;
using engine::Tweens;

namespace {
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
// Gives null for an index outside the list, which Show ignores, so a tier or step without a
// matching object shows nothing.
template <class T>
T* Entry(std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[size_t(index)].get() : nullptr;
}
void Scale(engine::Transform* t, float s) { t->SetLocalScale({s, s, 1}); }
}  // namespace

void EndPanelAnimation::OnEnable() {
    for (auto* list : {&allXingXingFly, &allXingXing, &allChiBang, &allBaoShi})
        for (auto& g : *list) Show(g.get(), false);
    Show(king.get(), false);
    // Old tweens go before the new ones are kept; clearing later would also drop those started
    // below.
    for (auto& t : tweens_) t.Kill();
    tweens_.clear();
    CancelInvoke("ClosingWait");

    int level = AccountData::CurLevel();
    int tier = AccountData::FromLevelGetDuanWeiLevel();
    // True when level is a multiple of 6: level 12 gives 11 % 6 = 5. The other levels go to
    // PlayStep with a step of 1 to 5, for example level 9 with step 3.
    if ((level - 1) % 6 == 5) PlayTierChange(tier);
    else PlayStep(level, tier);
    ShowTierParts(level, tier);
}

void EndPanelAnimation::PlayTierChange(int tier) {
    updateDwImageTime = 1;
    XingXingFlyTime = 0;
    engine::Image* badge = dW_Icon.get();
    bool known = tier - 1 >= 0 && tier - 1 < int(allDwImages.size());
    // Without a badge image there is nothing to animate, but the wait must still start, or Close
    // would not run and endPanelAnim would not be raised.
    if (!badge) {
        allWaitTime = 0.2f;
        StartClosingWait();
        return;
    }
    engine::Transform* t = badge->transform();
    engine::Ref<EndPanelAnimation> self(this);
    // The old badge goes, the tier's badge pops in with a little overshoot.
    engine::Sequence* s = Tweens::Sequence();
    s->Append(Tweens::DOScale(t, 0.0f, 0.2f));
    // The pictures change while the badge is scaled to 0, so the swap isn't seen. The ribbon list
    // has its own bounds check because known covers only allDwImages.
    s->AppendCallback([self, tier, known] {
        EndPanelAnimation* a = self.get();
        if (!a || !known) return;
        if (engine::Image* b = a->dW_Icon.get()) b->sprite = a->allDwImages[size_t(tier - 1)];
        if (engine::Image* r = a->xxRibbon.get(); r && tier - 1 < int(a->allRibbon.size())) r->sprite = a->allRibbon[size_t(tier - 1)];
    });
    s->Append(Tweens::DOScale(t, 1.0f, 0.3f));
    s->Append(Tweens::DOScale(t, 1.2f, 0.4f));
    s->Append(Tweens::DOScale(t, 1.0f, 0.1f));
    // The closing wait starts even without a picture for the tier: the payout must follow.
    s->AppendCallback([self] {
        // The four scale tweens take 0.2 + 0.3 + 0.4 + 0.1 = 1 second, so the wait is counted from
        // their end: 0.2 plus waitTime.
        if (EndPanelAnimation* a = self.get()) {
            a->allWaitTime = 0.2f;
            a->StartClosingWait();
        }
    });
    s->SetLink(this);
    Keep(s);
}

void EndPanelAnimation::PlayStep(int level, int tier) {
    updateDwImageTime = 0;
    XingXingFlyTime = 1;
    if (tier - 1 >= 0 && tier - 1 < int(allDwImages.size())) {
        if (engine::Image* b = dW_Icon.get()) b->sprite = allDwImages[size_t(tier - 1)];
        if (engine::Image* r = xxRibbon.get(); r && tier - 1 < int(allRibbon.size())) r->sprite = allRibbon[size_t(tier - 1)];
    }
    int step = level % 6;
    // Step 3 shows stars 0 and 1 at rest; star 2 is left for dropStar.
    for (int i = 0; i < step - 1; ++i) Show(Entry(allXingXing, i), true);
    engine::Ref<EndPanelAnimation> self(this);
    auto dropStar = [self, step] {
        if (EndPanelAnimation* a = self.get(); a && step > 0) Show(Entry(a->allXingXingFly, step - 1), true);
    };
    if (engine::Image* badge = dW_Icon.get()) {
        engine::Transform* t = badge->transform();
        Scale(t, 0.5f);
        Keep(Tweens::DOScale(t, 1.2f, 0.8f)->SetLink(this));
        // Starts when the 0.8 second growth ends, so the two tweens don't fight over the scale;
        // the star drops once the badge has settled, 1 second in.
        Keep(Tweens::DOScale(t, 1.0f, 0.2f)->SetDelay(0.8f)->SetLink(this)->OnComplete(dropStar));
    } else {
        dropStar();
    }
    // With the default times this is 0 + 1 + 1 = 2 seconds, which leaves about a second for the
    // star after the badge settles; StartClosingWait adds waitTime on top.
    allWaitTime = updateDwImageTime + XingXingFlyTime + dW_IconTime;
    StartClosingWait();
}

// The gem shows from step 3 and the wings only at step 5. On a tier change the step is 0, so both
// stay hidden.
void EndPanelAnimation::ShowTierParts(int level, int tier) {
    int step = level % 6;
    Show(Entry(allBaoShi, tier - 1), step > 2);
    GameObject* wings = Entry(allChiBang, tier - 1);
    Show(wings, step == 5);
    if (wings && step == 5) {
        engine::Transform* t = wings->transform();
        Scale(t, 0.5f);
        Keep(Tweens::DOScale(t, 1.2f, 0.8f)->SetLink(this));
        Keep(Tweens::DOScale(t, 1.0f, 0.2f)->SetDelay(0.8f)->SetLink(this));
    }
}

void EndPanelAnimation::StartClosingWait() {
    // The callback holds a plain this, so OnDisable has to cancel it by the same name,
    // "ClosingWait".
    Invoke("ClosingWait", allWaitTime + waitTime, [this] { Close(); });
}

// The badge and its background are hidden before the event is raised, so the payout step runs with
// the result screen uncovered.
void EndPanelAnimation::Close() {
    gameObject()->SetActive(false);
    Show(WinAnimBG.get(), false);
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->endPanelAnim.Invoke();
}

void EndPanelAnimation::OnDisable() {
    // Hidden before its wait ended (the screen closed): nothing of this showing carries over.
    CancelInvoke("ClosingWait");
    for (auto& t : tweens_) t.Kill();
    tweens_.clear();
}

void EndPanelAnimation::Update() {
    if (GameObject* light = lightBg.get()) {
        engine::Transform* t = light->transform();
        engine::Vector3 e = t->localEulerAngles();
        // Scaled by the frame time, so the speed doesn't depend on the frame rate: a 0.02 second
        // frame turns the light 2 degrees.
        t->SetLocalEulerAngles({e.x, e.y, e.z + kLightTurnSpeed * engine::Time::deltaTime()});
    }
}

void EndPanelAnimation::Keep(engine::Tween* t) { tweens_.emplace_back(t); }
