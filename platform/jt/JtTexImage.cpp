#include "platform/jt/JtTexImage.h"

#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtImageDescriptor.h"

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
    const std::size_t expected =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bytesPerPixel();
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
           scale_ == other.scale_ && pixels_ == other.pixels_;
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

bool JtTexImage::getTextureData(JtImageDescriptor& image) const {
    if (pixels_.empty())
        return false;
    image = JtImageDescriptor();
    image.ePxlFmt = format_ == PixelFormat::Rgba ? JT_PXLFMT_RGBA : JT_PXLFMT_RGB;
    image.eDataType = JT_PXLDATA_TYPE_UNSIGNED_BYTE;
    image.width = static_cast<std::uint16_t>(width_);
    image.height = static_cast<std::uint16_t>(height_);
    image.rowAlignment = 1;
    image.nLevels = 1;
    image.apLevelData[0] = pixels_.data();
    return true;
}

void JtTexImage::dropTexObjHdl() {
    if (texObjHdl_.handle == 0)
        return;
    Jt::GAPIObjMgr::instance().unrefLQZTexObjHdl(texObjHdl_.handle);
    texObjHdl_.handle = 0;
}
