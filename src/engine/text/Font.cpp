/*
 * Finds a font that covers Chinese, opens it with FreeType and turns characters into cached glyph
 * images packed onto texture pages. Default chooses the file, from the override path or the system
 * lookup, and Load opens it. GetGlyph then takes a character through the size-keyed cache, the one
 * shared face and a crop, and Place writes the pixels onto the last page. Metrics, kerning and
 * glyphs share that face and its current size, so each of them goes through Face(size) before it
 * reads anything scaled.
 */
#include "engine/text/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// Guards the override path and the default font below. It does not cover work done on a font once
// Default has handed it out.
std::mutex g_defaultMutex;
std::string g_overridePath;
std::shared_ptr<Font> g_default;
// Tells "not looked for yet" from "looked for and not found", so a failed search is neither
// repeated nor logged again until SetOverridePath clears it.
bool g_defaultTried = false;

constexpr char32_t kProbe = 0x52A0;  // a common Simplified Chinese character

// The cast matters: a byte above 127 may be a negative char, for which tolower is undefined.
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Expanded twice, once to declare the members and once to bind them, so a fontconfig function
// called in this file has to be listed here first.
#define ARENA_FONTCONFIG_FUNCTIONS(X) X(FcCharSetAddChar) X(FcCharSetCreate) X(FcCharSetDestroy) X(FcCharSetHasChar) X(FcConfigDestroy) X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFontMatch) X(FcInitLoadConfigAndFonts) X(FcPatternAddCharSet) X(FcPatternAddString) X(FcPatternCreate) X(FcPatternDestroy) X(FcPatternGetCharSet) X(FcPatternGetInteger) X(FcPatternGetString)

// fontconfig, loaded only when the distribution's font file is not where it is expected.
struct FontconfigApi {
    ARENA_FONTCONFIG_FUNCTIONS(ARENA_LIBRARY_FUNCTION)
    bool ok = false;
};

const FontconfigApi& Fontconfig() {
    static const FontconfigApi api = [] {
        // Static, because the function pointers kept in the returned table are used long after
        // this initialiser ends.
        static SharedLibrary lib("libfontconfig.so.1");
        FontconfigApi api;
        bool ok = lib.Open();
        ARENA_FONTCONFIG_FUNCTIONS(ARENA_LIBRARY_BIND)
        api.ok = ok;
        return api;
    }();
    return api;
}

}  // namespace

// Writes faceIndex only when a path is returned; on an empty result the caller's value is left
// alone.
std::string Font::FindSystemFontPath(int* faceIndex) {
    // The first family's file where the distribution puts it: what the lookup below finds first,
    // without reading fontconfig's configuration (a quarter of the start-up).
    static const char* kPreferredFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // With an error code, a missing or unreadable path yields false instead of an exception.
    std::error_code ec;
    if (std::filesystem::is_regular_file(kPreferredFile, ec)) {
        if (faceIndex) *faceIndex = 0;
        return kPreferredFile;
    }
    // A private configuration, destroyed after the lookup, so nothing of fontconfig stays behind.
    const FontconfigApi& fc = Fontconfig();
    FcConfig* config = fc.ok ? fc.FcInitLoadConfigAndFonts() : nullptr;
    if (!config) return {};
    const char* families[] = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC",
                              "WenQuanYi Zen Hei", "Droid Sans Fallback", nullptr};
    std::string found;
    // Each preferred family first, then whatever covers Chinese.
    for (int k = 0; found.empty() && k < 7; ++k) {
        FcPattern* pat = fc.FcPatternCreate();
        if (families[k]) fc.FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(families[k]));
        fc.FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
        FcCharSet* cs = fc.FcCharSetCreate();
        fc.FcCharSetAddChar(cs, kProbe);
        fc.FcPatternAddCharSet(pat, FC_CHARSET, cs);
        // fontconfig expects both substitution steps on the pattern before a match is asked for.
        fc.FcConfigSubstitute(config, pat, FcMatchPattern);
        fc.FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = fc.FcFontMatch(config, pat, &result);
        if (match) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            FcCharSet* have = nullptr;
            int index = 0;
            // FcFontMatch returns its nearest font even when the family is not installed, so the
            // name is compared again. For k = 6 the entry is null and any family will do.
            bool familyOk = !families[k] || (fc.FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                                             Lower(reinterpret_cast<char*>(family)) == Lower(families[k]));
            // The character set in the request only steers the match, so coverage is tested on the
            // font that came back.
            bool covers = fc.FcPatternGetCharSet(match, FC_CHARSET, 0, &have) == FcResultMatch && fc.FcCharSetHasChar(have, kProbe);
            if (familyOk && covers && fc.FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                // Copied here because file points into match, which is destroyed just below.
                found = reinterpret_cast<char*>(file);
                if (fc.FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
                if (faceIndex) *faceIndex = index;
            }
            fc.FcPatternDestroy(match);
        }
        fc.FcCharSetDestroy(cs);
        fc.FcPatternDestroy(pat);
    }
    fc.FcConfigDestroy(config);
    return found;
}

// Fonts already handed out stay alive through their shared pointers; only later calls to Default
// see the change.
void Font::SetOverridePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_defaultMutex);
    g_overridePath = path;
    g_default.reset();
    g_defaultTried = false;
}

std::shared_ptr<Font> Font::Default() {
    std::lock_guard<std::mutex> lock(g_defaultMutex);
    if (g_default || g_defaultTried) return g_default;
    // Set before loading, so a failure on any path below is remembered too.
    g_defaultTried = true;
    if (!g_overridePath.empty()) {
        g_default = Load(g_overridePath);
        if (g_default) return g_default;
        Log::Warn("Font: override ", g_overridePath, " does not load; looking for a system font");
    }
    int index = 0;
    std::string path = FindSystemFontPath(&index);
    if (!path.empty()) g_default = Load(path, index);
    if (!g_default) Log::Error("Font: no CJK font found (install fonts-wqy-microhei or pass --font FILE)");
    return g_default;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex, int pageSize) {
    // The constructor is private, which rules out make_shared. On the early returns below the
    // destructor releases whatever was opened so far.
    std::shared_ptr<Font> f(new Font());
    if (FT_Init_FreeType(&f->library_) != 0) {
        Log::Error("Font: FreeType does not start");
        return nullptr;
    }
    f->path_ = path;
    f->faceIndex_ = faceIndex;
    f->pageSize_ = std::clamp(pageSize, 64, 4096);
    // Open once now, so a bad file fails here rather than at first draw.
    if (!f->Face(32)) return nullptr;
    return f;
}

Font::~Font() {
    // The face goes first: closing the library also destroys its faces, and the pointer would then
    // be dangling.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

namespace {

// 26.6 fixed point to whole pixels, rounded up.
int Ceil26(FT_Pos v) { return int(((v + 63) & -64) / 64); }

// A Unicode character map, the full UCS-4 one where the font has it.
void SelectUnicodeMap(FT_Face face) {
    // Two passes, so that the 3/10 map wins even when a smaller one is listed before it. If
    // neither pass finds a map, the face keeps the one it already has.
    FT_CharMap found = nullptr;
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
        FT_CharMap m = face->charmaps[i];
        if (m->platform_id == 3 && m->encoding_id == 10) found = m;
    }
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
        FT_CharMap m = face->charmaps[i];
        if ((m->platform_id == 3 && (m->encoding_id == 1 || m->encoding_id == 0)) || (m->platform_id == 2 && m->encoding_id == 1) ||
            m->platform_id == 0)
            found = m;
    }
    if (found) FT_Set_Charmap(face, found);
}

bool SetPixelSize(FT_Face face, int size) {
    // Character sizes are in 1/64 point, and a resolution of 0 means 72 dpi, where a point is a
    // pixel: size 32 is passed as 2048.
    if (FT_IS_SCALABLE(face)) return FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 0, 0) == 0;
    // A bitmap-only font: the strike nearest the size asked for.
    if (face->num_fixed_sizes <= 0) return false;
    // The comparison is strict, so a tie keeps the earlier strike: with heights 12 and 16, a
    // request for 14 selects 12.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
        if (std::abs(face->available_sizes[i].height - size) < std::abs(face->available_sizes[best].height - size)) best = i;
    return FT_Select_Size(face, best) == 0;
}

}  // namespace

// The returned face is shared and stays at this size only until a call with another size, so
// callers must not keep it across such a call. Null means the file did not open or the size was
// refused.
FT_Face Font::Face(int size) {
    size = std::clamp(size, 1, 512);
    // One face for every size, resized on demand: a face per pixel size held its own copy of the
    // font's tables (megabytes for a CJK font). Glyphs are cached by size, so sizes seldom switch.
    if (!face_) {
        FT_Error err = FT_New_Face(library_, path_.c_str(), faceIndex_, &face_);
        if (err == 0) {
            SelectUnicodeMap(face_);
            // Any non-zero value will do here; it sends a face that opened but cannot be sized
            // through the same cleanup as one that did not open.
            if (!SetPixelSize(face_, size)) err = -1;
        }
        if (err != 0) {
            Log::Error("Font: cannot open ", path_, " at ", size, " (FreeType error ", err, ")");
            if (face_) FT_Done_Face(face_);
            // Back to null, so the next call tries to open the file again and the destructor does
            // not free the face twice.
            face_ = nullptr;
            return nullptr;
        }
        faceSize_ = size;
    }
    if (size != faceSize_) {
        if (!SetPixelSize(face_, size)) {
            Log::Error("Font: cannot set ", path_, " to ", size);
            return nullptr;
        }
        faceSize_ = size;
    }
    return face_;
}

unsigned Font::GlyphIndex(char32_t code) {
    // Glyph indices do not depend on size, so the current size is reused to avoid a needless
    // resize.
    FT_Face face = Face(faceSize_ ? faceSize_ : 32);
    return face ? FT_Get_Char_Index(face, FT_ULong(code)) : 0;
}

FontMetrics Font::Metrics(int size) {
    FT_Face face = Face(size);
    if (!face) return {};
    if (!FT_IS_SCALABLE(face)) {
        const FT_Size_Metrics& m = face->size->metrics;
        return {Ceil26(m.ascender), -Ceil26(m.descender), Ceil26(m.height)};
    }
    // The design's ascender, descender and line gap scaled to the size, each rounded up.
    FT_Fixed scale = face->size->metrics.y_scale;
    // Rounding up applies to the signed value, so a descender of -3.125 pixels becomes a descent
    // of 3.
    return {Ceil26(FT_MulFix(face->ascender, scale)), -Ceil26(FT_MulFix(face->descender, scale)),
            Ceil26(FT_MulFix(face->height, scale))};
}

bool Font::HasGlyph(char32_t code) { return GlyphIndex(code) != 0; }

int Font::Kerning(char32_t a, char32_t b, int size) {
    FT_Face face = Face(size);
    if (!face || !FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{0, 0};
    // GlyphIndex asks for the size Face(size) has just set, so the face is not resized before the
    // kerning is read.
    if (FT_Get_Kerning(face, GlyphIndex(a), GlyphIndex(b), FT_KERNING_DEFAULT, &delta) != 0) return 0;
    // From 26.6 to whole pixels, rounded down: -32, half a pixel to the left, becomes -1.
    return int(delta.x >> 6);
}

// Expects w * h * 4 bytes, top row first. Sets only the page and uv, or clears the width and
// height when the glyph cannot fit; the advance stays, so the text keeps its spacing.
void Font::Place(Glyph& g, int w, int h, const std::vector<uint8_t>& rgba) {
    const int pad = 1;  // keeps linear filtering from bleeding neighbours in
    if (w + 2 * pad > pageSize_ || h + 2 * pad > pageSize_) {
        Log::Warn("Font: a ", w, "x", h, " glyph does not fit an atlas page; drawn blank");
        g.width = g.height = 0;
        return;
    }
    // Starts a new shelf below the tallest glyph of the last one. On a 512 page, glyphs 30 wide
    // take 32 each, so 16 fill a shelf and the 17th wraps.
    if (pages_.empty() || shelfX_ + w + 2 * pad > pageSize_) {
        shelfX_ = 0;
        shelfY_ += shelfH_;
        shelfH_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + 2 * pad > pageSize_) {
        std::vector<uint8_t> clear(size_t(pageSize_) * pageSize_ * 4, 0);
        // Glyphs keep raw pointers to their page, so each page is allocated on its own and does
        // not move when the vector grows.
        pages_.push_back(std::make_unique<Texture>(pageSize_, pageSize_, clear.data(), clear.size()));
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    Texture& page = *pages_.back();
    int x = shelfX_ + pad, y = shelfY_ + pad;
    page.WriteRegion(x, y, w, h, rgba.data());
    shelfX_ += w + 2 * pad;
    shelfH_ = std::max(shelfH_, h + 2 * pad);
    float s = float(pageSize_);
    g.page = &page;
    // Rows count down from the top but uv counts up from the bottom. A 10x12 glyph at (1, 1) on a
    // 512 page gets its lower edge at 1 - 13/512.
    g.uv = Rect(float(x) / s, 1.0f - float(y + h) / s, float(w) / s, float(h) / s);
}

void Font::RasteriseBox(Glyph& g, int size) {
    FontMetrics m = Metrics(size);
    // The minimums keep the box hollow and visible at tiny sizes. At size 28 with an ascent of 26
    // it is 14 wide and 18 high with a stroke of 2.
    int h = std::max(3, m.ascent * 7 / 10), w = std::max(3, size / 2), stroke = std::max(1, size / 14);
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x < stroke || y < stroke || x >= w - stroke || y >= h - stroke;
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = edge ? 255 : 0;
        }
    g.missing = true;
    g.left = std::max(1, size / 12);
    g.advance = w + 2 * g.left;
    // The top equals the height, so the box stands on the baseline.
    g.top = h;
    g.width = w;
    g.height = h;
    Place(g, w, h, px);
}

const Glyph& Font::GetGlyph(char32_t code, int size) {
    size = std::clamp(size, 1, 512);
    // The clamp comes first, so sizes 600 and 512 share an entry. Size 16 with code 0x41 gives
    // 0x1000000041.
    uint64_t key = (uint64_t(size) << 32) | uint64_t(code);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // The entry exists before rendering, so failures are cached too and warn once per character
    // and size. References into an unordered_map survive rehashing, so the returned glyph stays
    // valid as more are added.
    Glyph& g = glyphs_[key];
    FT_Face face = Face(size);
    if (!face) {
        g.missing = true;
        g.advance = size / 2;
        return g;
    }
    const unsigned index = FT_Get_Char_Index(face, FT_ULong(code));
    if (index == 0) {
        RasteriseBox(g, size);
        return g;
    }
    // Hinted outlines rendered in 8-bit coverage, placed on whole pixels.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        Log::Warn("Font: cannot render glyph ", uint32_t(code), " of ", path_, " at ", size);
        return g;
    }
    // The slot belongs to the face and is overwritten by the next glyph load, so all that is
    // needed is copied out below.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = Ceil26(slot->metrics.horiAdvance);
    const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
    if (bm.width == 0 || bm.rows == 0 || (!mono && bm.pixel_mode != FT_PIXEL_MODE_GRAY)) return g;  // a blank: advance only
    auto alphaAt = [&](int x, int y) -> uint8_t {
        const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
        // One-bit rows hold eight pixels a byte, leftmost in the highest bit: x = 10 reads bit 5
        // of byte 1.
        return mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
    };
    // Crop to the inked pixels; the bitmap's row 0 lies bitmap_top above the baseline.
    const int bw = int(bm.width), bh = int(bm.rows);
    // Starts as an inverted box, so a bitmap without ink leaves x1 below x0 and the glyph stays an
    // advance-only blank.
    int x0 = bw, y0 = bh, x1 = -1, y1 = -1;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < x0) return g;
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alphaAt(x0 + x, y0 + y);
        }
    // Cropping moves the origin: with bitmap_left 2 and one empty column, left is 3; with
    // bitmap_top 20 and three empty rows, top is 17.
    g.left = slot->bitmap_left + x0;
    g.top = slot->bitmap_top - y0;
    g.width = w;
    g.height = h;
    Place(g, w, h, px);
    return g;
}

}  // namespace engine
