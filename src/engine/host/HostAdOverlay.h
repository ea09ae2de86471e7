#pragma once
// What the desktop stand-in for the phone's host shows in place of an ad network's full-screen
// ad: a dark screen above every panel, labelled as an advertisement. A rewarded one counts down
// on unscaled time (a paused game does not stop an ad) and closes with its button; the short
// kinds (interstitial, app-open) take every touch for their time and then close by themselves.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

class HostAdOverlay : public Component {
public:
    enum class Kind { Rewarded, Interstitial, AppOpen };

    static constexpr float kRewardedSeconds = 3.0f;
    static constexpr float kShortSeconds = 2.0f;
    static constexpr int kSortingOrder = 5000;  // above every panel and notice of the game

    // What the overlay says; the game hands in its language's words (English until it does).
    struct Texts {
        std::string badge = "AD";
        std::string title = "Advertisement";
        std::string rewardedLine = "Watch to the end to get your reward";
        std::string shortLine = "The game goes on in a moment";
        std::string rewardInBefore = "Reward in ", rewardInAfter = " s";  // around the seconds left
        std::string rewardEarned = "Reward earned";
    };
    // Asked each time an overlay is drawn, so a change of language shows at once.
    static void SetTextSource(std::function<Texts()> source);

    // Builds a shown overlay as a persistent root. closableAtOnce: the close button works before
    // the countdown ends (a player who skips the ad). onClosed gets whether the countdown had
    // ended when it closed; it runs once.
    static HostAdOverlay* Show(Kind kind, bool closableAtOnce, std::function<void(bool watched)> onClosed);

    Kind kind() const { return kind_; }
    bool isOpen() const { return !closed_; }
    float remaining() const;
    // The close button (rewarded only) and what its press does.
    void OnClickClose();
    // Closes without asking (a rewarded ad replacing a short one); onClosed still runs.
    void Close();

    void Update() override;
    std::string Describe() const override;

private:
    void Finish();

    Kind kind_ = Kind::Rewarded;
    bool closableAtOnce_ = false;
    bool closed_ = false;
    double shownAt_ = 0;
    float duration_ = kRewardedSeconds;
    std::function<void(bool)> onClosed_;
    Ref<Text> countdown_, badge_, title_, info_;
    Ref<Text> closeLabel_;
    Ref<Button> close_;
};

}  // namespace engine
