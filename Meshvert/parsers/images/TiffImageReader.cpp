/*
 * Decodes a TIFF into packed 32-bit pixels, keeps three bytes of each and hands them to
 * resampleImage, whose result it returns. A step that fails before that ends the reading with -1,
 * and the two owning pointers then release the libtiff handle and the raster.
 */
#include "Meshvert/parsers/images/TiffImageReader.h"

#include "Meshvert/parsers/images/ImageFile.h"
#include "Meshvert/parsers/images/ImageRecord.h"
#include "Meshvert/parsers/images/ImageResampling.h"

#include <memory>
#include <new>
#include <tiffio.h>
#include <vector>

namespace meshvert {

namespace {

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

struct RasterFreer {
    void operator()(std::uint32_t* raster) const { _TIFFfree(raster); }
};

} // namespace

int readTiffImage(std::string_view path, ImageRecord& record) {
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(localPathOf(path).c_str(), "r"));
    if (!tiff)
        return -1;
    std::uint32_t width = 0, height = 0;
    // Both sizes start at 0, so a tag libtiff doesn't find leaves a 0 for setTextureSize to judge.
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (!setTextureSize(record, width, height))
        return -1;
    // Widened first: in 32 bits 65536 × 65536 would wrap to 0.
    const std::size_t count = std::size_t(width) * height;
    std::unique_ptr<std::uint32_t, RasterFreer> raster(
        static_cast<std::uint32_t*>(_TIFFmalloc(static_cast<tmsize_t>(count * 4))));
    // The RGBA reading delivers the bottom row first, and goes on past damaged strips.
    if (!raster || !TIFFReadRGBAImage(tiff.get(), width, height, raster.get(), 0))
        return -1;
    std::vector<unsigned char> rgb;
    try {
        rgb.resize(count * 3);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // Pixels keep their order, so the bottom row stays first.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t value = raster.get()[i];
        rgb[3 * i] = static_cast<unsigned char>(TIFFGetR(value));
        rgb[3 * i + 1] = static_cast<unsigned char>(TIFFGetG(value));
        rgb[3 * i + 2] = static_cast<unsigned char>(TIFFGetB(value));
    }
    // Both are done with; freeing them here keeps them from adding to the memory held during the
    // resampling.
    raster.reset();
    tiff.reset();
    record.pixelFormat = ImageRecord::rgb;
    return resampleImage(record, 3, static_cast<std::int32_t>(width),
                         static_cast<std::int32_t>(height), rgb.data());
}

} // namespace meshvert
