#pragma once
// Network reachability as a phone reports it. On the desktop a local network counts as reachable
// while any interface other than loopback is up; --network overrides the answer.
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    static NetworkReachability Reachability();
    // "none", "lan" or "carrier"; false (and no change) for anything else.
    static bool SetOverride(const std::string& mode);
    static void SetOverride(NetworkReachability r);
    static void ClearOverride();

private:
    static NetworkReachability QueryInterfaces();
    static inline bool overridden_ = false;
    static inline NetworkReachability override_ = NetworkReachability::NotReachable;
};

}  // namespace engine
