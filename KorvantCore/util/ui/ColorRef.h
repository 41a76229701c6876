// A colour as the model keeps it, 0x00BBGGRR, and as the windows show it.
#pragma once

#include <QColor>

#include <cstdint>

class ColorRef {
public:
    static QColor toQColor(std::uint32_t colorRef) {
        return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
    }
    static std::uint32_t fromQColor(const QColor& colour) {
        return static_cast<std::uint32_t>(colour.red()) |
               static_cast<std::uint32_t>(colour.green()) << 8 |
               static_cast<std::uint32_t>(colour.blue()) << 16;
    }
};
