#pragma once
// The address parts of a location lookup reply (no user).
#include <string>
namespace FrameWork {
struct Address_Detail {
    std::string city;
    int city_code = 0;
    std::string district;
    std::string province;
    std::string street;
    std::string street_number;
};
}  // namespace FrameWork
