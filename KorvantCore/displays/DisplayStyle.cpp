/*
 * Looks up fonts and colours in two fixed tables by number, replacing a number out of range by
 * entry 0 for fonts and by black for colours, and measures text on a device context set to the
 * chosen font.
 */
#include "KorvantCore/displays/DisplayStyle.h"

#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"

namespace {

struct DisplayFont {
    const char* family;
    int pointSize;
    const char* sizeName;
};

constexpr DisplayFont fonts[DisplayStyle::fontCount] = {
    {"Arial", 8, "small"},
    {"Arial", 10, "medium"},
    {"Arial", 14, "large"},
    {"Arial", 20, "x-large"},
};

// Red stands in the lowest byte and blue in the highest of the three: entry 0, 0x0000FF, is red.
constexpr std::uint32_t indexedColors[] = {0x0000FF, 0x00F500, 0xFF0000, 0xFF00FF,
                                           0x00FFFF, 0xFFFF00, 0x000000};

const DisplayFont& fontOf(int font) {
    return fonts[font >= 0 && font < DisplayStyle::fontCount ? font : 0];
}

} // namespace

void DisplayStyle::selectFont(DeviceContext& dc, int font) {
    dc.setFont(fontOf(font).family, fontOf(font).pointSize);
}

const char* DisplayStyle::fontFamily(int font) {
    return fontOf(font).family;
}

int DisplayStyle::fontPointSize(int font) {
    return fontOf(font).pointSize;
}

DeviceContext::Size DisplayStyle::measure(int font, std::u16string_view text) {
    // Without fonts (a batch run) nothing is drawn, and so nothing takes room.
    if (!UiApplication::hasFonts())
        return {};
    DeviceContext screen(0, 0, 0);
    selectFont(screen, font);
    return screen.textExtent(text);
}

std::int32_t DisplayStyle::lineHeight(int font) {
    if (!UiApplication::hasFonts())
        return 0;
    DeviceContext screen(0, 0, 0);
    selectFont(screen, font);
    return screen.lineHeight();
}

const char* DisplayStyle::fontSizeName(int font) {
    return fontOf(font).sizeName;
}

// 2 gives 1, the medium font of 10 points; 0 and 5 both give 0, the small one.
std::uint8_t DisplayStyle::fontFromOneBased(std::int64_t value) {
    return value >= 1 && value <= fontCount ? static_cast<std::uint8_t>(value - 1) : 0;
}

std::uint32_t DisplayStyle::colorOfIndex(std::int64_t index) {
    constexpr auto count = static_cast<std::int64_t>(sizeof indexedColors / sizeof *indexedColors);
    // Tested before the array is read, so -1 and 7 give black.
    return index >= 0 && index < count ? indexedColors[index] : 0;
}

// A boolean counts by its own value; other kinds go through their number, so 0.5 is on.
bool DisplayStyle::switchedOn(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean ? value.getBoolean()
                                                           : value.numericValue() != 0;
}
