#pragma once
// Calls back once an animator's current state has played out (the box draw waits for the box
// model's opening this way). The wait belongs to the manager's object, not to the caller.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

using AniCallBack = std::function<void()>;

class AnimationManager : public engine::Component {
public:
    // The last manager made; reads as null once it is destroyed.
    static inline engine::Ref<AnimationManager> Instance;

    void Awake() override;

    void AniPlay(engine::Animator* animator, AniCallBack aniCallBack);
    void AniPlay(engine::Animator* animator, AniCallBack aniCallBack, float DelayTime);
    // The length of the current state on layer 0 is read at once, when the routine starts.
    engine::Routine DelayAni(engine::Animator* animator, AniCallBack aniCallBack);
    engine::Routine DelayAni(engine::Animator* animator, AniCallBack aniCallBack, float DelayTime);
    void TestFunction() {}

private:
    static float CurrentLength(engine::Animator* animator);
};
