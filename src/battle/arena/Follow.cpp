/*
 * Drives the camera through one match by events and flags. StartFollow stores the car and the
 * place to fly to, then the loadingIsOver flag, consumed in Update, starts the fly-in, and
 * EndFlyIn lets LateUpdate take over. StartFollow has to come before the fly-in, which reads the
 * animInitPos it computes. Shake requests arrive separately and are limited by timerCD.
 */
#include "battle/arena/Follow.h"

#include "battle/arena/MyCameraShake.h"
#include "data/profile/AccountData.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"

namespace {
using FrameWork::Hub;
}  // namespace

void Follow::Record() {
    cameraAnimIsOver = false;
    originPos = transform()->position();
    if (auto* cam = GetComponent<engine::Camera>()) originFOV = cam->fieldOfView;
}

void Follow::Start() {
    timerCD = 0;
    Record();
    // Bound from Start to OnDestroy, while cameraFollow is bound only while the component is
    // enabled.
    Hub()->gameSceneMainCameraShake.Add(this, &Follow::MyGameSceneMainCameraShakeAnim);
}

void Follow::OnEnable() {
    Record();
    Hub()->cameraFollow.Add(this, &Follow::StartFollow);
}

void Follow::OnDisable() { Hub()->cameraFollow.Remove(this, &Follow::StartFollow); }

void Follow::OnDestroy() { Hub()->gameSceneMainCameraShake.Remove(this, &Follow::MyGameSceneMainCameraShakeAnim); }

void Follow::StartFollow(engine::GameObject* obj) {
    // Back to the scene's place and field of view: the last match's growth widened it.
    transform()->SetPosition(originPos);
    if (auto* cam = GetComponent<engine::Camera>()) cam->fieldOfView = originFOV;
    player = obj;
    if (obj) animInitPos = obj->transform()->position() + engine::Vector3(disX, disY, -disZ);
}

void Follow::Update() {
    if (AccountData::loadingIsOver) {
        AccountData::loadingIsOver = false;
        // The wait puts the fly-in off until the coroutine resumes, instead of running it inside
        // this Update.
        StartCoroutine([](Follow* self) -> engine::Routine {
            co_await engine::WaitForSeconds(0);
            self->PlayMapCameraAnimation();
        }(this));
    }
    if (timerCD < shakeCDTime) timerCD += engine::Time::deltaTime();
}

void Follow::PlayMapCameraAnimation() {
    // Flies at 50 units per second: 100 units away takes 2 s.
    float duration = engine::Vector3::Distance(transform()->position(), animInitPos) / 50.0f;
    if (duration <= 0) {
        // Already in place: the fly-in ends at once.
        transform()->SetPosition(animInitPos);
        EndFlyIn();
        return;
    }
    engine::Tweens::DOMove(transform(), animInitPos, duration)->SetLink(this)->OnComplete([self = engine::Ref<Follow>(this)] {
        if (self) self->EndFlyIn();
    });
}

void Follow::EndFlyIn() {
    AccountData::startCreatObstacle = true;
    Hub()->rEADY_Go_Anim.Invoke();
    cameraAnimIsOver = true;
}

void Follow::LateUpdate() {
    // cameraAnimIsOver keeps this from overriding the fly-in tween's position.
    if (!player || !cameraAnimIsOver) return;
    engine::Vector3 want = player->transform()->position() + engine::Vector3(disX, disY, -disZ);
    if (transform()->position() != want) transform()->SetPosition(want);
}

void Follow::MyGameSceneMainCameraShakeAnim() {
    if (!myCameraShake) myCameraShake = GetComponent<MyCameraShake>();
    // An enabled shake component is one still running. With shakeCDTime at 2, a request 1.5 s
    // after the last accepted one is dropped, not queued.
    if (!myCameraShake || myCameraShake->enabled() || timerCD < shakeCDTime) return;
    myCameraShake->SetEnabled(true);
    timerCD = 0;
}
