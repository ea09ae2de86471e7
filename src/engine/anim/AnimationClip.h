#pragma once
// A clip: keyframed properties of an object and its children over a length of time, and events
// that call a behaviour's method by name at a clip time.
//
//   AnimationClip clip;
//   clip.SetLength(0.5f).SetLoop(true)
//       .AddScale("", {{0, Vector3::zero(), Ease::OutBack}, {0.2f, Vector3::one()}})
//       .AddActive("Glow", {{0, false}, {0.3f, true}})
//       .AddEvent(0.5f, "OpenFinish");
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

// A value at a time; ease shapes the way from this key to the next (Linear by default).
template <class T>
struct Keyframe {
    float time = 0;
    T value{};
    Ease ease = Ease::Linear;
};

// An on/off switch at a time; it holds until the next one.
struct ActiveKey {
    float time = 0;
    bool active = true;
};

enum class ClipProperty { LocalPosition, LocalScale, LocalEulerAngles };

struct TransformCurve {
    std::string path;  // child path from the animator's object; "" is the object itself
    ClipProperty property = ClipProperty::LocalPosition;
    std::vector<Keyframe<Vector3>> keys;
};

struct ActiveCurve {
    std::string path;  // a child of the animator's object (inactive ones are found too)
    std::vector<ActiveKey> keys;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;  // passed when the method takes one
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : name_(std::move(name)) {}

    // Length in seconds; unset (0), the last key or event time.
    AnimationClip& SetLength(float seconds);
    AnimationClip& SetLoop(bool loop);
    AnimationClip& AddPosition(const std::string& path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddScale(const std::string& path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddRotation(const std::string& path, std::vector<Keyframe<Vector3>> eulerKeys);
    // Alpha goes to the animator's alpha hook (a canvas group binds it).
    AnimationClip& AddAlpha(std::vector<Keyframe<float>> keys);
    AnimationClip& AddActive(const std::string& path, std::vector<ActiveKey> keys);
    AnimationClip& AddEvent(float time, std::string functionName, std::string stringParameter = "");

    const std::string& name() const { return name_; }
    float length() const;
    bool loop() const { return loop_; }
    bool hasAlpha() const { return !alpha_.empty(); }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Puts the object (root of the paths) into the pose at time t (clamped to the clip).
    void Sample(GameObject* root, float t) const;
    float SampleAlpha(float t) const;

    // The panel's open animation: scale from 0 to 1 in `length`, out-back.
    static AnimationClip ScaleUp(float length = 0.2f, Ease ease = Ease::OutBack);
    // The panel's close animation: scale from 1 to 0 in `length`.
    static AnimationClip ScaleDown(float length = 0.15f, Ease ease = Ease::InQuad);

private:
    template <class T> static void Sort(std::vector<T>& keys);

    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<TransformCurve> transforms_;
    std::vector<Keyframe<float>> alpha_;
    std::vector<ActiveCurve> actives_;
    std::vector<AnimationEvent> events_;  // by time
};

}  // namespace engine
