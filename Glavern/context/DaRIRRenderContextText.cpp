// Bitmap text over the scene: each byte of the text calls the display list of its glyph, the
// font's lists being consecutive from the font's first.
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtErrorState.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

namespace {

constexpr std::uint32_t defaultFontSize = 16;

// The formatted text in the buffer, cut to its size; its length, 0 when formatting failed.
std::size_t formatText(std::span<char> buffer, const char* format, std::va_list args) {
    if (!format || std::vsnprintf(buffer.data(), buffer.size(), format, args) < 0)
        buffer[0] = '\0';
    return std::strlen(buffer.data());
}

// The text as it stands, cut to the buffer's size.
std::size_t copyText(std::span<char> buffer, const std::string& text) {
    const std::size_t length = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.data(), length, buffer.data());
    buffer[length] = '\0';
    return length;
}

// A drawing that failed left its error pending: it goes on to the caller.
bool passOnFailure(bool drawn) {
    if (!drawn)
        if (auto error = JtErrorState::takeLastError())
            JtErrorState::rethrowError(*error);
    return drawn;
}

} // namespace

bool DaRIRRenderContext::ensureFont() {
    if (_hFontDlistBase == 0)
        setFont(JtString(), defaultFontSize, false, false);
    if (_hFontDlistBase != 0)
        return true;
    JtErrorState::throwStdError("DaRIRRenderContext", "drawText", "_hFontDlistBase != 0", 5);
    return false;
}

void DaRIRRenderContext::callGlyphLists(std::size_t length) {
    glCallLists(static_cast<GLsizei>(length), GL_UNSIGNED_BYTE, _acTextBuffer.data());
}

bool DaRIRRenderContext::drawBufferedText(const JtFixedVec<int, 2>& pixel, std::size_t length) {
    if (length == 0)
        return true;
    glListBase(_hFontDlistBase);
    disableTexturing(allTexUnits);
    const bool lighting = getLightingEnable();
    const bool depthTest = getDepthEnable();
    setLightingEnable(false);
    setDepthEnable(false);
    enablePixelCoordsProjection(true);
    glRasterPos2iv(pixel.data());
    callGlyphLists(length);
    enablePixelCoordsProjection(false);
    setLightingEnable(lighting);
    setDepthEnable(depthTest);
    return true;
}

bool DaRIRRenderContext::drawBufferedText(const JtFixedVec<float, 3>& position,
                                          std::size_t length) {
    if (length == 0)
        return true;
    glListBase(_hFontDlistBase);
    disableTexturing(allTexUnits);
    const bool lighting = getLightingEnable();
    setLightingEnable(false);
    // Through the current model-view and projection, with the depth test as it is.
    glRasterPos3fv(position.data());
    callGlyphLists(length);
    setLightingEnable(lighting);
    return true;
}

bool DaRIRRenderContext::drawText(const JtFixedVec<int, 2>& pixel, const char* format, ...) {
    if (!ensureFont())
        return false;
    std::va_list args;
    va_start(args, format);
    const std::size_t length = formatText(_acTextBuffer, format, args);
    va_end(args);
    return drawBufferedText(pixel, length);
}

bool DaRIRRenderContext::drawText(float x, float y, float z, const char* format, ...) {
    if (!ensureFont())
        return false;
    std::va_list args;
    va_start(args, format);
    const std::size_t length = formatText(_acTextBuffer, format, args);
    va_end(args);
    return drawBufferedText(JtFixedVec<float, 3>{x, y, z}, length);
}

bool DaRIRRenderContext::drawText(const JtFixedVec<int, 2>& pixel, const JtString& text) {
    if (!ensureFont())
        return passOnFailure(false);
    return passOnFailure(drawBufferedText(pixel, copyText(_acTextBuffer, Jt::convertToMBCS(text))));
}

bool DaRIRRenderContext::drawText(const JtFixedVec<float, 3>& position, const JtString& text) {
    if (!ensureFont())
        return passOnFailure(false);
    return passOnFailure(
        drawBufferedText(position, copyText(_acTextBuffer, Jt::convertToMBCS(text))));
}

void DaRIRRenderContext::releaseFontLists() {
    // The lists live in the GL context: they can only go while it can be made current.
    if (_hFontDlistBase == 0 || _bDestroying || !activateContext())
        return;
    glDeleteLists(_hFontDlistBase, cFontGlyphLists);
    _hFontDlistBase = 0;
}
