// A texture image attribute: the pixels of a picture (RGB or RGBA bytes, bottom row first),
// how it repeats and how a 2-D texture transform moves it over the shape.
#pragma once

#include "platform/jt/JtAttribute.h"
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

    // Width × height pixels of the format's size; false, and nothing changes, for any other
    // number of bytes or before a size is set.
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
    // The picture as the contexts upload it: one level of bytes in unpadded rows, pointing
    // into the picture's pixels. False before it has pixels.
    bool getTextureData(JtImageDescriptor& image) const;

private:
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
};
