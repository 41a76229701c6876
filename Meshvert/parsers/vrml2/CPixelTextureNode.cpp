/*
 * Keeps an inline image as raw bytes and makes a texture image from them on demand. The header has
 * to be set before the "image" field arrives, because the field's text is read, and the texture
 * size chosen, by the header's numbers. applyTo then resamples the raw bytes into the base's
 * picture record and leaves the rest to applyImage. The raw bytes stay in the node, so the picture
 * can be rebuilt at each call.
 */
#include "Meshvert/parsers/vrml2/CPixelTextureNode.h"

#include "Meshvert/parsers/images/ImageResampling.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"

namespace meshvert {

namespace {

bool hasAlphaChannel(int components) {
    return components == 2 || components == 4;
}

} // namespace

void CPixelTextureNode::reset() {
    CShapeTextureNode::reset();
    pixels_.clear();
    height_ = width_ = components_ = 0;
}

void CPixelTextureNode::setImageHeader(int height, int width, int components) {
    height_ = height;
    width_ = width;
    components_ = components;
}

void CPixelTextureNode::setField(std::string_view name, std::string_view text) {
    if (!equalsIgnoringCase(name, "image")) {
        CShapeTextureNode::setField(name, text);
        return;
    }
    readPixels(text, pixels_, width_, height_, components_);
    alpha_ = hasAlphaChannel(components_);
    // Sides of powers of two; an image of no pixels, or too large for a texture, gets none.
    image_.textureWidth = image_.textureHeight = 0;
    if (!pixels_.empty())
        setTextureSize(image_, width_, height_);
}

std::unique_ptr<CInstanceableNode> CPixelTextureNode::clone() const {
    // The pixels and their header come with the copy; the base copies no picture.
    auto copy = std::make_unique<CPixelTextureNode>(*this);
    // The base's copy constructor leaves these at their defaults, and without the size the copy
    // would have no texture to resample into.
    copy->alpha_ = alpha_;
    copy->image_.textureWidth = image_.textureWidth;
    copy->image_.textureHeight = image_.textureHeight;
    if (!copy->transform_)
        copy->transform_ = std::make_unique<CTextureTransformNode>();
    return copy;
}

MshkHold<MshkTexImage> CPixelTextureNode::applyTo(MshkPart* part) {
    const bool alpha = hasAlphaChannel(components_);
    image_.pixelFormat = alpha ? ImageRecord::rgba : ImageRecord::rgb;
    const std::size_t depth = alpha ? 4 : 3;
    image_.pixels.clear();
    // The byte count has to match the header exactly: 2 by 3 pixels with alpha need 24 bytes. On a
    // mismatch the picture stays empty, and applyImage sets no pixels.
    if (width_ > 0 && height_ > 0 &&
        pixels_.size() ==
            static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * depth)
        resampleImage(image_, static_cast<int>(depth), width_, height_, pixels_.data());
    MshkHold<MshkTexImage> texture = applyImage(part);
    if (texture && name_ != kUnnamed)
        texture->setName(name_.c_str());
    return texture;
}

} // namespace meshvert
