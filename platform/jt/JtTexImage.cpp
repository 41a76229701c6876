#include "platform/jt/JtTexImage.h"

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
    setModifiedFlag(true);
    return true;
}

void JtTexImage::setPixelFormat(PixelFormat format) {
    format_ = format;
    pixels_.clear();
    setModifiedFlag(true);
}

bool JtTexImage::setPixels(std::span<const std::uint8_t> pixels) {
    const std::size_t expected =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bytesPerPixel();
    if (expected == 0 || pixels.size() != expected)
        return false;
    pixels_.assign(pixels.begin(), pixels.end());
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
    setModifiedFlag(true);
}
