// The text font of the window-system contexts: glyph display lists from the system's fonts.
#include "Fenstrel/contexts/DaRIRWin32RenderContext.h"
#include "Fenstrel/contexts/GlyphBitmaps.h"
#include "platform/jt/JtErrorState.h"

#include <array>

namespace {

constexpr const char* fontClass = "DaRIRWin32RenderContext";
constexpr const char* defaultFace = "Consolas";
// Face names are cut to 31 bytes, as font descriptions hold them.
constexpr std::int32_t faceNameBytes = 32;

} // namespace

bool DaRIRWin32RenderContext::setFont(const JtString& face, std::uint32_t size, bool bold,
                                      bool italic) {
    if (size < 1 || size > 1024) {
        JtErrorState::throwStdError(fontClass, "setFont", "iFontSize > 0 && iFontSize <= 1024", 1);
        return false;
    }
    // Lists built while another context is current would land in that context's names.
    if (!isContextActive()) {
        JtErrorState::throwStdError(fontClass, "setFont", "hDC != 0", 5);
        return false;
    }
    Jt::OGLFcnPtrs& gl = GAPIPtrs();
    if (_hFontDlistBase == 0)
        _hFontDlistBase = gl.glGenLists(GlyphBitmaps::cCharacters);
    if (_hFontDlistBase == 0) {
        JtErrorState::throwStdError(fontClass, "setFont", "_hFontDlistBase != 0", 5);
        return false;
    }
    std::array<char, faceNameBytes> name{};
    face.toBuffer(name.data(), faceNameBytes);
    const auto glyphs =
        GlyphBitmaps::render(name[0] != '\0' ? name.data() : defaultFace, size, bold, italic);
    if (!glyphs) {
        JtErrorState::throwStdError(fontClass, "setFont", "res", 5);
        return false;
    }
    // The bitmaps' rows are tight; the caller's unpacking is left as it was.
    gl.glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    gl.glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    gl.glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    // A list of a character without pixels still needs rows to read: GL refuses a null bitmap
    // in a list with an out-of-memory error.
    static constexpr GLubyte noRows = 0;
    for (std::size_t code = 0; code < GlyphBitmaps::cCharacters; ++code) {
        const GlyphBitmaps::Glyph& glyph = glyphs->glyph(static_cast<std::uint8_t>(code));
        gl.glNewList(_hFontDlistBase + static_cast<GLuint>(code), GL_COMPILE);
        gl.glBitmap(glyph.width, glyph.height, glyph.xOrigin, glyph.yOrigin, glyph.advance, 0.0f,
                    glyph.rows.empty() ? &noRows : glyph.rows.data());
        gl.glEndList();
    }
    gl.glPopClientAttrib();
    return true;
}
