// Pixels to draw pictures on, off the screen (a model's preview, a window's buffer), through
// Qt's painter. Pixels are 0xAARRGGBB, rows top-down, as in ImageFile's pictures.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <memory>
#include <vector>

class QImage;

class KORVANT_PLATFORM_API PictureCanvas {
public:
    // A 2 x 2 matrix that turns, mirrors and scales a picture: x' = m11 x + m12 y and
    // y' = m21 x + m22 y.
    struct Placement {
        float m11 = 1.0f;
        float m12 = 0.0f;
        float m21 = 0.0f;
        float m22 = 1.0f;
    };

    // Opaque pixels of one colour.
    PictureCanvas(int width, int height, std::uint32_t rgb);
    ~PictureCanvas();
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;

    int width() const;
    int height() const;
    std::uint32_t pixel(int x, int y) const;

    // Draws at (x, y) the width x height pixels at (sourceX, sourceY) of the picture, placed by
    // the placement and moved so that the placed picture starts at (0, 0). Pixels without alpha
    // are left out, as is everything beside the placed picture.
    void drawPicture(const ImageFile::Picture& picture, int x, int y, int width, int height,
                     int sourceX, int sourceY, const Placement* placement);

    // The pixels as the bytes of a PNG file; empty when they cannot be encoded.
    std::vector<unsigned char> png() const;

private:
    std::unique_ptr<QImage> image_;
};
