#include "engine/render/Screenshot.h"

// The implementation comes from Debian's libstb, linked in cmake/Dependencies.cmake.
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool SavePng(const std::string& path, int width, int height, const uint8_t* rgba, size_t size) {
    if (width <= 0 || height <= 0 || !rgba || size != size_t(width) * size_t(height) * 4) {
        Log::Error("SavePng: ", width, "x", height, " does not match ", size, " bytes");
        return false;
    }
    // Encoded to memory, then written with every error checked (a full disk fails the write or the
    // close, which the library's own file writer would not report).
    std::string png;
    auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size_t(size)); };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4)) {
        Log::Error("SavePng: cannot encode ", path);
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        Log::Error("SavePng: cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
