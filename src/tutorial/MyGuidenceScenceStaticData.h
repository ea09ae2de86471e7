#pragma once
// The first-launch tutorial's static state, and the copy of the language setting that several
// screens read.
#include <string>

class MyGuidenceScenceStaticData {
public:
    // Key of the first-run flag: 0 (or absent) until the tutorial has been completed.
    static inline const std::string myGuidenceIsPlay = "myGuidenceIsPlay";
    // 0 Simplified Chinese, any other value English.
    static inline int language = 0;
};
