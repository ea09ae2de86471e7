/*
 * Requests missing permissions in two ways. StartCheckPermission goes over the whole list in one
 * pass and leaves index_ alone, while Get handles one permission and moves index_ on only when
 * that one is already granted. Check reaches Get after a delay.
 */
#include "platform/AndroidPermissionMgrNew.h"

#include "engine/core/Log.h"
#include "engine/device/Permission.h"

using engine::Permission;

void AndroidPermissionMgrNew::Awake() {
    if (!Instance) Instance = this;
}

void AndroidPermissionMgrNew::OnDestroy() {
    // An instance that is not the shared one must leave the reference alone when it goes.
    if (Instance.get() == this) Instance.reset();
}

void AndroidPermissionMgrNew::StartCheckPermission(float) {
    for (const std::string& p : permissionList)
        if (!Permission::HasUserAuthorizedPermission(p)) Permission::RequestUserPermission(p);
}

void AndroidPermissionMgrNew::Get(const std::string& type, float time) {
    if (!Permission::HasUserAuthorizedPermission(type)) {
        Permission::RequestUserPermission(type);
        engine::Log::Debug("正在申请权限");
        engine::Log::Debug("000000000000000000000");
        return;
    }
    if (index_ + 1 >= int(permissionList.size())) return;  // the last entry was the one asked about
    ++index_;
    std::string next = permissionList[size_t(index_)];
    // The recursion ends at the first entry not granted or at the end of the list.
    Get(next, time);
    engine::Log::Debug("11111111111111");
}

void AndroidPermissionMgrNew::Check(const std::string& type, float time) {
    StartCoroutine([](AndroidPermissionMgrNew* self, std::string t, float s) -> engine::Routine {
        co_await engine::WaitForSeconds(s);
        self->Get(t, s);
    }(this, type, time));
}
