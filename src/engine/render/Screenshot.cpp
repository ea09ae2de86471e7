#include "engine/render/Screenshot.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

void AppendBigEndian(std::string& out, uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

void AppendChunk(std::string& out, const char* type, const std::string& data) {
    AppendBigEndian(out, uint32_t(data.size()));
    size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + typeAt), uInt(out.size() - typeAt));
    AppendBigEndian(out, uint32_t(crc));
}

// Each row behind the "up" filter (the difference to the row above), deflated at zlib's fastest
// level: a game screen's flat and vertically smooth areas still pack well, at a fraction of the time.
bool EncodePng(int width, int height, const uint8_t* rgba, std::string& png) {
    size_t stride = size_t(width) * 4;
    std::string rows(size_t(height) * (stride + 1), '\0');
    for (size_t y = 0; y < size_t(height); ++y) {
        char* out = rows.data() + y * (stride + 1);
        const uint8_t* row = rgba + y * stride;
        out[0] = y ? 2 : 0;
        if (y == 0) {
            std::memcpy(out + 1, row, stride);
        } else {
            const uint8_t* above = row - stride;
            for (size_t i = 0; i < stride; ++i) out[1 + i] = char(uint8_t(row[i] - above[i]));
        }
    }
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                  uLong(rows.size()), Z_BEST_SPEED) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string header;
    AppendBigEndian(header, uint32_t(width));
    AppendBigEndian(header, uint32_t(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    png.assign("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return true;
}

}  // namespace

bool SavePng(const std::string& path, int width, int height, const uint8_t* rgba, size_t size) {
    if (width <= 0 || height <= 0 || !rgba || size != size_t(width) * size_t(height) * 4) {
        Log::Error("SavePng: ", width, "x", height, " does not match ", size, " bytes");
        return false;
    }
    // Encoded to memory, then written with every error checked (a full disk fails the write or the
    // close).
    std::string png;
    if (!EncodePng(width, height, rgba, png)) {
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
