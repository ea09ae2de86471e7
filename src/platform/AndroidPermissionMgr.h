#pragma once
// The older, static form of the permission requester: it walks its list from index_ and asks for
// the first permission found not granted.
#include <string>
#include <vector>

class AndroidPermissionMgr {
public:
    static inline int index_ = 0;
    static inline std::vector<std::string> permissionList;

    static void StartCheckPermission(float time);
    static void Get(std::string type, float time);
    // Waits time seconds (on the main-thread queue), then Get.
    static void Check(const std::string& type, float time);
};
