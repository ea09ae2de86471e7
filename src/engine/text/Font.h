#pragma once
// A TrueType/OpenType font (FreeType) with its glyphs rasterised on demand into atlas pages.
// Pages are CPU textures (render/Texture) that a render device uploads when it draws them, so
// fonts, glyphs and layout all work headless, with or without a GL context.
//
// The default font is a CJK-capable one: the override path when set (the game's --font FILE),
// else what fontconfig finds for Simplified Chinese (WenQuanYi Micro Hei, Noto Sans CJK, ...).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace engine {

struct FontMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below it (positive)
    int lineSkip = 0;  // baseline to baseline
};

struct Glyph {
    bool missing = false;    // the font has no such glyph: the box stands in
    int advance = 0;         // pen movement in pixels
    // Bitmap box relative to the pen: left of it, top above the baseline; empty for blanks.
    int left = 0, top = 0, width = 0, height = 0;
    const Texture* page = nullptr;
    Rect uv;                 // inside page, lower-left origin
};

class Font {
public:
    // Nothing (and a log line) when the file does not open. pageSize: atlas page side in pixels
    // (512: a match's texts fit one page, and a page costs 1 MiB here and as much in the driver).
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0, int pageSize = 512);

    // The shared default font, loaded once; null when no usable font exists (logged once).
    static std::shared_ptr<Font> Default();
    // A file to use instead of the system's; takes effect on the next Default() (resets it).
    static void SetOverridePath(const std::string& path);
    // The CJK font fontconfig finds, with its face index in a collection; empty when none.
    static std::string FindSystemFontPath(int* faceIndex = nullptr);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    // Sizes are pixel heights, clamped to 1..512.
    FontMetrics Metrics(int size);
    bool HasGlyph(char32_t code);
    const Glyph& GetGlyph(char32_t code, int size);
    int Kerning(char32_t left, char32_t right, int size);
    const std::vector<std::unique_ptr<Texture>>& Pages() const { return pages_; }

private:
    Font() = default;
    FT_Face Face(int size);
    unsigned GlyphIndex(char32_t code);
    void Place(Glyph& g, int w, int h, const std::vector<uint8_t>& rgba);
    void RasteriseBox(Glyph& g, int size);

    std::string path_;
    int faceIndex_ = 0;
    int pageSize_ = 512;
    FT_Library library_ = nullptr;  // FreeType's state, one per font: faces of a library share it
    FT_Face face_ = nullptr;        // the one face, set to faceSize_ pixels
    int faceSize_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;  // key: size << 32 | code
    std::vector<std::unique_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;  // next-fit shelf packing on the last page
};

}  // namespace engine
