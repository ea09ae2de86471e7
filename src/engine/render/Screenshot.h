#pragma once
// PNG files from RGBA8 pixels (rows top first), as RenderDevice::ReadPixels returns them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False (and a log line) when the size does not match the buffer or the file cannot be written.
bool SavePng(const std::string& path, int width, int height, const uint8_t* rgba, size_t size);
inline bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    return SavePng(path, width, height, rgba.data(), rgba.size());
}

}  // namespace engine
