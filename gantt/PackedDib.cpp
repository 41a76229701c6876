#include "gantt/PackedDib.h"

#include <QImage>
#include <QList>

#include <cstring>

namespace gantt {

namespace {

std::uint32_t read32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

std::uint16_t read16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void write32(QByteArray& out, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void write16(QByteArray& out, int at, std::uint16_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

std::size_t entriesOfBitCount(unsigned bits) {
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The system's default palette: its twenty static colours at both ends of 256 entries.
QList<QRgb> defaultPalette() {
    QList<QRgb> palette(256, qRgb(0, 0, 0));
    constexpr QRgb low[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                              0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
    constexpr QRgb high[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                               0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 10; ++i) {
        palette[i] = low[i] | 0xFF000000u;
        palette[246 + i] = high[i] | 0xFF000000u;
    }
    return palette;
}

} // namespace

std::size_t PackedDib::colourTableSize(const unsigned char* header) {
    const std::uint32_t size = read32(header);
    if (size == 12)
        return entriesOfBitCount(read16(header + 10)) * 3;
    const std::uint32_t used = read32(header + 32);
    return (used != 0 ? used : entriesOfBitCount(read16(header + 14))) * 4;
}

QByteArray PackedDib::fromImage(const QImage& image) {
    if (image.isNull())
        return {};
    const QList<QRgb> palette = defaultPalette();
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, palette,
                                                 Qt::ThresholdDither | Qt::AvoidDither);
    const int width = indexed.width();
    const int height = indexed.height();
    const int rowBytes = ((width * 8 + 31) / 32) * 4;

    QByteArray header(headerBytes, '\0');
    write32(header, 0, headerBytes);
    write32(header, 4, static_cast<std::uint32_t>(width));
    write32(header, 8, static_cast<std::uint32_t>(height));
    write16(header, 12, 1);
    write16(header, 14, 8);
    const auto tableBytes = static_cast<int>(
        colourTableSize(reinterpret_cast<const unsigned char*>(header.constData())));

    QByteArray block(headerBytes + tableBytes + rowBytes * height, '\0');
    std::memcpy(block.data(), header.constData(), headerBytes);
    for (int i = 0; i < tableBytes / 4; ++i) {
        const QRgb colour = palette[i];
        block[headerBytes + 4 * i] = static_cast<char>(qBlue(colour));
        block[headerBytes + 4 * i + 1] = static_cast<char>(qGreen(colour));
        block[headerBytes + 4 * i + 2] = static_cast<char>(qRed(colour));
    }
    char* pixels = block.data() + headerBytes + tableBytes;
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + (height - 1 - y) * rowBytes, indexed.constScanLine(y),
                    static_cast<std::size_t>(width));
    return block;
}

} // namespace gantt
