/*
 * Shakes a value around the place it had when the tween started. Startup reads that origin and
 * draws a complete random path of offsets; Goto only interpolates along it, so a given time gives
 * the same position however often it is visited. Startup must run first, because Goto needs at
 * least two points.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

// A path of offsets from the origin: out to a random point, back across to the opposite side
// turned by up to `randomness` degrees, and so on, ending on the origin.
class ShakeTweener : public Tween {
public:
    ShakeTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                 Vector3 strength, int vibrato, float randomness, bool fadeOut)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), strength_(strength),
          vibrato_(std::max(1, vibrato)), randomness_(std::clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut) {}

protected:
    void Startup() override {
        origin_ = getter_();
        // vibrato_ counts moves per second: 10 over 0.5 seconds gives 5 moves and 6 points. At
        // least two moves are needed for one point off the origin.
        int moves = std::max(2, int(std::lround(float(vibrato_) * duration_)));
        // With no z strength directions stay in the XY plane, so none of their length is lost when
        // z is scaled away.
        bool flat = strength_.z == 0;
        points_.assign(size_t(moves) + 1, Vector3::zero());
        Vector3 dir = RandomDirection(flat);
        for (int i = 1; i < moves; ++i) {
            if (i > 1) dir = Turn(-dir, flat);
            // With 5 moves the fades are 0.8, 0.6, 0.4 and 0.2. The first and last points are left
            // at zero, so the path starts and ends on the origin.
            float fade = fadeOut_ ? float(moves - i) / float(moves) : 1.0f;
            points_[size_t(i)] = Vector3::Scale(dir, strength_) * fade;
        }
    }

    void Goto(double e, double) override {
        float k = std::clamp(Progress(e), 0.0f, 1.0f);
        float x = k * float(points_.size() - 1);
        // At the end x equals the last index, so i is held one lower to keep points_[i + 1] in
        // range: with 6 points x = 5 gives i = 4 and fraction 1.
        size_t i = std::min(size_t(x), points_.size() - 2);
        Vector3 offset = Vector3::LerpUnclamped(points_[i], points_[i + 1], x - float(i));
        setter_(origin_ + offset);
    }

private:
    static Vector3 RandomDirection(bool flat) {
        float a = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        if (flat) return {std::cos(a), std::sin(a), 0};
        // An even z with a matching radius spreads directions evenly over the sphere; max guards
        // the root against rounding below zero.
        float z = Random::Range(-1.0f, 1.0f);
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return {r * std::cos(a), r * std::sin(a), z};
    }

    Vector3 Turn(Vector3 dir, bool flat) const {
        float angle = Random::Range(-randomness_, randomness_);
        Vector3 axis = Vector3::forward();
        if (!flat) {
            // An axis at right angles to dir makes the turn equal to the full angle. A nearly
            // parallel pick gives almost no cross product, hence the fallbacks, the last one for a
            // vertical dir.
            axis = Vector3::Cross(dir, RandomDirection(false));
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(dir, Vector3::up());
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right();
        }
        // Normalizing keeps rounding from building up over the turns, so strength_ and the fade
        // alone set the distance.
        return (Quaternion::AngleAxis(angle, axis) * dir).normalized();
    }

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vector3 origin_;
    std::vector<Vector3> points_;
};

}  // namespace

Tween* Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                    Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Register(std::make_shared<ShakeTweener>(std::move(getter), std::move(setter), duration, strength, vibrato,
                                                   randomness, fadeOut));
}

}  // namespace engine
