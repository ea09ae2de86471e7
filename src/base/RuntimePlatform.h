#pragma once
// The platform code the game decides on: 0 the development editor, 1 Android, 2 iPhone, 3 tvOS,
// -1 anything else (the desktop build). Tests may stand in for a phone.
#include <optional>

class RuntimePlatform {
public:
    static int Code() {
        if (override_) return *override_;
#if defined(__ANDROID__)
        return 1;
#else
        return -1;
#endif
    }
    static void SetOverride(std::optional<int> code) { override_ = code; }

private:
    static inline std::optional<int> override_;
};
