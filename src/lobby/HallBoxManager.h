#pragma once
// One hall box slot: its four views (empty, waiting, counting, ready), the unlock tap, the open-now
// tap, the collect tap and the end of its countdown. The slot string "boxState" holds one digit
// per slot (0 empty, 1 waiting, 2 counting, 3 ready); at most one slot counts at a time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HallBoxManager : public engine::MonoBehaviour {
public:
    std::vector<std::string> allBoxBgs;  // 0 empty or waiting, 1 counting, 2 ready
    engine::Ref<engine::Image> boxBg;
    std::vector<std::string> allBoxSprites;  // by kind
    engine::Ref<engine::Image> boxImage;
    engine::Ref<engine::Image> boxTimerBgKuang;
    engine::Ref<engine::Text> boxTimerTxt;
    std::vector<std::string> boxTimerBg;  // 0 waiting or counting, 1 ready
    engine::Ref<engine::Button> clickTip, advertisementTip, boxGetBtn;
    engine::Ref<engine::Text> boxPosTxt;
    int boxPosIndex = 0;
    engine::Ref<engine::GameObject> boxParent;
    std::string boxCurState = "0";
    // The box's motion: a shake while ready, a pulse while waiting, a bob while counting.
    engine::TweenHandle tweenerBoxShake, tweenerBoxScale, tweenerBoxMoveY;
    engine::Vector3 scaleInit{1, 1, 1};

    // The slot's digit in the stored string ('0' when the string is short).
    static char StoredDigit(int slot);
    // The stored kind of the slot's box, clamped to 0..2.
    static int StoredKind(int slot);
    // True when no slot is counting.
    static bool GetUnLockResults();
    // Writes digit `index` (0..3) for this slot and saves the string.
    void SaveBoxState(int index);

    void ShowEmpty();
    void ShowWaiting();
    void ShowCounting();
    void ShowReady();
    // Draws the view of a state digit; any other character draws nothing.
    void Draw(char digit);

    // Recomputes the shared countdown from the stored start and the kind's full time.
    static void RecomputeCountdown(int kind);

    void Start() override;
    void Update() override;

private:
    void Unlock();
    void OpenNow();
    void Collect();
    void Parts(bool label, bool clickTipOn, bool adOn, bool icon, bool timer, bool getOn);
    void SetBg(size_t bg, size_t frame);
    enum class Motion { Still, Pulse, Bob, Shake };
    // Stops the other motions with the box back at rest, then plays this one.
    void SetMotion(Motion motion);
    engine::Vector3 iconRest_;
    bool iconRestKnown_ = false;
};
