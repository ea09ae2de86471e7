#include "engine/host/HostAdOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace engine {

namespace {

// Labels ignore touches, so a press on the close button's text reaches the button under it.
Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size, Vector2 box, Color color) {
    Text* t = UI::CreateText(name, parent, text, size, box);
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// Anchored to the top edge at (x, -y) below it, in reference pixels.
void Top(GameObject* g, Vector2 anchor, float x, float y) {
    RT(g)->SetAnchors(anchor, anchor);
    RT(g)->SetAnchoredPosition({x, -y});
}

// A function-local static is built on first use, so the source can be set during start-up
// regardless of the order in which files initialise their globals.
std::function<HostAdOverlay::Texts()>& Source() {
    static std::function<HostAdOverlay::Texts()> source;
    return source;
}
// With no source set, the defaults in Texts are used.
HostAdOverlay::Texts CurrentTexts() { return Source() ? Source()() : HostAdOverlay::Texts{}; }

const char* KindName(HostAdOverlay::Kind k) {
    switch (k) {
        case HostAdOverlay::Kind::Rewarded: return "rewarded";
        case HostAdOverlay::Kind::Interstitial: return "interstitial";
        case HostAdOverlay::Kind::AppOpen: return "app-open";
    }
    return "";
}
}  // namespace

void HostAdOverlay::SetTextSource(std::function<Texts()> source) { Source() = std::move(source); }

HostAdOverlay* HostAdOverlay::Show(Kind kind, bool closableAtOnce, std::function<void(bool)> onClosed) {
    Canvas* canvas = UI::CreateCanvas("HostAdOverlay", kSortingOrder, nullptr);
    GameObject* root = canvas->gameObject();
    root->DontDestroyOnLoad();

    // The shade takes every touch, so nothing of the game under it reacts.
    Image* shade = UI::CreateImage("Shade", root, "UI/Solid/#06101F");
    shade->color = Color(1, 1, 1, 0.96f);
    RT(shade->gameObject())->Stretch();

    // The corner controls stay inside the safe area, clear of notches and rounded corners.
    GameObject* safe = UI::CreateUIObject("Safe", root);
    Rect area = Screen::safeArea();
    float w = float(Screen::width()), h = float(Screen::height());
    // Anchors are fractions of the parent, so the pixel area is divided by the screen size. On a
    // 750 by 1334 screen, an area with y 34 and height 1200 spans from 34/1334, about 0.025, to
    // 1234/1334, about 0.925.
    RT(safe)->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
    // Zero offsets make the rectangle coincide with its anchors.
    RT(safe)->SetOffsetMin({0, 0});
    RT(safe)->SetOffsetMax({0, 0});

    Image* badge = UI::CreateImage("Badge", safe, "UI/Button/Purple", {96, 52});
    Top(badge->gameObject(), {0, 1}, 90, 90);
    Text* badgeText = Label("Text", badge->gameObject(), "", 30, {96, 52}, Color::white());

    Image* play = UI::CreateImage("Play", root, "UI/Icon/Play", {220, 220});
    play->raycastTarget = false;
    RT(play->gameObject())->SetAnchoredPosition({0, 150});
    Text* title = Label("Title", root, "", 48, {640, 70}, Color::white());
    RT(title->gameObject())->SetAnchoredPosition({0, -20});

    Text* info = Label("Info", root, "", 28, {640, 50}, Color::Hex(0xC8D3E6));
    RT(info->gameObject())->SetAnchoredPosition({0, -90});
    Text* countdown = Label("Countdown", root, "", 30, {640, 50}, Color::Hex(0xFFD93B));
    RT(countdown->gameObject())->SetAnchoredPosition({0, -150});

    auto* overlay = root->AddComponent<HostAdOverlay>();
    overlay->kind_ = kind;
    overlay->closableAtOnce_ = closableAtOnce;
    overlay->duration_ = kind == Kind::Rewarded ? kRewardedSeconds : kShortSeconds;
    // The end is worked out from this start time and not by summing frame steps, so an uneven
    // frame rate does not shift it.
    overlay->shownAt_ = Time::unscaledTime();
    overlay->onClosed_ = std::move(onClosed);
    overlay->countdown_ = countdown;
    overlay->badge_ = badgeText;
    overlay->title_ = title;
    overlay->info_ = info;

    // The short kinds get no button, so close_ and closeLabel_ stay empty for them and Update
    // tests both before use.
    if (kind == Kind::Rewarded) {
        // A round close button at the top right; it shows the seconds left while it cannot close.
        Image* icon = UI::CreateImage("Close", safe, "UI/Round/#9AA4B2", {84, 84});
        Top(icon->gameObject(), {1, 1}, -90, 90);
        auto* close = icon->gameObject()->AddComponent<Button>();
        close->targetGraphic = icon;
        overlay->closeLabel_ = Label("Text", icon->gameObject(), "", 40, {84, 84}, Color::white());
        overlay->close_ = close;
        close->onClick.AddListener(overlay, [overlay] { overlay->OnClickClose(); });
    }
    // Must follow the field assignments: the labels were created empty, and this call gives them
    // their text and sets the button's state before Show returns.
    overlay->Update();
    Log::Info("host ad shown: ", KindName(kind));
    return overlay;
}

// Clamped at zero, so callers can test for the end with <= 0 however late they ask.
float HostAdOverlay::remaining() const {
    float left = duration_ - float(Time::unscaledTime() - shownAt_);
    return left > 0 ? left : 0;
}

// Fetches the words anew on each call, which is how a language change reaches an open overlay.
void HostAdOverlay::Update() {
    if (closed_) return;
    Texts words = CurrentTexts();
    if (badge_) badge_->SetText(words.badge);
    if (title_) title_->SetText(words.title);
    if (info_) info_->SetText(kind_ == Kind::Rewarded ? words.rewardedLine : words.shortLine);
    float left = remaining();
    // Rounds up so the display reaches 0 only at the end: 2.3 s left shows 3. The small
    // subtraction absorbs float error, so 2.00005 shows 2 and not 3.
    int seconds = int(std::ceil(left - 1e-4f));
    if (kind_ != Kind::Rewarded) {
        if (left <= 0) {
            Finish();
            // Finish has hidden the overlay and run the callback, so nothing more may be drawn.
            return;
        }
        if (countdown_) countdown_->SetText(std::to_string(seconds));
        return;
    }
    // With closableAtOnce_ the button shows its cross from the start, while the countdown line
    // goes on counting.
    bool canClose = left <= 0 || closableAtOnce_;
    if (close_) close_->SetInteractable(canClose);
    if (closeLabel_) closeLabel_->SetText(canClose ? "×" : std::to_string(seconds));
    if (countdown_)
        countdown_->SetText(left > 0 ? words.rewardInBefore + std::to_string(seconds) + words.rewardInAfter : words.rewardEarned);
}

// Repeats the conditions Update applies to the button, because this method is public and can be
// called without a press.
void HostAdOverlay::OnClickClose() {
    if (closed_ || kind_ != Kind::Rewarded) return;
    if (remaining() > 0 && !closableAtOnce_) return;  // the button is not live yet
    Finish();
}

// Skips the countdown test, so closing a short ad with 1 s left reports it as not watched.
void HostAdOverlay::Close() {
    if (!closed_) Finish();
}

// Callers check closed_ first; the flag is set before anything else so that a nested call to Close
// or OnClickClose does nothing.
void HostAdOverlay::Finish() {
    closed_ = true;
    // Judged by time alone: an ad that could be closed at once but stayed up for its full duration
    // counts as watched.
    bool watched = remaining() <= 0;
    Log::Info("host ad closed: ", KindName(kind_), watched ? " (watched)" : " (skipped)");
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
    // Runs last, so a callback that asks for another ad finds this one closed. Moving the function
    // to a local keeps it alive for the whole call, whatever happens to the component meanwhile.
    // The member is read after Destroy, so the component has to outlast that call.
    if (auto fn = std::move(onClosed_)) fn(watched);
}

std::string HostAdOverlay::Describe() const {
    return std::string("HostAdOverlay ") + KindName(kind_) + (closed_ ? " closed" : " left=" + std::to_string(remaining()));
}

}  // namespace engine
