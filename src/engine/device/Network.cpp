/*
 * Answers whether the device has a network, from a forced value if one is set and otherwise from
 * the system's interface list. The override is checked first, so while it is on the list is not
 * read at all. Without it, a scan result is kept in function statics and reused until it is a
 * second old.
 */
#include "engine/device/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>

#include "engine/core/Log.h"

namespace engine {

NetworkReachability Network::Reachability() {
    if (overridden_) return override_;
    // Watchers ask every frame; the interface list changes rarely, so ask the system once a second.
    using Clock = std::chrono::steady_clock;
    // The flag, not the zero time point, forces the first scan. After a scan at 10.0 s, a call at
    // 10.5 s gets the kept answer and one at 11.0 s scans again.
    static Clock::time_point last{};
    static bool known = false;
    static NetworkReachability cached = NetworkReachability::NotReachable;
    auto now = Clock::now();
    if (!known || now - last >= std::chrono::seconds(1)) {
        cached = QueryInterfaces();
        last = now;
        known = true;
    }
    return cached;
}

bool Network::SetOverride(const std::string& mode) {
    if (mode == "none") SetOverride(NetworkReachability::NotReachable);
    else if (mode == "lan") SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    else if (mode == "carrier") SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    else {
        Log::Warn("network: unknown mode \"", mode, "\" (none, lan or carrier)");
        return false;
    }
    return true;
}

void Network::SetOverride(NetworkReachability r) {
    overridden_ = true;
    override_ = r;
}

void Network::ClearOverride() { overridden_ = false; }

// Yields local network or nothing, so the carrier answer can come only from an override. A failed
// getifaddrs counts as not reachable.
NetworkReachability Network::QueryInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may list an entry without an address, so this test must precede the read of
        // sa_family.
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        // The loop condition stops at the first interface that passes, so a later entry cannot
        // overwrite a true result.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
