#pragma once
// Plays named states of an object, each a clip, on the scaled game clock (in the animator's
// Update). One layer (0).
//
//   auto* a = go->AddComponent<Animator>();
//   a->AddState("Open", AnimationClip::ScaleUp());   // the first state is the default
//   a->AddState("Close", AnimationClip::ScaleDown());
//   a->GetCurrentAnimatorStateInfo(0).length;        // 0.2, in this same frame
//   a->Play("Close");
//
// - The default state plays whenever the animator becomes enabled and active (on creation,
//   when its object is shown again, when it is switched on), from its start; a disabled or
//   hidden animator does not advance and its pose holds.
// - The pose of a state is applied as soon as it is played, then after every advance.
// - Events call, by name, the method bound on the components of the animator's object
//   (Component::BindMethod), once per pass of the clip when the clip time passes theirs.
//   An event at time 0 runs on the first advance of a pass.
// - normalizedTime counts passes: 1.5 is half way through the second pass. A clip that does
//   not loop holds its last pose and normalizedTime goes on past 1.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;          // seconds of one pass
    float normalizedTime = 0;  // passes played
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
public:
    // Adds (or replaces) a state. The first state added is the default one; it starts at once
    // when the animator is live and plays nothing yet.
    void AddState(const std::string& name, AnimationClip clip);
    void SetDefaultState(const std::string& name);
    const std::string& defaultState() const;
    bool HasState(const std::string& name) const;
    // Length of the clip of the first state with that name; 0 when there is none.
    float ClipLength(const std::string& name) const;

    // Switches to a state. normalizedTime: where to start (0 the beginning); left out, a state
    // that is already current goes on where it is and another one starts at its beginning.
    // An unknown state logs a warning and changes nothing.
    static constexpr float kKeepTime = -1.0f;
    void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);

    // The current state (or, before the animator first played, the default one). Only layer 0.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }

    // Receives the clip's alpha curve (a canvas group binds its alpha here).
    void SetAlphaHook(std::function<void(float)> hook) { alphaHook_ = std::move(hook); }

    void OnEnable() override;
    void Update() override;
    std::string Describe() const override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
    };
    int Find(const std::string& name) const;
    void Enter(int index, double time);
    void ApplyPose();
    // Runs the events of the current clip in (from, to], or [from, to] at the start of a pass.
    // False when an event switched the state or stopped the animator.
    bool FireEvents(double from, double to, bool includeFrom);
    void Dispatch(const AnimationEvent& e);

    std::vector<State> states_;
    int default_ = -1;
    int current_ = -1;
    double time_ = 0;        // seconds into the current state, over all passes
    bool passStart_ = true;  // the next advance begins a pass
    unsigned serial_ = 0;    // changes with every Play
    float speed_ = 1;
    std::function<void(float)> alphaHook_;
};

// The panels' open and close animations: "Open" (the default: scale 0 to 1 in openLength,
// out-back) and "Close" (1 to 0 in closeLength). With events, "Open" calls OpenStart at 0 and
// OpenFinish at its end, "Close" CloseStart and CloseFinish.
void AddPanelAnimations(Animator* animator, bool withEvents = true, float openLength = 0.2f, float closeLength = 0.15f);

}  // namespace engine
