#include "platform/ui/ImageFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <string>

namespace {

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

bool ImageFile::load(const std::filesystem::path& path, int side, Picture& picture) {
    QImageReader reader(pathText(path));
    if (side > 0)
        reader.setScaledSize(QSize(side, side));
    QImage image = reader.read();
    if (image.isNull())
        return false;
    picture = fromImage(image);
    return true;
}

ImageFile::Picture ImageFile::fromImage(const QImage& image) {
    Picture picture;
    picture.hasAlpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    picture.width = pixels.width();
    picture.height = pixels.height();
    picture.argb.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y));
        std::copy(row, row + picture.width,
                  picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
    }
    return picture;
}

QImage ImageFile::toImage(const Picture& picture) {
    QImage image(picture.width, picture.height,
                 picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        std::copy(picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * picture.width,
                  picture.argb.begin() + static_cast<std::ptrdiff_t>(y + 1) * picture.width, row);
    }
    return image;
}

std::vector<unsigned char> ImageFile::encode(std::string_view format, const Picture& picture) {
    if (picture.argb.empty() ||
        picture.argb.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const std::string name(format);
    if (!buffer.open(QIODevice::WriteOnly) || !toImage(picture).save(&buffer, name.c_str()))
        return {};
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

bool ImageFile::decode(std::span<const unsigned char> bytes, Picture& picture) {
    if (bytes.empty())
        return false;
    const QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (image.isNull())
        return false;
    picture = fromImage(image);
    return true;
}

bool ImageFile::save(const std::filesystem::path& path, std::string_view format,
                     const Picture& picture) {
    if (picture.argb.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return false;
    const QByteArray name =
        QByteArray(format.data(), static_cast<qsizetype>(format.size())).toLower();
    // The writer opens the file before it looks for an encoder: an unknown format would empty
    // a file already there.
    if (!QImageWriter::supportedImageFormats().contains(name))
        return false;
    QImageWriter writer(pathText(path), name);
    return writer.write(toImage(picture));
}
