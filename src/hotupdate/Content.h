#pragma once
// The content of a location lookup reply (no user).
#include <string>

#include "hotupdate/Address_Detail.h"
#include "hotupdate/Point.h"
namespace FrameWork {
struct Content {
    std::string address;
    Address_Detail address_detail;
    Point point;
};
}  // namespace FrameWork
