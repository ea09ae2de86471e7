#pragma once
// A point of a location lookup reply (no user).
#include <string>
namespace FrameWork {
struct Point {
    std::string x;
    std::string y;
};
}  // namespace FrameWork
