// The core's picture of an icon: a 24-bit bitmap, rows bottom-up and padded to 4 bytes, three
// bytes a pixel (blue, green, red), with a transparent flag: when set, pixels of the transparent
// colour (red 0, green 128, blue 128) are not drawn.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/ImageFile.h"
#include "platform/ui/PictureCanvas.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API IconBitmap {
public:
    // As a colour value: red in the lowest byte, then green and blue.
    static constexpr std::uint32_t transparentColor = 0x808000;
    // Bigger pictures in a model file are taken for damage, not icons.
    static constexpr int maxSide = 16384;
    // The file dialog's filter of every picture and drawing type.
    static constexpr std::uint32_t pictureFilesFilter = 8790;

    IconBitmap() = default;
    // A blank picture; the pixels are not cleared.
    static std::unique_ptr<IconBitmap> create(int width, int height);
    // The sub-rectangle of the source at (left, top), rows counted from the top; parts outside
    // the source have the transparent colour.
    static std::unique_ptr<IconBitmap> cut(const IconBitmap& source, int width, int height,
                                           int left, int top);
    // A faded copy of the source's top-left width × height pixels: grey values, transparent
    // pixels a light grey.
    static std::unique_ptr<IconBitmap> makeGrayCopy(const IconBitmap& source, int width,
                                                    int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t stride() const { return strideOf(width_); }
    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    std::uint8_t* pixels() { return pixels_.data(); }

    // A colour value (red lowest) at (x, y), y counted from the top.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t color);
    void fill(std::uint32_t color);
    // Pixels from a text of width x height characters, top row first: each character names its
    // colour in the current colour palette; in a transparent picture white is the transparent
    // colour. False, and the pixels unchanged, when the text is too short.
    bool fromCharacterGrid(std::string_view grid);
    // A 24-bit copy of a picture the platform hands over (its pictures come as ImageFile's):
    // alpha is dropped, the transparent flag stays.
    bool fromHandle(const ImageFile::Picture& picture);
    // The icon of the top-left width x height pixels (height 0: square), the transparent colour
    // masked out whether the picture is transparent or not; a smaller picture leaves the rest
    // clear.
    ImageFile::Picture toIcon(int width, int height = 0) const;
    // The picture as drawn: a transparent picture leaves its transparent colour out.
    ImageFile::Picture drawnPicture() const { return toPicture(transparent_); }
    // Draws at (x, y) the width x height pixels at (sourceX, sourceY) of the picture as placed
    // by the placement (turned, mirrored, scaled; it then starts at (0, 0)); a transparent
    // picture leaves its transparent colour out.
    void draw(PictureCanvas& canvas, int x, int y, int width, int height, int sourceX, int sourceY,
              const PictureCanvas::Placement* placement = nullptr) const;

    // The keyword block "tolvaneBitMap"; readFrom starts behind the keyword.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);

    // Picture files by their extension (".ico" at 32 × 32): pixels without alpha become the
    // transparent colour, and the picture is transparent when its top-left pixel is. False
    // when the file cannot be read as a picture.
    bool loadImageFile(const std::filesystem::path& path);
    // The encoder of the format, or without one of the extension ("bmp" without either); a
    // transparent picture is saved with alpha, its transparent colour fully transparent.
    bool saveImageFile(const std::filesystem::path& path, std::string_view format = {}) const;

    // The picture on the clipboard, opaque; false when there is no clipboard.
    bool copyToClipboard() const;
    // The clipboard's picture, as a picture file's; false when it holds none.
    bool pasteFromClipboard();

    friend bool operator==(const IconBitmap&, const IconBitmap&) = default;

private:
    static std::size_t strideOf(int width) {
        return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    }
    void resize(int width, int height);
    std::uint8_t* at(int x, int y) { return &pixels_[(height_ - 1 - y) * stride() + x * 3]; }
    const std::uint8_t* at(int x, int y) const {
        return &pixels_[(height_ - 1 - y) * stride() + x * 3];
    }
    void readOldestPixels(ObjFileReader& reader);
    // With honourAlpha, pixels without alpha become the transparent colour, and the picture is
    // transparent when its top-left pixel is.
    bool takePicture(const ImageFile::Picture& picture, bool honourAlpha = true);
    // With alpha, the transparent colour is fully transparent and everything else opaque.
    ImageFile::Picture toPicture(bool withAlpha) const;

    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    std::vector<std::uint8_t> pixels_;
};

// A new transparent bitmap read from the keyword text when the next keyword is "tolvaneBitMap";
// none otherwise (nothing read).
KORVANT_CORE_API std::unique_ptr<IconBitmap> readIconBitmap(ObjFileReader& reader);
// A picture for an icon from a file of a picture type, asked for when the path is empty. None
// for other types and files that cannot be read; drawings need import plug-ins that exist only
// for another platform, which the console says. `cancelled` tells that the user cancelled or
// the plug-in failed, which callers report no further.
KORVANT_CORE_API std::unique_ptr<IconBitmap> importImageFile(std::filesystem::path path,
                                                             bool& cancelled);
// Whether a file of the path's type is a picture or a drawing (the letter case aside).
KORVANT_CORE_API bool isImageFileExtension(const std::filesystem::path& path);
