/*
 * Holds the state that textures share and turns a decoded picture into a toolkit texture image. A
 * subclass fills the picture record and then calls applyImage, which sets the size, format,
 * transform, wrap modes and pixels before it attaches the image to the part. Copies get the flags
 * and their own transform but no picture.
 */
#include "Meshvert/parsers/vrml2/CShapeTextureNode.h"

#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"

#include <exception>
#include <iostream>

namespace meshvert {

namespace {

// The toolkit's codes: pixel formats 1 RGB and 2 RGBA, wrap modes 1 clamp and 2 repeat.
constexpr int kRgb = 1;
constexpr int kRgba = 2;
constexpr int kClamp = 1;
constexpr int kRepeat = 2;

// Any other text, the empty one included, reads as false.
bool isTrue(std::string_view text) {
    return text == "1" || equalsIgnoringCase(text, "TRUE");
}

// The picture's buffer holds every texel its size and format call for.
bool holdsWholePicture(const ImageRecord& image) {
    // A 4 by 2 RGBA picture needs 32 bytes, an RGB one 24; a larger buffer passes too. The sides
    // are tested first, because a negative one would become huge in the cast.
    const std::size_t bytes = image.pixelFormat == ImageRecord::rgba ? 4 : 3;
    return image.textureWidth > 0 && image.textureHeight > 0 &&
           image.pixels.size() >= static_cast<std::size_t>(image.textureWidth) *
                                      static_cast<std::size_t>(image.textureHeight) * bytes;
}

} // namespace

CShapeTextureNode::~CShapeTextureNode() = default;

// The transform is duplicated, not shared, because each texture owns and deletes its own. The
// alpha flag and the picture start at their defaults here.
CShapeTextureNode::CShapeTextureNode(const CShapeTextureNode& other)
    : CInstanceableNode(other),
      transform_(other.transform_ ? std::make_unique<CTextureTransformNode>(*other.transform_)
                                  : nullptr),
      repeatS_(other.repeatS_), repeatT_(other.repeatT_) {}

void CShapeTextureNode::reset() {
    transform_.reset();
    repeatS_ = repeatT_ = true;
    alpha_ = false;
    image_ = ImageRecord();
    name_.assign(kUnnamed);
}

void CShapeTextureNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "repeatS"))
        repeatS_ = isTrue(text);
    else if (equalsIgnoringCase(name, "repeatT"))
        repeatT_ = isTrue(text);
}

// A null pointer is accepted and removes the transform, in which case applyImage sets none on the
// texture image.
void CShapeTextureNode::setTextureTransform(std::unique_ptr<CTextureTransformNode> transform) {
    transform_ = std::move(transform);
}

MshkHold<MshkTexImage> CShapeTextureNode::applyImage(MshkPart* part) {
    MshkHold<MshkTexImage> texture(MshkEntityFactory::createTexImage(2));
    if (!texture)
        return texture;
    // An exception is reported and goes no further. The caller still gets the texture image as far
    // as it was set up, but the part does not have it if the throw came before the last step.
    try {
        texture->setSize(image_.textureWidth, image_.textureHeight);
        texture->setPixelFormat(image_.pixelFormat == ImageRecord::rgba ? kRgba : kRgb);
        if (transform_) {
            texture->setCenter(transform_->center()[0], transform_->center()[1]);
            texture->setTranslation(transform_->translation()[0], transform_->translation()[1]);
            texture->setRotation(transform_->rotation());
            texture->setScale(transform_->scale()[0], transform_->scale()[1]);
        }
        // Only the first two directions follow the repeat flags; the third always repeats.
        texture->setWrap(repeatS_ ? kRepeat : kClamp, repeatT_ ? kRepeat : kClamp, kRepeat);
        // The toolkit copies as many bytes as the size and format say: a picture that could
        // not be read leaves the texture image without pixels.
        if (holdsWholePicture(image_)) {
            // setPixels takes the address of a pixel pointer, so the pointer needs a variable of
            // its own.
            unsigned char* pixels = image_.pixels.data();
            texture->setPixels(&pixels);
        }
        if (part)
            part->addTexImage(texture.get());
    } catch (const std::exception&) {
        std::cerr << "ERROR:Exception encountered while attempting to apply texture!" << std::endl;
    }
    return texture;
}

} // namespace meshvert
