// PNG files written by SavePng read back, through an independent decoder, as exactly the pixels given.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"

using engine::SavePng;

TEST(Screenshot, PngsReadBackAsExactlyThePixelsWritten) {
    // The fixed seed repeats the same noise on every run.
    std::mt19937 random(7);
    struct Case { const char* what; int w, h; bool noise; };
    for (const Case& c : {Case{"one pixel", 1, 1, true}, Case{"a thin strip", 5, 1, true}, Case{"noise", 37, 23, true},
                          Case{"a flat screen", 64, 48, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> rgba(size_t(c.w) * size_t(c.h) * 4);
        // Noise covers alpha as well as colour. The flat case repeats the pixel 0, 40, 80, 255,
        // whose channels all differ, so swapped channels would show.
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = c.noise ? uint8_t(random()) : uint8_t(i % 4 == 3 ? 255 : 40 * (i % 4));
        std::string path = std::string(ARENA_BINARY_DIR) + "/screenshot_roundtrip.png";
        ASSERT_TRUE(SavePng(path, c.w, c.h, rgba));
        int w = 0, h = 0, n = 0;
        // The final 4 makes the decoder return four channels whatever the file holds, while n
        // reports the file's own count. Checking n therefore shows that alpha was really stored.
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(data, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(n, 4);
        EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), data));
        stbi_image_free(data);
        // All cases share one path, so removing the file keeps a later case from reading an
        // earlier image.
        std::remove(path.c_str());
    }
}
