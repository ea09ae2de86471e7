#pragma once
// Connection event numbers of the message client (not used).
namespace FrameWork {
struct Protocal {
    static constexpr int Connect = 101;
    static constexpr int Exception = 102;
    static constexpr int Disconnect = 103;
};
}  // namespace FrameWork
