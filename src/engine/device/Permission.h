#pragma once
// Runtime permissions of the phone ("android.permission.READ_PHONE_STATE" and the like). The
// desktop grants nothing by itself: it keeps a set of granted names (tests and tools set it) and
// logs each request, which it neither grants nor refuses.
#include <set>
#include <string>
#include <vector>

namespace engine {

class Permission {
public:
    static bool HasUserAuthorizedPermission(const std::string& permission);
    // Asks the platform; the answer, if any, comes later and is not reported to the caller.
    static void RequestUserPermission(const std::string& permission);

    static void SetGranted(std::set<std::string> granted);
    static const std::vector<std::string>& requests();  // every request so far, in order
    static void ClearRequests();
};

}  // namespace engine
