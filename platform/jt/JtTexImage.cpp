#include "platform/jt/JtTexImage.h"

#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtImageDescriptor.h"

#include <algorithm>
#include <cmath>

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
    dropTexObjHdl();
    setModifiedFlag(true);
    return true;
}

void JtTexImage::setPixelFormat(PixelFormat format) {
    format_ = format;
    pixels_.clear();
    dropTexObjHdl();
    setModifiedFlag(true);
}

bool JtTexImage::setPixels(std::span<const std::uint8_t> pixels) {
    const std::size_t expected = faceBytes() * numFaces();
    if (expected == 0 || pixels.size() != expected)
        return false;
    pixels_.assign(pixels.begin(), pixels.end());
    dropTexObjHdl();
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtTexImage::_virtualClone() const {
    return new JtTexImage(*this);
}

// Comparing and copying pictures.
bool JtTexImage::sameImage(const JtTexImage& other) const {
    return width_ == other.width_ && height_ == other.height_ && format_ == other.format_ &&
           wrapS_ == other.wrapS_ && wrapT_ == other.wrapT_ && center_ == other.center_ &&
           translation_ == other.translation_ && rotation_ == other.rotation_ &&
           scale_ == other.scale_ && pixels_ == other.pixels_ &&
           textureType_ == other.textureType_ && blendColor_ == other.blendColor_;
}

void JtTexImage::copyImage(const JtTexImage& other) {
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
    dropTexObjHdl();
    setModifiedFlag(true);
}

// The picture's texture in the render contexts.
JtTexImage::~JtTexImage() {
    dropTexObjHdl();
}

std::uint32_t JtTexImage::_ensureSharedTexObjHdl() {
    if (texObjHdl_.handle == 0)
        texObjHdl_.handle = Jt::GAPIObjMgr::instance().createLQZTexObjHdl();
    return texObjHdl_.handle;
}

// What a render context reads of the image.
bool JtTexImage::setTextureType(JtTexType type) {
    if (type != texType2D && type != texTypeCubeMap)
        return false;
    textureType_ = type;
    pixels_.clear();
    dropTexObjHdl();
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
    const auto moved = [](float x, float y) {
        JtSquareMatrix<float, 4> m;
        m(3, 0) = x;
        m(3, 1) = y;
        return m;
    };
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
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bytesPerPixel();
}

JtImageDescriptor JtTexImage::faceData(int face) const {
    JtImageDescriptor image;
    image.ePxlFmt = format_ == PixelFormat::Rgba ? JT_PXLFMT_RGBA : JT_PXLFMT_RGB;
    image.eDataType = JT_PXLDATA_TYPE_UNSIGNED_BYTE;
    image.width = static_cast<std::uint16_t>(width_);
    image.height = static_cast<std::uint16_t>(height_);
    // Rows of three-byte pixels follow each other unpadded.
    image.rowAlignment = 1;
    if (!pixels_.empty()) {
        image.nLevels = 1;
        image.apLevelData[0] = pixels_.data() + faceBytes() * face;
    }
    return image;
}

bool JtTexImage::getImageData(JtImageDescriptor& image) const {
    image = faceData(0);
    return !pixels_.empty();
}

bool JtTexImage::getCubeMapImageData(std::array<JtImageDescriptor, cubeMapFaces>& faces) const {
    if (textureType_ != texTypeCubeMap)
        return false;
    for (int face = 0; face < cubeMapFaces; ++face)
        faces[face] = faceData(face);
    return true;
}

void JtTexImage::dropTexObjHdl() {
    if (texObjHdl_.handle == 0)
        return;
    Jt::GAPIObjMgr::instance().unrefLQZTexObjHdl(texObjHdl_.handle);
    texObjHdl_.handle = 0;
}
