/*
 * Schedules its object's hiding or destruction by method name, after time seconds.
 */
#include "framework/effects/ObjStateManager.h"

#include "engine/core/GameObject.h"

void ObjStateManager::Awake() {
    // Both names must be bound before OnEnable schedules one of them.
    BindMethod("SettingState_0", [this] { SettingState_0(); });
    BindMethod("SettingState_1", [this] { SettingState_1(); });
}

// Types other than 0 and 1 schedule nothing.
void ObjStateManager::SettingState(int stateTypeT) {
    if (stateTypeT == 0) Invoke("SettingState_0", time);
    else if (stateTypeT == 1) Invoke("SettingState_1", time);
}

void ObjStateManager::SettingState_0() { gameObject()->SetActive(false); }

void ObjStateManager::SettingState_1() { engine::Object::Destroy(gameObject()); }
