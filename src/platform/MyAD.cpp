/*
 * Init adds three permission names to a requester's list and starts its pass over them; without a
 * requester it only logs a warning.
 */
#include "platform/MyAD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/AndroidPermissionMgrNew.h"

void MyAD::Init() {
    engine::Log::Debug("初始化，权限申请要尽可能早");
    AndroidPermissionMgrNew* mgr = AndroidPermissionMgrNew::Instance.get();
    // The component on this same object serves when no shared instance is registered.
    if (!mgr) mgr = GetComponent<AndroidPermissionMgrNew>();
    if (!mgr) {
        engine::Log::Warn("MyAD: no permission requester on ", name());
        return;
    }
    for (const char* p : {"android.permission.READ_PHONE_STATE", "android.permission.ACCESS_COARSE_LOCATION",
                          "android.permission.READ_EXTERNAL_STORAGE"})
        mgr->permissionList.push_back(p);
    mgr->StartCheckPermission(0.02f);
}
