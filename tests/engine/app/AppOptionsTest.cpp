#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"
#include "engine/host/DesktopHost.h"

using engine::AppOptions;
using engine::DesktopHost;

TEST(AppOptions, AdsModeTakesGrantRefuseOrFailAndDefaultsToGrant) {
    std::string error;
    auto none = AppOptions::Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_EQ(DesktopHost::ParseAdsMode(none->ads), DesktopHost::AdsMode::Grant);
    struct Case {
        const char* value;
        std::optional<DesktopHost::AdsMode> mode;
    } cases[] = {{"grant", DesktopHost::AdsMode::Grant}, {"refuse", DesktopHost::AdsMode::Refuse},
                 {"fail", DesktopHost::AdsMode::Fail},   {"Grant", std::nullopt},
                 {"", std::nullopt},                     {"yes", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        error.clear();
        auto o = AppOptions::Parse({"--ads", c.value}, error);
        EXPECT_EQ(bool(o), bool(c.mode));
        if (o) EXPECT_EQ(DesktopHost::ParseAdsMode(o->ads), c.mode);
        else EXPECT_EQ(error, "--ads takes grant, refuse or fail");
    }
    EXPECT_FALSE(AppOptions::Parse({"--ads"}, error));
    EXPECT_EQ(error, "--ads needs a value");
}
