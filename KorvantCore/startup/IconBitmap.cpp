/*
 * Holds an icon's pixels in one byte buffer and converts them to and from keyword text, picture
 * files, the clipboard and character grids. Outside pictures come in through takePicture and leave
 * through toPicture, which translate between ARGB with alpha and the buffer's blue-green-red bytes
 * with one reserved transparent colour. resize sets the dimensions and the buffer together, and
 * pixel access relies on that match. The free functions at the end choose by file extension what
 * may be imported.
 */
#include "KorvantCore/startup/IconBitmap.h"

#include "KorvantCore/graphics/ColorPalette.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "platform/ui/ImageClipboard.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::uint8_t grayOfTransparent = 214;

bool validSize(int width, int height) {
    // Zero is allowed, so an empty picture passes. At the upper limit a row takes 49152 bytes and
    // the whole buffer 805306368, which keeps a damaged size from asking for more.
    return width >= 0 && height >= 0 && width <= IconBitmap::maxSide &&
           height <= IconBitmap::maxSide;
}

// 0xAARRGGBB of the platform's pictures against our colour values (red lowest).
std::uint32_t colorOfArgb(std::uint32_t argb) {
    // Red and blue change places and alpha is dropped: opaque red 0xFFFF0000 becomes 0x0000FF.
    return (argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16;
}

std::uint32_t argbOfColor(std::uint32_t color, bool opaque) {
    // The transparent colour 0x808000 becomes 0x00008080 when not opaque: alpha is 0, but the
    // colour bits stay.
    return (opaque ? 0xFF000000u : 0u) | (color & 0xFF) << 16 | (color & 0xFF00) |
           (color >> 16 & 0xFF);
}

std::string lowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The dot is kept, so "Plan.PNG" gives ".png". The characters go through unsigned char because
    // tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The plug-in that renders drawings of the type.
std::optional<const char*> drawingPlugIn(std::string_view extension) {
    if (extension == ".dgn")
        return "Sheetfall.dll";
    if (extension == ".dxf" || extension == ".dwg")
        return "Sheetmoor.dll";
    return std::nullopt;
}

} // namespace

std::unique_ptr<IconBitmap> IconBitmap::create(int width, int height) {
    auto bitmap = std::make_unique<IconBitmap>();
    bitmap->resize(width, height);
    return bitmap;
}

std::unique_ptr<IconBitmap> IconBitmap::cut(const IconBitmap& source, int width, int height,
                                            int left, int top) {
    std::unique_ptr<IconBitmap> part = create(width, height);
    part->transparent_ = source.transparent_;
    // Filled first because the loop copies only where both pictures overlap. Cutting 32 x 32 from
    // a 16 x 16 source at (0, 0) copies 256 pixels and leaves 768 in this colour. left and top may
    // be negative.
    part->fill(transparentColor);
    for (int y = 0; y < part->height_; ++y)
        for (int x = 0; x < part->width_; ++x)
            if (left + x >= 0 && left + x < source.width_ && top + y >= 0 &&
                top + y < source.height_)
                std::memcpy(part->at(x, y), source.at(left + x, top + y), 3);
    return part;
}

std::unique_ptr<IconBitmap> IconBitmap::makeGrayCopy(const IconBitmap& source, int width,
                                                     int height) {
    std::unique_ptr<IconBitmap> faded = cut(source, width, height, 0, 0);
    for (int y = 0; y < faded->height_; ++y)
        for (int x = 0; x < faded->width_; ++x) {
            std::uint8_t* pixel = faded->at(x, y);
            std::uint8_t gray = grayOfTransparent;
            // The flag was copied by cut, so the transparent colour is special only if it was in
            // the source. Every result has three equal bytes and thus never equals the transparent
            // colour, so the whole copy is drawn even with the flag set.
            if (!faded->transparent_ || faded->pixel(x, y) != transparentColor) {
                const double blue = pixel[0], green = pixel[1], red = pixel[2];
                // The weighted sum runs from 0 to 84, so the value is always negative here and the
                // next line wraps it into a byte. Black gives -116 and becomes 140; white gives 84
                // - 116 = -32 and becomes 224. Dark and light thus end up close together, which
                // makes the faded look.
                const auto value = static_cast<int>(0.1 * (1.2 * green + 1.1 * red + blue)) - 116;
                gray = static_cast<std::uint8_t>(((value % 256) + 256) % 256);
            }
            std::memset(pixel, gray, 3);
        }
    return faded;
}

void IconBitmap::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Earlier pixels are lost and every byte becomes 0, padding included. The padding matters
    // because operator== compares the whole buffer.
    pixels_.assign(strideOf(width_) * static_cast<std::size_t>(height_), 0);
}

std::uint32_t IconBitmap::pixel(int x, int y) const {
    // at does no range check, so x and y must lie inside the picture. It also turns the rows
    // round: with width 3 and height 2 a row takes 12 bytes, and pixel (1, 0) starts at byte (2 -
    // 1 - 0) * 12 + 3 = 15.
    const std::uint8_t* bytes = at(x, y);
    return bytes[2] | bytes[1] << 8 | static_cast<std::uint32_t>(bytes[0]) << 16;
}

void IconBitmap::setPixel(int x, int y, std::uint32_t color) {
    std::uint8_t* bytes = at(x, y);
    bytes[0] = static_cast<std::uint8_t>(color >> 16);
    bytes[1] = static_cast<std::uint8_t>(color >> 8);
    bytes[2] = static_cast<std::uint8_t>(color);
}

void IconBitmap::fill(std::uint32_t color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            setPixel(x, y, color);
}

bool IconBitmap::fromCharacterGrid(std::string_view grid) {
    // Checked before the first pixel is set; characters beyond width x height are ignored.
    if (grid.size() < static_cast<std::size_t>(width_) * height_)
        return false;
    const ColorPalette& palette = ColorPalette::current();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            std::uint32_t color =
                palette.colorOfCharacter(grid[static_cast<std::size_t>(y) * width_ + x]);
            // The flag must be set before this call, since it decides here whether white is kept
            // as white.
            if (transparent_ && color == 0xFFFFFF)
                color = transparentColor;
            setPixel(x, y, color);
        }
    return true;
}

bool IconBitmap::fromHandle(const ImageFile::Picture& picture) {
    return takePicture(picture, false);
}

ImageFile::Picture IconBitmap::toIcon(int width, int height) const {
    return cut(*this, width, height > 0 ? height : width, 0, 0)->toPicture(true);
}

void IconBitmap::draw(PictureCanvas& canvas, int x, int y, int width, int height, int sourceX,
                      int sourceY, const PictureCanvas::Placement* placement) const {
    canvas.drawPicture(drawnPicture(), x, y, width, height, sourceX, sourceY, placement);
}

// Keyword text

void IconBitmap::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("tolvaneBitMap");
    // Written only when false, because a new bitmap is transparent by default and the reader
    // leaves the flag alone when the keyword is absent.
    if (!transparent_) {
        writer.writeKeyword("transparent");
        writer.writeBool(false);
    }
    writer.writeKeyword("data");
    writer.writeSpacedInt(width_);
    writer.writeSpacedInt(height_);
    writer.writePixelRows(pixels_.data(), width_, height_);
    writer.endBlock();
}

void IconBitmap::readFrom(ObjFileReader& reader) {
    // Kept across keywords because the size can come in two parts: "width" only stores its number,
    // and "height" then allocates with it. So "width" 32, "height" 16 and "pix" must come in that
    // order for 32 x 16 pixels to be read.
    int width = width_;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword == "transparent") {
            reader.consumeKeyword();
            transparent_ = reader.readBool();
        } else if (keyword == "data" || keyword == "height") {
            reader.consumeKeyword();
            int height = 0;
            if (keyword == "data") {
                width = reader.readInt();
                height = reader.readInt();
            } else {
                height = reader.readInt();
            }
            // The size is checked before any memory is taken for it. A refused picture becomes
            // empty, so a pixel keyword that follows finds no rows to fill, and reading goes on
            // with the rest of the block.
            if (!validSize(width, height)) {
                consoleWriteLine(("A picture of " + std::to_string(width) + " x " +
                                  std::to_string(height) + " pixels is skipped.")
                                     .c_str(),
                                 consoleInfo);
                resize(0, 0);
                reader.skipValue();
                return true;
            }
            resize(width, height);
            if (keyword == "data")
                reader.readPixelRows(pixels_.data(), width_, height_);
        } else if (keyword == "width") {
            reader.consumeKeyword();
            width = reader.readInt();
        } else if (keyword == "pix") {
            reader.consumeKeyword();
            reader.readPixelRows(pixels_.data(), width_, height_);
        } else if (keyword == "pixels") {
            reader.consumeKeyword();
            readOldestPixels(reader);
        } else {
            return false;
        }
        return true;
    });
}

void IconBitmap::readOldestPixels(ObjFileReader& reader) {
    // Relies on the size set by an earlier "height". Each text line is one row, top row first,
    // with two bytes to pass over before its colours.
    reader.skipToNextLine();
    for (int y = 0; y < height_; ++y) {
        reader.skipBlanks();
        reader.skipBytes(2);
        for (int x = 0; x < width_; ++x)
            setPixel(x, y, reader.readColor());
        reader.skipToNextLine();
    }
    // The closing brace must follow the last row. Anything else means the text does not fit the
    // size; the rest of the block is skipped, and the pixels read so far stay.
    if (std::strcmp(reader.peekKeyword(), "}") == 0) {
        reader.consumeKeyword();
        return;
    }
    reader.skipBlock();
    consoleWrite("Icon is corrupt.\n", consolePrint);
}

std::unique_ptr<IconBitmap> readIconBitmap(ObjFileReader& reader) {
    if (std::strcmp(reader.peekKeyword(), "tolvaneBitMap") != 0)
        return nullptr;
    reader.consumeKeyword();
    auto bitmap = std::make_unique<IconBitmap>();
    bitmap->readFrom(reader);
    return bitmap;
}

// Picture files

bool IconBitmap::takePicture(const ImageFile::Picture& picture, bool honourAlpha) {
    // Both tests come before resize, so a refused picture leaves the bitmap as it was. The second
    // one guarantees that the index in the loop stays inside argb.
    if (!validSize(picture.width, picture.height) ||
        picture.argb.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return false;
    const bool withAlpha = honourAlpha && picture.hasAlpha;
    resize(picture.width, picture.height);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t argb = picture.argb[static_cast<std::size_t>(y) * width_ + x];
            // Only alpha 0 counts as clear. A pixel with alpha 1 is stored in its full colour,
            // because the buffer has no partial transparency.
            const bool clear = withAlpha && (argb >> 24) == 0;
            setPixel(x, y, clear ? transparentColor : colorOfArgb(argb));
        }
    // argb starts with the top row, so its first entry is the top-left pixel. Without alpha the
    // flag keeps its old value; an empty picture with alpha becomes not transparent.
    if (withAlpha)
        transparent_ = !picture.argb.empty() && (picture.argb.front() >> 24) == 0;
    return true;
}

ImageFile::Picture IconBitmap::toPicture(bool withAlpha) const {
    ImageFile::Picture picture{width_, height_, withAlpha, {}};
    picture.argb.reserve(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t color = pixel(x, y);
            picture.argb.push_back(argbOfColor(color, !withAlpha || color != transparentColor));
        }
    return picture;
}

bool IconBitmap::loadImageFile(const std::filesystem::path& path) {
    ImageFile::Picture picture;
    // takePicture runs only after a successful load, so a file that fails to load does not disturb
    // the present pixels.
    return ImageFile::load(path, lowerExtension(path) == ".ico" ? 32 : 0, picture) &&
           takePicture(picture);
}

bool IconBitmap::saveImageFile(const std::filesystem::path& path, std::string_view format) const {
    std::string byExtension = path.extension().string();
    // substr drops the dot, so "icon.png" gives "png". The string is a local because the view
    // passed to save points into it.
    byExtension = byExtension.empty() ? "bmp" : byExtension.substr(1);
    return ImageFile::save(path, format.empty() ? std::string_view(byExtension) : format,
                           toPicture(transparent_));
}

// Clipboard

bool IconBitmap::copyToClipboard() const {
    return ImageClipboard::put(toPicture(false));
}

bool IconBitmap::pasteFromClipboard() {
    ImageFile::Picture picture;
    return ImageClipboard::take(picture) && takePicture(picture);
}

// Import

std::unique_ptr<IconBitmap> importImageFile(std::filesystem::path path, bool& cancelled) {
    // Reset first, so that a value left from an earlier call cannot pass for a cancellation.
    cancelled = false;
    if (path.empty()) {
        FileTypeDialog dialog(FileTypeDialog::Mode::open, IconBitmap::pictureFilesFilter);
        if (!dialog.doModal()) {
            cancelled = true;
            return nullptr;
        }
        path = dialog.path();
    }
    const std::string extension = lowerExtension(path);
    if (auto plugIn = drawingPlugIn(extension)) {
        // The drawing import plug-ins exist only for another platform.
        consoleWriteLine((std::string("Failed to load ") + *plugIn + "!").c_str(), consoleInfo);
        cancelled = true;
        return nullptr;
    }
    constexpr std::string_view pictureTypes[] = {".png", ".ico", ".gif",  ".bmp", ".dib", ".emf",
                                                 ".wmf", ".tif", ".tiff", ".jpg", ".jpeg"};
    // A name without an extension is still tried, and the loader decides: "logo" goes on, while
    // "logo.txt" stops here with cancelled false, which lets the caller report it.
    if (!extension.empty() && std::find(std::begin(pictureTypes), std::end(pictureTypes),
                                        extension) == std::end(pictureTypes))
        return nullptr;
    auto bitmap = std::make_unique<IconBitmap>();
    if (!bitmap->loadImageFile(path))
        return nullptr;
    return bitmap;
}

bool isImageFileExtension(const std::filesystem::path& path) {
    // True does not promise that importImageFile yields a bitmap: ".dxf" is in this list, yet the
    // import returns none for it.
    constexpr std::string_view imageTypes[] = {".gif", ".bmp",  ".png", ".dxf", ".dwg",
                                               ".dgn", ".emf",  ".wmf", ".jpg", ".jpeg",
                                               ".tif", ".tiff", ".ico"};
    const std::string extension = lowerExtension(path);
    return std::find(std::begin(imageTypes), std::end(imageTypes), extension) !=
           std::end(imageTypes);
}
