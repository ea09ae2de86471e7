/*
 * Runs a callback after an animator's current state has had time to play. Both AniPlay forms start
 * a DelayAni coroutine on this component, which reads the state's length, waits and then calls
 * back.
 */
#include "framework/effects/AnimationManager.h"

#include "engine/core/Log.h"

void AnimationManager::Awake() { Instance = this; }

// Without an animator the length is 0, so the callback still comes and the caller's flow goes on.
float AnimationManager::CurrentLength(engine::Animator* animator) {
    if (!animator) {
        engine::Log::Warn("AnimationManager: no animator, calling back at once");
        return 0;
    }
    return animator->GetCurrentAnimatorStateInfo(0).length;
}

void AnimationManager::AniPlay(engine::Animator* animator, AniCallBack aniCallBack) {
    StartCoroutine(DelayAni(animator, std::move(aniCallBack)));
}

void AnimationManager::AniPlay(engine::Animator* animator, AniCallBack aniCallBack, float DelayTime) {
    StartCoroutine(DelayAni(animator, std::move(aniCallBack), DelayTime));
}

engine::Routine AnimationManager::DelayAni(engine::Animator* animator, AniCallBack aniCallBack) {
    float length = CurrentLength(animator);  // the animator may be gone after the wait
    co_await engine::WaitForSeconds(length);
    if (aniCallBack) aniCallBack();
}

engine::Routine AnimationManager::DelayAni(engine::Animator* animator, AniCallBack aniCallBack, float DelayTime) {
    float length = CurrentLength(animator);
    // DelayTime is added to the state's length: a 1.5 second state with 0.5 calls back after 2
    // seconds.
    co_await engine::WaitForSeconds(length + DelayTime);
    engine::Log::Debug("执行完动画后。。。。。。");
    if (aniCallBack) aniCallBack();
}
