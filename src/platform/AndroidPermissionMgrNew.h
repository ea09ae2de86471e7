#pragma once
// Asks the platform for the runtime permissions in its list that are not granted yet. Nothing in
// the game's own flow starts it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class AndroidPermissionMgrNew : public engine::Component {
public:
    static inline engine::Ref<AndroidPermissionMgrNew> Instance;
    static AndroidPermissionMgrNew* GetInstance() { return Instance.get(); }

    int index_ = 0;
    std::vector<std::string> permissionList;

    void Awake() override;
    void OnDestroy() override;

    // Requests each listed permission that is not granted, one after another without waiting for
    // the player's answers; time is not used.
    void StartCheckPermission(float time);
    // Requests type when it is not granted; otherwise goes on with the next entry of the list.
    void Get(const std::string& type, float time);
    // Waits time seconds, then Get.
    void Check(const std::string& type, float time);
};
