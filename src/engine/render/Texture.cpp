/*
 * Keeps an RGBA8 image in memory with a bounded record of which rows changed at which version. An
 * edit calls MarkChanged first and then files the new Version(): SetPixels and Resize as a whole
 * change, WriteRegion as a row range through Log. ChangedRowsSince compares a caller's version
 * with that record to tell a partial upload from a whole one.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(int width, int height, const uint8_t* rgba, size_t size) { SetPixels(width, height, rgba, size); }

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, size_t size) {
    return std::make_shared<Texture>(width, height, rgba, size);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const uint8_t white[4] = {255, 255, 255, 255};
    static const std::shared_ptr<Texture> t = FromPixels(1, 1, white, 4);
    return t;
}

void Texture::SetPixels(int width, int height, const uint8_t* rgba, size_t size) {
    if (width <= 0 || height <= 0 || !rgba || size != size_t(width) * size_t(height) * 4) {
        Log::Error("Texture: ", width, "x", height, " with ", size, " bytes does not fit; using a placeholder");
        width_ = height_ = 1;
        pixels_ = {255, 0, 255, 255};
    } else {
        width_ = width;
        height_ = height;
        pixels_.assign(rgba, rgba + size);
    }
    MarkChanged();
    changes_.clear();
    wholeVersion_ = Version();
}

namespace {
constexpr size_t kKeptChanges = 64;
}

void Texture::Log(int rowBegin, int rowEnd) {
    MarkChanged();
    // With 64 changes kept, the next write empties the list and counts as a whole change, so
    // holders of an older version must upload everything.
    if (changes_.size() == kKeptChanges) {
        changes_.clear();
        wholeVersion_ = Version();
        return;
    }
    changes_.push_back({Version(), rowBegin, rowEnd});
}

bool Texture::ChangedRowsSince(uint64_t version, int& rowBegin, int& rowEnd) const {
    rowBegin = rowEnd = 0;
    if (version < wholeVersion_) return false;
    for (const Change& c : changes_) {
        if (c.version <= version) continue;
        // An empty range means nothing is merged yet. Writes at versions 5 and 6 to rows [0,4) and
        // [10,12) give version 4 the span [0,12), and version 5 just [10,12).
        if (rowBegin == rowEnd) {
            rowBegin = c.rowBegin;
            rowEnd = c.rowEnd;
        } else {
            rowBegin = std::min(rowBegin, c.rowBegin);
            rowEnd = std::max(rowEnd, c.rowEnd);
        }
    }
    return true;
}

void Texture::WriteRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba || w <= 0 || h <= 0) return;
    int x0 = std::max(x, 0), x1 = std::min(x + w, width_);
    int y0 = std::max(y, 0), y1 = std::min(y + h, height_);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        // Skips the clipped part of the source: x = -2 with w = 5 gives x0 = 0 and x1 = 3, so a
        // row starts two pixels in and copies three.
        const uint8_t* src = rgba + (size_t(row - y) * w + (x0 - x)) * 4;
        std::memcpy(&pixels_[(size_t(row) * width_ + x0) * 4], src, size_t(x1 - x0) * 4);
    }
    Log(y0, y1);
}

void Texture::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    std::vector<uint8_t> next(size_t(width) * height * 4, 0);
    int cw = std::min(width, width_), ch = std::min(height, height_);
    // Goes row by row because the old and new strides differ.
    for (int row = 0; row < ch; ++row)
        std::memcpy(&next[size_t(row) * width * 4], &pixels_[size_t(row) * width_ * 4], size_t(cw) * 4);
    pixels_.swap(next);
    width_ = width;
    height_ = height;
    MarkChanged();
    changes_.clear();
    wholeVersion_ = Version();
}

}  // namespace engine
