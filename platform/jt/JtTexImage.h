// A texture image attribute: the pixels of a picture (RGB or RGBA bytes, bottom row first),
// how it repeats and how a 2-D texture transform moves it over the shape.
#pragma once

#include "platform/jt/JtAttribute.h"
#include "platform/jt/JtImageDescriptor.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtSquareMatrix.h"
#include "platform/jt/JtVecBase.h"

#include <array>
#include <cstdint>
#include <span>

class JtImageDescriptor;

class JT_API JtTexImage : public JtAttribute {
    JT_DECLARE_TYPE
public:
    enum class PixelFormat : std::uint8_t { Rgb = 1, Rgba = 2 };
    enum class Wrap : std::uint8_t { Clamp = 1, Repeat = 2 };
    using Pair = std::array<float, 2>;
    // Sides of at most 16384 pixels.
    static constexpr std::int32_t maxSide = 16384;

    JtTexImage() = default;

    // False, and nothing changes, for a side below 1 or above maxSide. Drops the pixels.
    bool setSize(std::int32_t width, std::int32_t height);
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    // Drops the pixels.
    void setPixelFormat(PixelFormat format);
    PixelFormat pixelFormat() const { return format_; }
    int bytesPerPixel() const { return format_ == PixelFormat::Rgba ? 4 : 3; }

    void setWrap(Wrap s, Wrap t) {
        wrapS_ = s;
        wrapT_ = t;
    }
    Wrap wrapS() const { return wrapS_; }
    Wrap wrapT() const { return wrapT_; }

    // The texture transform: centre, translation, rotation in radians, scale.
    void setCenter(const Pair& center) { center_ = center; }
    void setTranslation(const Pair& translation) { translation_ = translation; }
    void setRotation(float rotation) { rotation_ = rotation; }
    void setScale(const Pair& scale) { scale_ = scale; }
    const Pair& center() const { return center_; }
    const Pair& translation() const { return translation_; }
    float rotation() const { return rotation_; }
    const Pair& scale() const { return scale_; }

    // Width × height pixels of the format's size for each face (one, six for a cube map); false,
    // and nothing changes, for any other number of bytes or before a size is set.
    bool setPixels(std::span<const std::uint8_t> pixels);
    const JtVecBase<std::uint8_t>& pixels() const { return pixels_; }

    JtRef<JtBase> _virtualClone() const override;

    // Comparing and copying pictures.
    // The same picture: size, format, pixels, repeat and texture transform.
    bool sameImage(const JtTexImage& other) const;
    // Takes the other's picture, repeat and texture transform; its own properties stay.
    void copyImage(const JtTexImage& other);

    // The picture's texture in the render contexts: a texture handle of the object manager,
    // made on first need. When the picture changes or goes the handle is let go of and the
    // contexts delete the texture, so a later picture given the same handle shows its own.
    ~JtTexImage() override;
    std::uint32_t _ensureSharedTexObjHdl();
    std::uint32_t sharedTexObjHdl() const { return texObjHdl_.handle; }

    // What a render context reads of the image.
    using Color = std::array<float, 4>;
    static constexpr JtTexType texType2D{2};
    static constexpr JtTexType texTypeCubeMap{5};
    static constexpr int cubeMapFaces = 6;
    // Two-dimensional unless made a cube map, whose pixels are six faces of the image's size one
    // after the other (+x, -x, +y, -y, +z, -z). False, and nothing changes, for another type;
    // drops the pixels.
    bool setTextureType(JtTexType type);
    JtTexType getTextureType() const { return textureType_; }
    int numFaces() const { return textureType_ == texTypeCubeMap ? cubeMapFaces : 1; }
    // The colour that blending with the texture mixes in; transparent black unless set. False,
    // and nothing changes, for a component outside 0 to 1 or not a number.
    bool setBlendColor(const Color& color);
    const Color& blendColor() const { return blendColor_; }
    // The texture transform as a matrix for row vectors: translated, then scaled and turned
    // (counter-clockwise) about the centre.
    JtSquareMatrix<float, 4> transform() const;
    // Level 0 of the image (of its first face for a cube map) as uploaded: its size always, its
    // pixels once set (false before).
    bool getImageData(JtImageDescriptor& image) const;
    // Each face of a cube map, as getImageData; false for another type.
    bool getCubeMapImageData(std::array<JtImageDescriptor, cubeMapFaces>& faces) const;

private:
    std::size_t faceBytes() const;
    JtImageDescriptor faceData(int face) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    PixelFormat format_ = PixelFormat::Rgb;
    Wrap wrapS_ = Wrap::Repeat;
    Wrap wrapT_ = Wrap::Repeat;
    Pair center_{0, 0};
    Pair translation_{0, 0};
    float rotation_ = 0;
    Pair scale_{1, 1};
    JtVecBase<std::uint8_t> pixels_;

    // The texture handle: a copy has its own.
    struct OwnTexObjHdl {
        std::uint32_t handle = 0;
        OwnTexObjHdl() = default;
        OwnTexObjHdl(const OwnTexObjHdl&) {}
        OwnTexObjHdl& operator=(const OwnTexObjHdl&) = delete;
    };
    void dropTexObjHdl();
    OwnTexObjHdl texObjHdl_;
    JtTexType textureType_ = texType2D;
    Color blendColor_{0, 0, 0, 0};
};
