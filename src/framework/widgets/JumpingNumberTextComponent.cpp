/*
 * Rolls a number from one value to another on columns of digits, lowest digit first. Change sets
 * the step and starts DoJumpNumber, which adds the step every _rollingDuration until the target,
 * and SetNumber slides the columns whose digit changed. Each column has two texts, the shown one
 * in _numbers and the waiting one in _unactiveNumbers, which trade places after a slide. The hub
 * can start a roll, and OnComplete runs when it lands.
 */
#include "framework/widgets/JumpingNumberTextComponent.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "base/DelegateMgr.h"
#include "framework/dev/DevMode.h"

namespace {

// The completion a reel gives itself; told apart from a caller's so that hiding drops only it.
struct DefaultComplete {
    JumpingNumberTextComponent* self;
    void operator()() const { self->MyCallBackFun(); }
};

engine::RectTransform* RectOf(engine::Text* t) { return static_cast<engine::RectTransform*>(t->transform()); }

// Zero counts as one digit; 305 goes to 30, then 3, giving three.
int DecimalDigits(long long v) {
    int n = 1;
    for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++n;
    return n;
}

}  // namespace

int JumpingNumberTextComponent::ColumnsFor(long long maxValue) { return DecimalDigits(maxValue); }

long long JumpingNumberTextComponent::MaxMatchGold(int cars) {
    long long crowns = std::max(cars, 1);
    long long kills = crowns - 1;
    // Ten cars give (90 + 10) * 19 / 4 + 30 = 505. The division drops the fraction: one car, or
    // fewer, gives 10 / 4 = 2, so 32.
    return ((kills * 10 + 10) * (kills + crowns)) / 4 + 30;
}

void JumpingNumberTextComponent::Awake() {
    if (!_numbers.empty() && !_unactiveNumbers.empty() && _numbers[0]) _numberSize = RectOf(_numbers[0].get())->sizeDelta();
}

void JumpingNumberTextComponent::OnEnable() {
    auto* hub = FrameWork::DelegateMgr::Instance();
    // Joins only while the hub's delegate is empty, so a second reel enabled meanwhile does not
    // roll along.
    if (!hub->numberGunDongAnim) hub->numberGunDongAnim.Add(this, &JumpingNumberTextComponent::NumberGunDongAnim);
    if (!OnComplete) OnComplete = DefaultComplete{this};
    // Forgets a roll cut off by hiding; otherwise an equal request could be taken for one still
    // running.
    _isJumping = false;
    _fromNumber = 0;
    _toNumber = 0;
}

void JumpingNumberTextComponent::OnDisable() {
    FrameWork::DelegateMgr::Instance()->numberGunDongAnim.Remove(this, &JumpingNumberTextComponent::NumberGunDongAnim);
    if (OnComplete.target<DefaultComplete>()) OnComplete = nullptr;
}

void JumpingNumberTextComponent::Update() {
    if (!FrameWork::DevMode::IsOn() || !engine::Input::GetKeyDown("v")) return;
    int value = engine::Random::Range(1, kDevRollLimit);
    engine::Log::Debug("当前设置数字：", value);
    NumberGunDongAnim(value);
}

void JumpingNumberTextComponent::NumberGunDongAnim(int gold) {
    engine::Log::Debug("数字滚动");
    auto zero = [](const engine::Ref<engine::Text>& t) {
        if (!t) return;
        t->gameObject()->SetActive(true);
        t->SetText("0");
    };
    std::size_t columns = std::min(_numbers.size(), _unactiveNumbers.size());
    // 305 touches three columns and leaves the higher ones as they are. Zero or less resets all
    // columns and starts no roll.
    std::size_t used = gold <= 0 ? columns : std::min(columns, std::size_t(DecimalDigits(gold)));
    for (std::size_t i = 0; i < used; ++i) {
        zero(_numbers[i]);
        zero(_unactiveNumbers[i]);
    }
    if (gold <= 0) return;
    // Starting from the last digit makes the distance a multiple of ten: 305 rolls from 5.
    Change(gold % 10, gold);
}

void JumpingNumberTextComponent::Change(int from, int to) {
    // The same roll is already under way; asking again must not restart it.
    if (_isJumping && from == _fromNumber && to == _toNumber) return;
    // A request that starts where the running roll ends, in the same direction, extends it: 5 to
    // 305 followed by 305 to 505 becomes 5 to 505, and the shown number carries on without a jump.
    bool continues = from == _toNumber && ((to > from && _different > 0) || (to < from && _different < 0));
    if (_isJumping && continues) {
        from = _fromNumber;
    } else {
        _curNumber = from;
        _fromNumber = from;
    }
    _toNumber = to;
    _different = float((long long)to - (long long)from);
    // The divisor is the number of steps. With _duration 2 and _rollingDuration 0.25 it is 8, so a
    // distance of 300 gives 37.5, rounded up to 38, and the eighth step is cut off at the target.
    // Falling, -37.5 rounds to -37 and takes a ninth step.
    float divisor = _duration * (1.0f / _rollingDuration);
    float steps = std::ceil(_different / divisor);
    // A reel set to no time at all takes the whole way in one step.
    if (!std::isfinite(steps)) steps = _different;
    // As a float, INT_MAX becomes 2147483648, one too many for an int, hence the 64-bit value and
    // the second clamp.
    long long speed = (long long)std::clamp(steps, float(INT_MIN), float(INT_MAX));
    // A zero step would never arrive. Equal from and to gives -1, and the first step then lands on
    // the target.
    if (speed == 0) speed = _different > 0 ? 1 : -1;
    _speed = int(std::clamp(speed, (long long)INT_MIN + 1, (long long)INT_MAX));
    SetNumber(_curNumber, false);
    _isJumping = true;
    // Two routines at once would both advance _curNumber.
    if (jumping_.IsRunning()) StopCoroutine(jumping_);
    jumping_ = StartCoroutine(DoJumpNumber());
}

engine::Routine JumpingNumberTextComponent::DoJumpNumber() {
    while (true) {
        // In 64 bits: a step near the int range must not wrap past the target.
        long long next = (long long)_curNumber + _speed;
        if (_speed > 0) _curNumber = int(std::min(next, (long long)_toNumber));
        else if (_speed < 0) _curNumber = int(std::max(next, (long long)_toNumber));
        SetNumber(_curNumber, true);
        if (_curNumber == _toNumber) {
            // Cleared before the callback, which may ask for a new roll.
            _isJumping = false;
            if (OnComplete) {
                // The callback may hide the reel or replace OnComplete; the copy keeps the running
                // function alive.
                auto done = OnComplete;
                done();
            }
            co_return;
        }
        co_await engine::WaitForSeconds(_rollingDuration);
    }
}

void JumpingNumberTextComponent::SetNumber(int v, bool isTween) {
    std::string s = std::to_string(v);
    // Reversed, 305 reads "503", so character 0 belongs to column 0; columns past the end show
    // "0".
    std::reverse(s.begin(), s.end());
    if (s.size() > _numbers.size() && !warnedWidth_) {
        warnedWidth_ = true;
        engine::Log::Warn("JumpingNumberTextComponent: ", v, " has more digits than the reel's ", _numbers.size(), " columns");
    }
    auto digit = [&s](std::size_t i) { return i < s.size() ? std::string(1, s[i]) : std::string("0"); };
    if (!isTween) {
        for (std::size_t i = 0; i < _numbers.size(); ++i)
            if (_numbers[i]) _numbers[i]->SetText(digit(i));
        return;
    }
    // Slides left from the previous step are finished first, or they would go on moving texts that
    // are placed anew below.
    while (!_tweener.empty()) {
        engine::TweenHandle t = _tweener.front();
        _tweener.erase(_tweener.begin());
        t.Complete();
    }
    // Awake may have found no size yet.
    if (_numberSize == engine::Vector2::zero() && !_numbers.empty() && _numbers[0])
        _numberSize = RectOf(_numbers[0].get())->sizeDelta();
    float h = _numberSize.y;
    std::size_t columns = std::min(_numbers.size(), _unactiveNumbers.size());
    for (std::size_t i = 0; i < columns; ++i) {
        engine::Text* n = _numbers[i].get();
        engine::Text* u = _unactiveNumbers[i].get();
        if (!n || !u) continue;
        u->SetText(digit(i));
        engine::RectTransform* ur = RectOf(u);
        float x = ur->anchoredPosition().x;
        // The waiting text starts one height up for a rising number and one height down for a
        // falling one.
        ur->SetAnchoredPosition({x, _speed > 0 ? h : -h});
        RectOf(n)->SetAnchoredPosition({x, 0});
        // An equal digit stays still, and its two texts keep their roles.
        if (n->text() != u->text()) {
            DoSlide(n, -h, _delay * float(i));
            DoSlide(u, 0, _delay * float(i));
            // The text sliding in is now the shown one, which the next step compares and moves
            // out.
            std::swap(_numbers[i], _unactiveNumbers[i]);
        }
    }
}

void JumpingNumberTextComponent::DoSlide(engine::Text* text, float endValue, float delay) {
    engine::RectTransform* rt = RectOf(text);
    // Far columns would get no time at all; they land at once and the next step is unaffected.
    float length = std::max(0.0f, _rollingDuration - delay);
    engine::Tween* t = engine::Tween::ToAxis([rt] { return rt->anchoredPosition(); },
                                             [rt](engine::Vector2 p) { rt->SetAnchoredPosition(p); }, endValue, length, 1);
    t->SetTarget(rt)->SetDelay(std::max(0.0f, delay));
    _tweener.emplace_back(t);
}

void JumpingNumberTextComponent::MyCallBackFun() {
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->showGoldMultipleAnim.Invoke();
}
