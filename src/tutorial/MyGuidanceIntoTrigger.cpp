/*
 * A car's entry sets the stage, sends the racetrack, title and dialogue changes, then switches
 * this object off so that later cars do not repeat them.
 */
#include "tutorial/MyGuidanceIntoTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "base/DelegateMgr.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using Data = MyGuidenceScenceStaticData;

void MyGuidanceIntoTrigger::OnTriggerEnter(engine::Collider& other) {
    auto* body = other.attachedRigidbody();
    auto* obj = body ? body->gameObject() : other.gameObject();
    if (!obj || !obj->CompareTag("Car")) return;
    auto* hub = FrameWork::DelegateMgr::Instance();
    // Set before the line is raised: in stage 0 the panel types only guidance_04 to guidance_07.
    Data::curProcessIndex = 1;
    hub->myGuidanceSettingRacetrack0State.Invoke(false);
    hub->myGuidanceScence_UpdateTitleTxt.Invoke(Data::Line("guidance_01"));
    Data::Say("guidance_08");
    gameObject()->SetActive(false);
}
