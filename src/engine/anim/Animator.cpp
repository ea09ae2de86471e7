/*
 * Keeps named clips, advances the current one each frame, poses the object and then calls the
 * methods its events name. Enter is the single way into a state, reached from Play, OnEnable and
 * the state setup. Handlers and hooks may switch state in the middle of an update, so Enter bumps
 * serial_, and Update and FireEvents compare it after each outside call to stop working on a state
 * that has been left.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

int Animator::Find(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

float Animator::ClipLength(const std::string& name) const {
    int i = Find(name);
    return i < 0 ? 0.0f : states_[size_t(i)].clip.length();
}

bool Animator::HasState(const std::string& name) const { return Find(name) >= 0; }

const std::string& Animator::defaultState() const {
    // Gives the returned reference something lasting to point to when there is no state.
    static const std::string none;
    return default_ >= 0 ? states_[size_t(default_)].name : none;
}

void Animator::AddState(const std::string& name, AnimationClip clip) {
    int i = Find(name);
    if (i >= 0) {
        // Replacing in place keeps the index, so default_ and current_ still point to this state.
        // If it is playing, time_ carries on into the new clip.
        states_[size_t(i)].clip = std::move(clip);
    } else {
        states_.push_back({name, std::move(clip)});
        i = int(states_.size()) - 1;
    }
    if (default_ < 0) default_ = i;
    if (current_ < 0 && isActiveAndEnabled()) Enter(default_, 0);
}

void Animator::SetDefaultState(const std::string& name) {
    int i = Find(name);
    if (i < 0) {
        Log::Warn("animator of ", DebugName(), " has no state ", name);
        return;
    }
    // Does not interrupt a state that is already playing; the new default takes over at the next
    // OnEnable.
    default_ = i;
    if (current_ < 0 && isActiveAndEnabled()) Enter(default_, 0);
}

void Animator::Play(const std::string& state, int, float normalizedTime) {
    int i = Find(state);
    if (i < 0) {
        Log::Warn("animator of ", DebugName(), " has no state ", state);
        return;
    }
    if (normalizedTime < 0) {
        if (i == current_) return;  // already playing: goes on
        normalizedTime = 0;
    }
    // Counts in passes: 1.5 on a 0.2 s clip starts at 0.3 s.
    Enter(i, double(normalizedTime) * states_[size_t(i)].clip.length());
}

void Animator::Enter(int index, double time) {
    current_ = index;
    time_ = time;
    // Set even when starting part way in, so an event exactly at the start time still runs.
    passStart_ = true;
    ++serial_;
    ApplyPose();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0) return info;
    int i = current_ >= 0 ? current_ : default_;
    if (i < 0) return info;
    const State& s = states_[size_t(i)];
    info.name = s.name;
    info.length = s.clip.length();
    info.loop = s.clip.loop();
    double t = current_ >= 0 ? time_ : 0.0;
    // A clip without length would divide by zero; it reports 0 at the start and 1 once time has
    // passed.
    info.normalizedTime = info.length > 0 ? float(t / info.length) : (t > 0 ? 1.0f : 0.0f);
    return info;
}

void Animator::OnEnable() {
    // Shown or switched on again: back to the default state from its start.
    if (default_ >= 0) Enter(default_, 0);
}

void Animator::ApplyPose() {
    if (current_ < 0) return;
    const AnimationClip& clip = states_[size_t(current_)].clip;
    float len = clip.length();
    double t = time_;
    if (clip.loop() && len > 0 && t > len) {
        t = std::fmod(t, double(len));
        // With a length of 0.5, t = 1.0 shows the pose at 0.5, not the one at 0.
        if (t == 0) t = len;  // a pass that just ended shows its end
    }
    clip.Sample(gameObject(), float(std::min(t, double(len))));
    if (clip.hasAlpha() && alphaHook_) {
        // Called through a copy, so the hook may replace alphaHook_ while it runs.
        auto hook = alphaHook_;
        World::Guard(this, "alpha hook", [&] { hook(clip.SampleAlpha(float(t))); });
    }
}

void Animator::Update() {
    if (current_ < 0) return;
    float dt = Time::deltaTime() * speed_;
    if (dt <= 0) return;
    const AnimationClip& clip = states_[size_t(current_)].clip;
    const float len = clip.length();
    const bool loop = clip.loop();
    const unsigned serial = serial_;
    double prev = time_;
    time_ += dt;
    // The pose comes before the events, so handlers see the object as it is at the new time.
    ApplyPose();
    if (serial != serial_ || !isActiveAndEnabled()) return;

    if (len <= 0 || !loop) {
        // The passStart_ test lets a clip of zero length, or one started at its end, still run its
        // events once.
        if (prev >= len && !passStart_) return;  // played out: no more events
        bool first = passStart_;
        passStart_ = false;
        FireEvents(prev, std::min(time_, double(len)), first);
        return;
    }
    // Looping: walk the passes this step covers (a long step may cover several).
    double a = prev;
    // With length 0.5, a step from 0.4 to 1.1 runs the events in (0.4, 0.5], [0, 0.5] and [0,
    // 0.1]. At most 1000 passes are walked per update.
    for (int guard = 0; guard < 1000; ++guard) {
        double pass = std::floor(a / len);
        double passEnd = (pass + 1) * len;
        double b = std::min(time_, passEnd);
        bool first = passStart_;
        passStart_ = false;
        if (!FireEvents(a - pass * len, b - pass * len, first)) return;
        if (time_ < passEnd) break;
        a = passEnd;
        passStart_ = true;
        // Landing exactly on the end leaves passStart_ set, so events at 0 wait for the next
        // advance.
        if (time_ == passEnd) break;
    }
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    if (current_ < 0) return false;
    const unsigned serial = serial_;
    auto events = states_[size_t(current_)].clip.events();  // a handler may add states
    for (const AnimationEvent& e : events) {
        // Steps cover (from, to] shifted by a hair, so that a frame landing a float step short
        // of an event's time still runs it, and only once.
        const double eps = 1e-5;
        double t = e.time;
        if (t > to + eps) break;
        // An event at 0.5 runs in a step ending at 0.499995; the next step starts there and skips
        // it, being within eps of from.
        if (includeFrom ? t < from - eps : t <= from + eps) continue;
        Dispatch(e);
        if (serial != serial_ || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Dispatch(const AnimationEvent& e) {
    // Receivers are gathered before the first call because a handler may change the component
    // list; each is looked up again through its Ref in case an earlier handler destroyed it.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject()->components())
        if (c.get() != this && !c->IsDestroying() && c->HasMethod(e.functionName)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        Log::Warn("animation event ", e.functionName, " of ", DebugName(), " has no receiver");
        return;
    }
    for (auto& r : receivers)
        if (Component* c = r.get())
            World::Guard(c, e.functionName.c_str(), [&] { c->CallMethod(e.functionName, e.stringParameter); });
}

std::string Animator::Describe() const {
    auto info = GetCurrentAnimatorStateInfo(0);
    std::ostringstream s;
    s << "state=" << (info.name.empty() ? "-" : info.name) << " t=" << info.normalizedTime;
    return s.str();
}

void AddPanelAnimations(Animator* animator, bool withEvents, float openLength, float closeLength) {
    if (!animator) return;
    AnimationClip open = AnimationClip::ScaleUp(openLength);
    AnimationClip close = AnimationClip::ScaleDown(closeLength);
    if (withEvents) {
        open.AddEvent(0, "OpenStart").AddEvent(openLength, "OpenFinish");
        close.AddEvent(0, "CloseStart").AddEvent(closeLength, "CloseFinish");
    }
    animator->AddState("Open", std::move(open));
    animator->AddState("Close", std::move(close));
    // Needed when the animator already had states, as AddState makes just the first one the
    // default.
    animator->SetDefaultState("Open");
}

}  // namespace engine
