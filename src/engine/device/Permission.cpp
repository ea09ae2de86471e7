/*
 * Keeps the granted names and the request log as two separate process-wide stores: requesting a
 * permission records it but leaves the granted set unchanged.
 */
#include "engine/device/Permission.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::set<std::string> g_granted;
std::vector<std::string> g_requests;
}  // namespace

bool Permission::HasUserAuthorizedPermission(const std::string& permission) { return g_granted.count(permission) > 0; }

void Permission::RequestUserPermission(const std::string& permission) {
    g_requests.push_back(permission);
    Log::Info("permission requested: ", permission);
}

// Replaces the whole set, so names granted earlier and absent from the new one are lost.
void Permission::SetGranted(std::set<std::string> granted) { g_granted = std::move(granted); }
const std::vector<std::string>& Permission::requests() { return g_requests; }
void Permission::ClearRequests() { g_requests.clear(); }

}  // namespace engine
