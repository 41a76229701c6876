/*
 * Holds a picture with its mip levels and keeps the texture made of it in the render contexts in
 * step. Changes to size, format, type or pixels go through picturesChanged(), which drops the mip
 * levels, and on to contextsOutdated(), which either marks a kept texture as outdated or lets go
 * of its handle. Changes that leave the pixels alone but alter the loaded texture, such as
 * filters, call contextsOutdated() directly. Size, format and type each drop the pixels, so they
 * have to be set before setPixels(), and buildMipmaps() comes after it.
 */
#include "platform/jt/JtTexImage.h"

#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtImageDescriptor.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

const JtType* JtTexImage::classType() {
    static const JtType type(Jt::toolkitTypeId(27), "JtTexImage", JtAttribute::classType(),
                             sizeof(JtTexImage), Jt::createDefault<JtTexImage>);
    return &type;
}

bool JtTexImage::setSize(std::int32_t width, std::int32_t height) {
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
        return false;
    width_ = width;
    height_ = height;
    pixels_.clear();
    picturesChanged();
    setModifiedFlag(true);
    return true;
}

void JtTexImage::setPixelFormat(PixelFormat format) {
    format_ = format;
    pixels_.clear();
    picturesChanged();
    setModifiedFlag(true);
}

bool JtTexImage::setPixels(std::span<const std::uint8_t> pixels) {
    // Zero until a size is set, which the next test refuses, so an empty span does not pass as a
    // picture. A 2 × 2 RGB cube map needs 12 × 6 = 72 bytes.
    const std::size_t expected = faceBytes() * numFaces();
    if (expected == 0 || pixels.size() != expected)
        return false;
    pixels_.assign(pixels.begin(), pixels.end());
    picturesChanged();
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtTexImage::_virtualClone() const {
    return new JtTexImage(*this);
}

// Comparing and copying pictures.
bool JtTexImage::sameImage(const JtTexImage& other) const {
    // Sampling, blending, compression and mip levels count too. Share mode, the keeping of the
    // texture and its handle do not.
    return width_ == other.width_ && height_ == other.height_ && format_ == other.format_ &&
           wrapS_ == other.wrapS_ && wrapT_ == other.wrapT_ && center_ == other.center_ &&
           translation_ == other.translation_ && rotation_ == other.rotation_ &&
           scale_ == other.scale_ && pixels_ == other.pixels_ &&
           textureType_ == other.textureType_ && blendColor_ == other.blendColor_ &&
           mipmaps_ == other.mipmaps_ && magnification_ == other.magnification_ &&
           minification_ == other.minification_ && blendType_ == other.blendType_ &&
           compressed_ == other.compressed_;
}

void JtTexImage::copyImage(const JtTexImage& other) {
    // Without this, picturesChanged() below would clear the very mip levels that are to be copied.
    if (&other == this)
        return;
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    wrapS_ = other.wrapS_;
    wrapT_ = other.wrapT_;
    center_ = other.center_;
    translation_ = other.translation_;
    rotation_ = other.rotation_;
    scale_ = other.scale_;
    pixels_ = other.pixels_;
    textureType_ = other.textureType_;
    blendColor_ = other.blendColor_;
    magnification_ = other.magnification_;
    minification_ = other.minification_;
    blendType_ = other.blendType_;
    compressed_ = other.compressed_;
    // Has to come before the mip levels are taken over, since it clears them. The handle is not
    // copied: this image goes on with its own or gets a new one.
    picturesChanged();
    mipmaps_ = other.mipmaps_;
    setModifiedFlag(true);
}

// Mip levels.
bool JtTexImage::buildMipmaps() {
    // Checked before anything is cleared, so a refusal leaves existing levels in place.
    if (pixels_.empty() || textureType_ != texType2D)
        return false;
    mipmaps_.clear();
    const int bytes = bytesPerPixel();
    std::int32_t width = width_;
    std::int32_t height = height_;
    const std::uint8_t* above = pixels_.data();
    // A 5 × 3 picture gets levels of 2 × 1 and 1 × 1. A picture of one pixel gets none and still
    // succeeds.
    while (width > 1 || height > 1) {
        const std::int32_t aboveWidth = width;
        const std::int32_t aboveHeight = height;
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        std::vector<std::uint8_t> level(static_cast<std::size_t>(width) * height * bytes);
        // Reads the level above, held to its last column and row, so a side of 1 is read twice.
        // With an odd side above 1 the last column or row goes unread: from a width of 5 only
        // columns 0 to 3 count.
        const auto at = [&](std::int32_t x, std::int32_t y, int component) -> int {
            x = std::min(x, aboveWidth - 1);
            y = std::min(y, aboveHeight - 1);
            return above[(static_cast<std::size_t>(y) * aboveWidth + x) * bytes + component];
        };
        std::uint8_t* out = level.data();
        // Adding 2 before dividing by 4 rounds to the nearest value: 1, 2, 2, 2 sum to 7 and give
        // 2, not 1.
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                for (int component = 0; component < bytes; ++component)
                    *out++ = static_cast<std::uint8_t>((at(2 * x, 2 * y, component) +
                                                        at(2 * x + 1, 2 * y, component) +
                                                        at(2 * x, 2 * y + 1, component) +
                                                        at(2 * x + 1, 2 * y + 1, component) + 2) /
                                                       4);
        // The next level is made from this one, so the pointer is taken from the stored vector,
        // after the move.
        mipmaps_.push_back(std::move(level));
        above = mipmaps_.back().data();
    }
    // Not picturesChanged(), which would clear the levels just built.
    contextsOutdated();
    setModifiedFlag(true);
    return true;
}

int JtTexImage::numLevels() const {
    return pixels_.empty() ? 0 : 1 + static_cast<int>(mipmaps_.size());
}

// Sampling, blending and keeping in the contexts.
bool JtTexImage::setFilters(JtTexFilterType magnification, JtTexFilterType minification) {
    const auto known = [](JtTexFilterType filter) {
        return filter >= filterNearest && filter <= filterLinearMipmapLinear;
    };
    if (!known(minification) || (magnification != filterNearest && magnification != filterLinear))
        return false;
    // Unchanged filters return early, so the contexts need not load the texture again.
    if (magnification == magnification_ && minification == minification_)
        return true;
    magnification_ = magnification;
    minification_ = minification;
    contextsOutdated();
    setModifiedFlag(true);
    return true;
}

bool JtTexImage::setBlendType(JtTexBlendType type) {
    if (type < blendModulate || type > JtTexBlendType{6})
        return false;
    // Blending only marks the attribute as modified; the texture and its handle stay.
    blendType_ = type;
    setModifiedFlag(true);
    return true;
}

void JtTexImage::setCompressed(bool compressed) {
    if (compressed == compressed_)
        return;
    compressed_ = compressed;
    contextsOutdated();
    setModifiedFlag(true);
}

// The picture's texture in the render contexts.
JtTexImage::~JtTexImage() {
    dropTexObjHdl();
}

std::uint32_t JtTexImage::_ensureSharedTexObjHdl() {
    // Handle 0 stands for none, so the first call after a drop makes a new one.
    if (texObjHdl_.handle == 0)
        texObjHdl_.handle = Jt::GAPIObjMgr::instance().createLQZTexObjHdl();
    return texObjHdl_.handle;
}

// What a render context reads of the image.
bool JtTexImage::setTextureType(JtTexType type) {
    if (type != texType2D && type != texTypeCubeMap)
        return false;
    // Setting the type the image already has drops the pixels as well.
    textureType_ = type;
    pixels_.clear();
    picturesChanged();
    setModifiedFlag(true);
    return true;
}

bool JtTexImage::setBlendColor(const Color& color) {
    // The negated test also turns away NaN.
    if (!std::all_of(color.begin(), color.end(), [](float c) { return c >= 0 && c <= 1; }))
        return false;
    blendColor_ = color;
    setModifiedFlag(true);
    return true;
}

JtSquareMatrix<float, 4> JtTexImage::transform() const {
    // With row vectors a translation stands in the last row. The cells not set here or below must
    // come from the new matrix as those of the identity.
    const auto moved = [](float x, float y) {
        JtSquareMatrix<float, 4> m;
        m(3, 0) = x;
        m(3, 1) = y;
        return m;
    };
    // With centre (0.5, 0.5), a quarter turn and nothing else, (1, 0) moves to (0.5, -0.5), turns
    // to (0.5, 0.5) and ends at (1, 1).
    JtSquareMatrix<float, 4> turned;
    const float c = std::cos(rotation_), s = std::sin(rotation_);
    turned(0, 0) = c;
    turned(0, 1) = s;
    turned(1, 0) = -s;
    turned(1, 1) = c;
    JtSquareMatrix<float, 4> scaled;
    scaled(0, 0) = scale_[0];
    scaled(1, 1) = scale_[1];
    // Row vectors: the leftmost acts first.
    return moved(translation_[0], translation_[1])
        .mult(moved(-center_[0], -center_[1]))
        .mult(scaled)
        .mult(turned)
        .mult(moved(center_[0], center_[1]));
}

std::size_t JtTexImage::faceBytes() const {
    // Widened before multiplying: at the largest size an RGBA face takes 2^30 bytes, and six of
    // them no longer fit 32 bits.
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bytesPerPixel();
}

// The face must be below numFaces(), which is not checked here. The level pointers lead into this
// image's own storage, so they hold only until its pixels or mip levels change.
JtImageDescriptor JtTexImage::faceData(int face) const {
    JtImageDescriptor image;
    image.ePxlFmt = format_ == PixelFormat::Rgba ? JT_PXLFMT_RGBA : JT_PXLFMT_RGB;
    image.eDataType = JT_PXLDATA_TYPE_UNSIGNED_BYTE;
    // Fits 16 bits, as setSize() admits no side above 16384.
    image.width = static_cast<std::uint16_t>(width_);
    image.height = static_cast<std::uint16_t>(height_);
    // Rows of three-byte pixels follow each other unpadded.
    image.rowAlignment = 1;
    if (!pixels_.empty()) {
        image.nLevels = 1;
        image.apLevelData[0] = pixels_.data() + faceBytes() * face;
        // A cube map has no mip levels.
        for (const std::vector<std::uint8_t>& level : mipmaps_)
            image.apLevelData[static_cast<std::size_t>(image.nLevels++)] = level.data();
    }
    return image;
}

bool JtTexImage::getImageData(JtImageDescriptor& image) const {
    // Filled in even when the result is false, so a caller can still read size and format.
    image = faceData(0);
    return !pixels_.empty();
}

bool JtTexImage::getCubeMapImageData(std::array<JtImageDescriptor, cubeMapFaces>& faces) const {
    if (textureType_ != texTypeCubeMap)
        return false;
    for (int face = 0; face < cubeMapFaces; ++face)
        faces[face] = faceData(face);
    // True means that the image is a cube map, not that its pixels are set.
    return true;
}

void JtTexImage::picturesChanged() {
    mipmaps_.clear();
    contextsOutdated();
}

void JtTexImage::contextsOutdated() {
    // Only a texture that already has a handle can be kept. Without one there is nothing to mark,
    // and the drop does nothing.
    if (keepsTexture_ && texObjHdl_.handle != 0)
        pictureOutdated_ = true;
    else
        dropTexObjHdl();
}

void JtTexImage::dropTexObjHdl() {
    if (texObjHdl_.handle == 0)
        return;
    Jt::GAPIObjMgr::instance().unrefLQZTexObjHdl(texObjHdl_.handle);
    // Reset so that a second drop does not release the same handle twice.
    texObjHdl_.handle = 0;
}
