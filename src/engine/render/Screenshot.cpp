#include "engine/render/Screenshot.h"

// The implementation comes from Debian's libstb, linked in cmake/Dependencies.cmake.
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool SavePng(const std::string& path, int width, int height, const uint8_t* rgba, size_t size) {
    if (width <= 0 || height <= 0 || !rgba || size != size_t(width) * size_t(height) * 4) {
        Log::Error("SavePng: ", width, "x", height, " does not match ", size, " bytes");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        Log::Error("SavePng: cannot write ", path);
        return false;
    }
    return true;
}

}  // namespace engine
