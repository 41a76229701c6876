/*
 * Converts a picture to premultiplied ARGB once, at construction, and can also blank the pixels of
 * the mask colour, so later drawing needs no conversion.
 */
#include "platform/ui/DevicePicture.h"

#include "platform/ui/DeviceContext.h"

#include <QImage>

DevicePicture::DevicePicture(const ImageFile::Picture& picture)
    : image_(std::make_unique<QImage>(
          ImageFile::toImage(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied))) {}

DevicePicture DevicePicture::withMaskLeftOut(const ImageFile::Picture& picture) {
    DevicePicture masked(picture);
    // The mask is 0x00BBGGRR while QRgb is 0xAARRGGBB, so the bytes change places: 0x808000 gives
    // red 0, green 128, blue 128.
    const QRgb mask =
        qRgb(DeviceContext::pictureMask & 0xFF, (DeviceContext::pictureMask >> 8) & 0xFF,
             DeviceContext::pictureMask >> 16);
    QImage& image = *masked.image_;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFF) == (mask & 0xFFFFFF))
                row[x] = 0;
    }
    return masked;
}

// Defined here, where QImage is complete, since the header only forward-declares it.
DevicePicture::~DevicePicture() = default;
DevicePicture::DevicePicture(DevicePicture&&) noexcept = default;
DevicePicture& DevicePicture::operator=(DevicePicture&&) noexcept = default;

int DevicePicture::width() const {
    return image_->width();
}

int DevicePicture::height() const {
    return image_->height();
}
