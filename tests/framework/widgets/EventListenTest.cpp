/*
 * Sends pointer input to a small card and checks what EventListen reports and how ButtonAnim
 * scales its target. Taps and presses aim at points on the card, its button or its icon; the
 * callbacks write short words into the shared log, which the tests compare in order. A press stays
 * down until Release, so the frames run in between are the held time. Some checks follow a call
 * directly, without a frame, where the effect has to be immediate.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/ButtonAnim.h"
#include "framework/widgets/EventListen.h"
#include "framework/panels/DialogFixture.h"

using engine::GameObject;
using FrameWork::EventListen;

// A card on the panel layer with a button (and its "Text" label) and a plain image child.
class EventListenTest : public DialogTest {
protected:
    EventListenTest() {
        GameObject* layer = Find("Dialog/DialogRoot/NormalUI");
        card = engine::UI::CreateImage("Card", layer, FrameWork::DialogLook::kPanelSprite, {600, 600})->gameObject();
        button = engine::UI::CreateButton("Buy", card, "Buy")->gameObject();
        // The button goes 150 below the card's centre and the icon 150 above, which leaves the
        // middle free for a tap on the card itself.
        RT(button)->SetAnchoredPosition({0, -150});
        icon = engine::UI::CreateImage("Icon", card, "UI/Icon/Coin", {100, 100})->gameObject();
        RT(icon)->SetAnchoredPosition({0, 150});
        Frames(1);
    }
    void RecordHold(EventListen* l) {
        l->onTouch.Add([this](GameObject*, bool t, engine::BaseEventData*) { log.push_back(t ? "hold" : "free"); });
    }
    GameObject* card = nullptr;
    GameObject* button = nullptr;
    GameObject* icon = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventListenTest, AClickReportsTheHitObjectAndALabelReportsItsButton) {
    EventListen* l = EventListen::GetEventListen(card);
    EXPECT_EQ(EventListen::GetEventListen(card), l) << "one listener per object";
    Tap(icon);  // no callbacks yet: nothing happens
    // The callback logs the object it is handed, not the listener's owner, which is how the card's
    // listener can log "click Icon".
    auto record = [this](GameObject* g, engine::BaseEventData*) { log.push_back("click " + g->name()); };
    l->onClick.Add(record);
    EventListen::GetEventListen(button)->onClick.Add(record);
    // This tap adds only "click Buy". The button's listener takes the click and the card's
    // listener does not report it as well, so three taps give three entries.
    Tap(button->FindChild("Text"));
    Tap(icon);  // the icon takes no clicks: the card's listener reports the icon
    Tap(card);
    EXPECT_EQ(log, (std::vector<std::string>{"click Buy", "click Icon", "click Card"}));
    engine::PointerEventData nothingHit;
    l->OnPointerClick(nothingHit);
    EXPECT_EQ(log.size(), 3u) << "a click that hit nothing reports nothing";
}

TEST_F(EventListenTest, HoldRepeatsEachFrameOnceTheListenerHasRunAndEndsOnReleaseOrExit) {
    EventListen* l = EventListen::GetEventListen(icon);
    RecordHold(l);
    engine::Vector2 c = Centre(icon);
    Press(c);
    Frames(3);  // the listener has run 0, 1/60 and 2/60 s: nothing repeats yet
    EXPECT_EQ(log, (std::vector<std::string>{"hold"}));
    Frames(1);  // 3/60 s: on the threshold
    // The count is taken after the threshold frame because 3/60 equals 0.05 in exact arithmetic,
    // and rounding decides whether that frame already repeats.
    size_t before = log.size();
    Frames(5);
    EXPECT_EQ(log.size(), before + 5) << "every held frame repeats once the running time passed 0.05 s";
    Release(c);
    Frames(1);
    EXPECT_EQ(log.back(), "free");
    EXPECT_FALSE(l->isTouch);

    log.clear();
    Press(c);
    Frames(2);
    MoveTo({5, 5});  // off the card: the pointer leaves
    Frames(1);
    // One "hold" comes from the press and one from each of the two frames. There is no delay this
    // time, since the listener's running time is not restarted by a new press.
    EXPECT_EQ(log, (std::vector<std::string>{"hold", "hold", "hold", "free"}));
    EXPECT_FALSE(l->isTouch);
    Frames(2);
    EXPECT_EQ(log.size(), 4u) << "no hold reports after the exit";
    Release({5, 5});
    Frames(1);
    EXPECT_EQ(log.back(), "free");
    EXPECT_EQ(l->pointerEventData().position, engine::Vector2(5, 5));
}

TEST_F(EventListenTest, ButtonShrinksWhilePressedOnItselfItsParentOrAnotherObject) {
    auto* anim = button->AddComponent<ButtonAnim>();
    engine::Vector2 c = Centre(button);
    // The rows show the priority of the targets: parentIs picks the button's parent even though
    // startBtn is set, then startBtn counts, and with neither the button scales itself.
    struct Case { bool parentIs; GameObject* startBtn; GameObject* target; };
    for (Case k : {Case{false, nullptr, button}, Case{true, icon, card}, Case{false, icon, icon}}) {
        // Both fields change on the same component between presses, so the new target has to take
        // effect with the next press.
        anim->parentIs = k.parentIs;
        anim->startBtn = k.startBtn;
        Press(c);
        Frames(1);
        EXPECT_FLOAT_EQ(k.target->transform()->localScale().x, 0.9f) << k.target->name();
        Release(c);
        Frames(1);
        EXPECT_EQ(k.target->transform()->localScale(), engine::Vector3::one()) << k.target->name();
    }
}

TEST_F(EventListenTest, AButtonSwitchedOffOrHiddenWhilePressedStillComesBack) {
    button->AddComponent<ButtonAnim>();
    engine::Vector2 c = Centre(button);
    Press(c);
    Frames(1);
    button->GetComponent<engine::Button>()->SetEnabled(false);
    // The button went off while shrunk, so the release must restore the scale even though a new
    // press on a disabled button gives no feedback.
    Release(c);
    Frames(1);
    EXPECT_EQ(button->transform()->localScale(), engine::Vector3::one());

    Press(c);  // switched off: no feedback
    Frames(1);
    EXPECT_EQ(button->transform()->localScale(), engine::Vector3::one());
    Release(c);
    Frames(1);

    button->GetComponent<engine::Button>()->SetEnabled(true);
    Press(c);
    Frames(1);
    // The scale is checked with no frame in between: hiding the card must itself reset the button,
    // as no release reaches it first.
    card->SetActive(false);  // its panel closed under the finger
    EXPECT_EQ(button->transform()->localScale(), engine::Vector3::one());
}
