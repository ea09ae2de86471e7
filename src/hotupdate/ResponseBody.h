#pragma once
// A location lookup reply (no user).
#include <string>

#include "hotupdate/Content.h"
namespace FrameWork {
struct ResponseBody {
    std::string address;
    Content content;
    int status = 0;
};
}  // namespace FrameWork
