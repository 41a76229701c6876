/*
 * Turns a font description into one-bit glyphs within a single call: fontconfig names a file and
 * face index, FreeType opens that face and rasterises each code, and toGlyph copies every bitmap
 * out bottom row first. A failure before the glyph loop gives an empty optional, while a character
 * that fails only leaves its own glyph empty. The result holds copies, so it outlives the library,
 * the patterns and the face.
 */
#include "Fenstrel/contexts/GlyphBitmaps.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

namespace {

// A null library marks a failed start. Copying is deleted because two owners would release the
// same handle twice.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    ~FreeTypeLibrary() {
        if (library)
            FT_Done_FreeType(library);
    }
};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The file and face index of the system font nearest to the description.
std::optional<std::pair<std::string, int>>
matchFont(const std::string& family, std::uint32_t pixelSize, bool bold, bool italic) {
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, static_cast<double>(pixelSize));
    // FcFontMatch expects both substitutions to have run: first the configuration's rules, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    // The string belongs to the matched pattern, so it is copied into the result before that
    // pattern is destroyed.
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    // Stays 0, the file's first face, when the match carries no index.
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return std::pair{std::string(reinterpret_cast<const char*>(file)), index};
}

// FreeType's one-bit bitmap, top row first, turned bottom row first with tight rows.
GlyphBitmaps::Glyph toGlyph(const FT_GlyphSlot slot) {
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmaps::Glyph glyph;
    glyph.width = static_cast<std::int32_t>(bitmap.width);
    glyph.height = static_cast<std::int32_t>(bitmap.rows);
    glyph.xOrigin = static_cast<float>(-slot->bitmap_left);
    // bitmap_top counts from the baseline up to the top row, so a glyph 10 rows high with a top of
    // 7 reaches 3 rows below the baseline and gets yOrigin 3.
    glyph.yOrigin = static_cast<float>(glyph.height - slot->bitmap_top);
    // FreeType advances are in 64ths of a pixel: 640 becomes 10.0.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const std::size_t rowBytes = (bitmap.width + 7) / 8;
    glyph.rows.resize(rowBytes * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Source rows are pitch bytes apart, which may include padding; only rowBytes of each are
        // copied.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy_n(source, rowBytes, glyph.rows.begin() + (bitmap.rows - 1 - row) * rowBytes);
    }
    return glyph;
}

} // namespace

std::optional<GlyphBitmaps> GlyphBitmaps::render(const std::string& family, std::uint32_t pixelSize,
                                                 bool bold, bool italic) {
    const auto font = matchFont(family, pixelSize, bold, italic);
    if (!font)
        return std::nullopt;
    FreeTypeLibrary freeType;
    if (!freeType.library)
        return std::nullopt;
    FT_Face face = nullptr;
    if (FT_New_Face(freeType.library, font->first.c_str(), font->second, &face) != 0)
        return std::nullopt;
    std::optional<GlyphBitmaps> bitmaps;
    // Width 0 means the same as the height. A refused size leaves the result empty but still
    // reaches the release of the face.
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) == 0) {
        bitmaps.emplace();
        bitmaps->file_ = font->first;
        for (std::size_t code = 0; code < cCharacters; ++code) {
            // A character the face lacks keeps an empty glyph that does not advance.
            if (FT_Get_Char_Index(face, code) == 0 ||
                FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
                continue;
            // toGlyph reads one bit per pixel, so pixels in another mode must not reach it.
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            // A blank glyph (a space) only advances.
            if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.width != 0 && bitmap.rows != 0)
                continue;
            bitmaps->glyphs_[code] = toGlyph(face->glyph);
        }
    }
    FT_Done_Face(face);
    return bitmaps;
}
