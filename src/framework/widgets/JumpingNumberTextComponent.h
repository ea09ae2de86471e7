#pragma once
// A whole number shown as a reel of digit columns that rolls from a start value to a target in
// equal steps: at each step every column whose digit changes slides the old digit out below and
// the new one in from above (from below for a roll downwards). The result screen's gold reel
// rolls up to the match's gold through the hub event numberGunDongAnim.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class JumpingNumberTextComponent : public engine::Component {
public:
    // Column 0 is the units digit. Each column has a partner that carries the incoming digit.
    std::vector<engine::Ref<engine::Text>> _numbers;
    std::vector<engine::Ref<engine::Text>> _unactiveNumbers;
    float _duration = 1.5f;
    float _rollingDuration = 0.05f;
    float _delay = 0.008f;
    int _speed = 0;
    engine::Vector2 _numberSize;
    int _curNumber = 0;
    int _fromNumber = 0;
    int _toNumber = 0;
    std::vector<engine::TweenHandle> _tweener;
    bool _isJumping = false;
    std::function<void()> OnComplete;
    float _different = 0;

    float duration() const { return _duration; }
    void SetDuration(float d) { _duration = d; }
    float different() const { return _different; }
    int number() const { return _toNumber; }
    void SetNumberValue(int v) {
        if (v != _toNumber) Change(_curNumber, v);
    }

    void NumberGunDongAnim(int gold);
    void Change(int from, int to);
    void SetNumber(int v, bool isTween);
    void DoSlide(engine::Text* text, float endValue, float delay);
    engine::Routine DoJumpNumber();
    void MyCallBackFun();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Digit columns a reel needs so that no digit of any value up to maxValue is dropped.
    static int ColumnsFor(long long maxValue);
    // The most gold one match can pay with `cars` cars: first place (crowns = cars) having
    // knocked out every other car (kills = cars - 1), by the result screen's payout rule
    // ((kills × 10 + 10) × (kills + crowns)) / 4 + 30.
    static long long MaxMatchGold(int cars);
    // The developer roll key draws below this.
    static constexpr int kDevRollLimit = 100000;

private:
    engine::RoutineHandle jumping_;
    bool warnedWidth_ = false;
};
