// A picture made ready for drawing once, in the painter's own pixel format, so that drawing it
// again converts nothing: a picture drawn on every paint keeps one of these.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/ImageFile.h"

#include <memory>

class QImage;

class KORVANT_PLATFORM_API DevicePicture {
public:
    // Pixels without alpha are left out when drawn.
    explicit DevicePicture(const ImageFile::Picture& picture);
    // The same with the pixels of the device context's mask colour left out as well.
    static DevicePicture withMaskLeftOut(const ImageFile::Picture& picture);
    ~DevicePicture();
    DevicePicture(DevicePicture&&) noexcept;
    DevicePicture& operator=(DevicePicture&&) noexcept;

    int width() const;
    int height() const;

private:
    friend class DeviceContext;
    std::unique_ptr<QImage> image_;
};
