#pragma once
// An RGBA8 image kept in memory; render devices upload it on first use and again after a change.
// Row 0 is the top row of the picture; uv (0,0) is its lower-left corner, as with GL textures
// loaded top row first and sampled with v flipped (the device does that flip).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GpuResource.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture : public GpuResource {
public:
    Texture() = default;
    // w*h*4 bytes, top row first. A size that does not match, or a non-positive size, gives a
    // 1x1 magenta texture and a log line rather than reading past the buffer.
    Texture(int width, int height, const uint8_t* rgba, size_t size);

    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, size_t size);
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint8_t>& rgba) {
        return FromPixels(width, height, rgba.data(), rgba.size());
    }
    // A shared solid white 1x1, the stand-in for "no texture".
    static const std::shared_ptr<Texture>& White();

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // Replaces the whole image (and its size).
    void SetPixels(int width, int height, const uint8_t* rgba, size_t size);
    // Writes a w x h block at (x, y) from the top-left; parts outside the image are dropped.
    void WriteRegion(int x, int y, int w, int h, const uint8_t* rgba);
    // Grows (or shrinks) the image, keeping the top-left content; new pixels are clear.
    void Resize(int width, int height);

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

    // What a device holding the image as of `version` must upload again: false when only a whole
    // upload will do (the size changed, or the changes since go back further than kept); else
    // true with the rows [rowBegin, rowEnd) that changed, empty when none did.
    bool ChangedRowsSince(uint64_t version, int& rowBegin, int& rowEnd) const;

private:
    struct Change {
        uint64_t version;
        int rowBegin, rowEnd;
    };
    void Log(int rowBegin, int rowEnd);

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    // Region writes since the last whole change, oldest first (an atlas gains a glyph at a time).
    std::vector<Change> changes_;
    uint64_t wholeVersion_ = 0;
};

}  // namespace engine
