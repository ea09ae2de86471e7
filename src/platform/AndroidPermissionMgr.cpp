/*
 * Walks the shared list forward from index_, passing over granted permissions, and asks for the
 * first one missing; index_ stays on that entry, so a later start resumes there.
 */
#include "platform/AndroidPermissionMgr.h"

#include "engine/device/Permission.h"
#include "base/Loom.h"

using engine::Permission;

void AndroidPermissionMgr::StartCheckPermission(float time) {
    if (permissionList.empty()) return;
    if (index_ < 0 || index_ >= int(permissionList.size())) return;  // an index past the list names nothing
    Get(permissionList[size_t(index_)], time);
}

void AndroidPermissionMgr::Get(std::string type, float) {
    // With three entries and only the third missing, index_ goes 0, 1, 2 and the third is
    // requested.
    while (Permission::HasUserAuthorizedPermission(type)) {
        if (index_ + 1 >= int(permissionList.size())) return;
        ++index_;
        type = permissionList[size_t(index_)];
    }
    Permission::RequestUserPermission(type);
}

void AndroidPermissionMgr::Check(const std::string& type, float time) {
    Loom::AddToQueueHasDelay([type, time](std::any) { Get(type, time); }, {}, time);
}
