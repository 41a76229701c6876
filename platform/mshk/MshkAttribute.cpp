/*
 * Turns calls with plain floats, ints and pointers into calls on the material, transform or
 * texture object that the entity shows. The values live in that object, reached through a typed
 * accessor in each class, and the entity keeps no copy. Arguments are checked here for null and
 * for enum range; the object's own setters judge the rest, and their bool becomes 1 or 0. For a
 * texture, size and pixel format must be set before the pixels, since they fix how many bytes are
 * read.
 */
#include "platform/mshk/MshkAttribute.h"

#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPlatform.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"
#include "platform/mshk/MshkArrays.h"

#include <algorithm>

using Mshk::rgbaOf;

MshkAttribute::MshkAttribute(JtAttribute& attribute) : MshkEntity(attribute) {}

MshkMaterial::MshkMaterial(JtMaterial& material) : MshkAttribute(material) {}

// The cast is unchecked; it holds because the constructor accepts nothing but a JtMaterial.
JtMaterial& MshkMaterial::material() const {
    return static_cast<JtMaterial&>(object());
}

// The null test must come first, since rgbaOf reads four floats from the pointer at once.
int MshkMaterial::setAmbient(const float* rgba) {
    return rgba && material().setAmbientColor(rgbaOf(rgba)) ? 1 : 0;
}

int MshkMaterial::setDiffuse(const float* rgba) {
    return rgba && material().setDiffuseColor(rgbaOf(rgba)) ? 1 : 0;
}

int MshkMaterial::setSpecular(const float* rgba) {
    return rgba && material().setSpecularColor(rgbaOf(rgba)) ? 1 : 0;
}

int MshkMaterial::setEmission(const float* rgba) {
    return rgba && material().setEmissionColor(rgbaOf(rgba)) ? 1 : 0;
}

int MshkMaterial::setShininess(float shininess) {
    return material().setShininess(shininess) ? 1 : 0;
}

// Hands out a pointer into the material's own storage, not a copy, so the caller must not free it.
const float* MshkMaterial::getAmbient() const {
    return material().ambientColor().data();
}

const float* MshkMaterial::getDiffuse() const {
    return material().diffuseColor().data();
}

const float* MshkMaterial::getSpecular() const {
    return material().specularColor().data();
}

const float* MshkMaterial::getEmission() const {
    return material().emissionColor().data();
}

float MshkMaterial::getShininess() const {
    return material().shininess();
}

MshkTransform::MshkTransform(JtXform& xform) : MshkAttribute(xform) {}

JtXform& MshkTransform::xform() const {
    return static_cast<JtXform&>(object());
}

int MshkTransform::setMatrix(const float* values) {
    if (!values)
        return 0;
    JtXform::Matrix::Elements elements;
    // Reads exactly 16 floats, each widened to double; a shorter array would be read past its end.
    std::copy_n(values, 16, elements.begin());
    xform().setMatrix(JtXform::Matrix(elements));
    return 1;
}

int MshkTransform::getMatrix(double*& values) const {
    values = static_cast<double*>(JtPlatform::alloc(16 * sizeof(double)));
    if (!values)
        return 0;
    // Calling matrix() brings a pending mixed accumulation into the matrix before the values are
    // copied.
    const JtXform::Matrix::Elements& elements = xform().matrix().elements();
    std::copy(elements.begin(), elements.end(), values);
    return 1;
}

MshkTexImage::MshkTexImage(JtTexImage& image) : MshkAttribute(image) {}

JtTexImage& MshkTexImage::image() const {
    return static_cast<JtTexImage&>(object());
}

int MshkTexImage::setSize(int width, int height) {
    return image().setSize(width, height) ? 1 : 0;
}

int MshkTexImage::setPixelFormat(int format) {
    // Checked before the cast, so that no number without an enumerator reaches the image.
    if (format != 1 && format != 2)
        return 0;
    image().setPixelFormat(static_cast<JtTexImage::PixelFormat>(format));
    return 1;
}

int MshkTexImage::setWrap(int s, int t, int r) {
    const auto valid = [](int wrap) { return wrap == 1 || wrap == 2; };
    if (!valid(s) || !valid(t) || !valid(r))
        return 0;
    // r has passed the same check but is not handed on, as the image takes two directions.
    image().setWrap(static_cast<JtTexImage::Wrap>(s), static_cast<JtTexImage::Wrap>(t));
    return 1;
}

void MshkTexImage::setCenter(float u, float v) {
    image().setCenter({u, v});
}

void MshkTexImage::setTranslation(float u, float v) {
    image().setTranslation({u, v});
}

void MshkTexImage::setRotation(float angle) {
    image().setRotation(angle);
}

void MshkTexImage::setScale(float u, float v) {
    image().setScale({u, v});
}

int MshkTexImage::setPixels(unsigned char** pixels) {
    JtTexImage& target = image();
    if (!pixels || !*pixels || target.width() == 0)
        return 0;
    // Rows are taken as tightly packed: a 5 x 2 RGB image reads 5 * 2 * 3 = 30 bytes, with no
    // padding after a row. The buffer must hold that many, since its real length is unknown here.
    const std::size_t size = static_cast<std::size_t>(target.width()) *
                             static_cast<std::size_t>(target.height()) * target.bytesPerPixel();
    return target.setPixels({*pixels, size}) ? 1 : 0;
}
