// A picture as a packed device-independent bitmap, the form the clipboard takes bitmaps in: a
// 40-byte header, a colour table of the system's default palette and the pixel rows from the
// bottom up, 8 bits per pixel, each row filled up to a multiple of 4 bytes.
#pragma once

#include <QByteArray>

#include <cstdint>

class QImage;

namespace gantt {

class PackedDib {
public:
    static constexpr int headerBytes = 40;

    // Empty for a null picture.
    static QByteArray fromImage(const QImage& image);
    // The bytes of the colour table behind a header: 3 per entry behind a 12-byte header, else 4;
    // the entries the header's colours-used field gives, else 2, 16 or 256 for bit counts 1, 4
    // and 8 and none for the others. The header's bytes as the bitmap holds them.
    static std::size_t colourTableSize(const unsigned char* header);
};

} // namespace gantt
