#include "base/Delegate.h"

namespace FrameWork::detail {

std::uint64_t NextDelegateToken() {
    // Main thread only, like every subscriber.
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace FrameWork::detail
