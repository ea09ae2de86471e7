/*
 * Collects keyed curves and events into a clip and puts an object into the pose they describe at a
 * given time. The adders drop empty curves and sort the rest by time, and sampling depends on
 * both: it reads the first and last key unchecked and searches by time. Sampling keeps no state,
 * so times may be asked for in any order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// k is not clamped, so an ease that goes past 1, such as OutBack, overshoots b before settling.
template <class T>
T Lerp(T a, T b, float k) { return a + (b - a) * k; }

// Value of keyed curve at t: held before the first key and after the last.
template <class T>
T Evaluate(const std::vector<Keyframe<T>>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two returns above ensure it has a key before it and is
    // not the end. With keys at 0 and 0.2 and t = 0.05, k is 0.25. Of two keys at the same time
    // the later one becomes a, which makes a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe<T>& k) { return x < k.time; });
    const Keyframe<T>& b = *next;
    const Keyframe<T>& a = *(next - 1);
    float span = b.time - a.time;
    float k = span > 0 ? (t - a.time) / span : 1.0f;
    return Lerp(a.value, b.value, EaseValue(a.ease, k));
}

}  // namespace

template <class T>
void AnimationClip::Sort(std::vector<T>& keys) {
    // The sort is stable so that entries with equal times keep the order they were added in, which
    // decides the value after a jump and the order of simultaneous events.
    std::stable_sort(keys.begin(), keys.end(), [](const T& a, const T& b) { return a.time < b.time; });
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    length_ = std::max(0.0f, seconds);
    return *this;
}

AnimationClip& AnimationClip::SetLoop(bool loop) {
    loop_ = loop;
    return *this;
}

AnimationClip& AnimationClip::AddPosition(const std::string& path, std::vector<Keyframe<Vector3>> keys) {
    if (keys.empty()) return *this;
    Sort(keys);
    transforms_.push_back({path, ClipProperty::LocalPosition, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddScale(const std::string& path, std::vector<Keyframe<Vector3>> keys) {
    if (keys.empty()) return *this;
    Sort(keys);
    transforms_.push_back({path, ClipProperty::LocalScale, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddRotation(const std::string& path, std::vector<Keyframe<Vector3>> eulerKeys) {
    if (eulerKeys.empty()) return *this;
    Sort(eulerKeys);
    // Angles are blended component by component, not along the shortest turn: 350 to 10 passes
    // through 180.
    transforms_.push_back({path, ClipProperty::LocalEulerAngles, std::move(eulerKeys)});
    return *this;
}

AnimationClip& AnimationClip::AddAlpha(std::vector<Keyframe<float>> keys) {
    if (keys.empty()) return *this;
    Sort(keys);
    // A clip has one alpha curve; a second call replaces it, whereas the other adders append.
    alpha_ = std::move(keys);
    return *this;
}

AnimationClip& AnimationClip::AddActive(const std::string& path, std::vector<ActiveKey> keys) {
    if (keys.empty()) return *this;
    Sort(keys);
    actives_.push_back({path, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, std::string stringParameter) {
    events_.push_back({std::max(0.0f, time), std::move(functionName), std::move(stringParameter)});
    Sort(events_);
    return *this;
}

float AnimationClip::length() const {
    // A set length wins even over later keys, so the pose never reaches those.
    if (length_ > 0) return length_;
    float end = 0;
    for (auto& c : transforms_) end = std::max(end, c.keys.back().time);
    for (auto& c : actives_) end = std::max(end, c.keys.back().time);
    if (!alpha_.empty()) end = std::max(end, alpha_.back().time);
    if (!events_.empty()) end = std::max(end, events_.back().time);
    return end;
}

void AnimationClip::Sample(GameObject* root, float t) const {
    if (!root) return;
    t = std::clamp(t, 0.0f, length());
    for (auto& c : transforms_) {
        GameObject* g = c.path.empty() ? root : root->FindChild(c.path);
        if (!g) continue;  // a missing child is skipped, as the authored data allows
        Vector3 v = Evaluate(c.keys, t);
        Transform* tr = g->transform();
        switch (c.property) {
        case ClipProperty::LocalPosition: tr->SetLocalPosition(v); break;
        case ClipProperty::LocalScale: tr->SetLocalScale(v); break;
        case ClipProperty::LocalEulerAngles: tr->SetLocalEulerAngles(v); break;
        }
    }
    for (auto& c : actives_) {
        GameObject* g = c.path.empty() ? nullptr : root->FindChild(c.path);
        if (!g) continue;  // the animator's own object is not switched by its own clip
        // Before its first key a child already has that key's state; after that the last key at or
        // before t decides.
        bool on = c.keys.front().active;
        for (auto& k : c.keys)
            if (k.time <= t) on = k.active;
        // Sampling repeats with every advance, so SetActive is called just when the state changes.
        if (g->activeSelf() != on) g->SetActive(on);
    }
}

float AnimationClip::SampleAlpha(float t) const {
    if (alpha_.empty()) return 1;
    return Evaluate(alpha_, std::clamp(t, 0.0f, length()));
}

AnimationClip AnimationClip::ScaleUp(float length, Ease ease) {
    AnimationClip c("ScaleUp");
    // The ease sits on the first key because it shapes the way to the next; the last key needs
    // none.
    c.SetLength(length).AddScale("", {{0, Vector3::zero(), ease}, {length, Vector3::one()}});
    return c;
}

// With the defaults, at 0.075 s k is 0.5, InQuad makes it 0.25, and the scale is 0.75.
AnimationClip AnimationClip::ScaleDown(float length, Ease ease) {
    AnimationClip c("ScaleDown");
    c.SetLength(length).AddScale("", {{0, Vector3::one(), ease}, {length, Vector3::zero()}});
    return c;
}

}  // namespace engine
