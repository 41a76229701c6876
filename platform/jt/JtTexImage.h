// A texture image attribute: the pixels of a picture (RGB or RGBA bytes, bottom row first) with
// their mip levels, how it repeats, how a 2-D texture transform moves it over the shape, and how
// the render contexts sample it, blend it with the fragment and keep it.
#pragma once

#include "platform/jt/JtAttribute.h"
#include "platform/jt/JtImageDescriptor.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtSquareMatrix.h"
#include "platform/jt/JtVecBase.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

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
    // and nothing changes, for any other number of bytes or before a size is set. The mip levels
    // go with the pixels they were made of.
    bool setPixels(std::span<const std::uint8_t> pixels);
    const JtVecBase<std::uint8_t>& pixels() const { return pixels_; }
    // The levels below the picture down to one pixel, each side halved and rounded down, each
    // pixel the mean of 2 × 2 pixels of the level above (a side of 1 there counting twice).
    // False, and nothing changes, without pixels or for a cube map.
    bool buildMipmaps();
    // The picture's level included; 1 without mip levels, 0 without pixels.
    int numLevels() const;

    // How the contexts sample the texture when it is magnified and when it is minified. False,
    // and nothing changes, for a filter outside 1 to 6 or one of the mip levels (3 to 6) for
    // magnification.
    static constexpr JtTexFilterType filterNearest{1};
    static constexpr JtTexFilterType filterLinear{2};
    static constexpr JtTexFilterType filterLinearMipmapLinear{6};
    bool setFilters(JtTexFilterType magnification, JtTexFilterType minification);
    JtTexFilterType magnificationFilter() const { return magnification_; }
    JtTexFilterType minificationFilter() const { return minification_; }
    // How the texture meets the fragment's colour (1 modulate to 6 combine); false, and nothing
    // changes, outside 1 to 6.
    static constexpr JtTexBlendType blendModulate{1};
    static constexpr JtTexBlendType blendDecal{2};
    bool setBlendType(JtTexBlendType type);
    JtTexBlendType blendType() const { return blendType_; }
    // How the texture came by its picture: held in a slot for later pictures, its holder's
    // alone, or a later picture of a texture held in a slot.
    enum class ShareMode : std::uint8_t { shared = 1, unshared = 2, replaced = 3 };
    void setShareMode(ShareMode mode) { shareMode_ = mode; }
    ShareMode shareMode() const { return shareMode_; }
    // The contexts keep the texture compressed: less memory for a picture that stays, at the
    // cost of some detail and of the time compressing takes on every new picture.
    void setCompressed(bool compressed);
    bool compressed() const { return compressed_; }
    // A new picture goes into the contexts' texture of the old one, which keeps its handle,
    // instead of a texture of its own: for a texture whose picture is replaced again and again.
    void setKeepsTexture(bool keeps) { keepsTexture_ = keeps; }
    bool keepsTexture() const { return keepsTexture_; }
    // The picture the contexts hold is older than the pixels: set when a kept texture takes new
    // pixels, cleared by the context that loads them.
    bool pictureOutdated() const { return pictureOutdated_; }
    void _pictureLoaded() { pictureOutdated_ = false; }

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
    // The image (the first face of a cube map) as uploaded: its size always, its pixels and mip
    // levels once set (false before).
    bool getImageData(JtImageDescriptor& image) const;
    // Each face of a cube map, as getImageData; false for another type.
    bool getCubeMapImageData(std::array<JtImageDescriptor, cubeMapFaces>& faces) const;

private:
    std::size_t faceBytes() const;
    JtImageDescriptor faceData(int face) const;
    // The pixels changed: the mip levels go, and the contexts' texture with them unless it is
    // kept.
    void picturesChanged();
    // What the contexts hold no longer fits: they load it anew.
    void contextsOutdated();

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
    // Levels 1 and below.
    std::vector<std::vector<std::uint8_t>> mipmaps_;
    JtTexFilterType magnification_ = filterLinear;
    JtTexFilterType minification_ = filterLinear;
    JtTexBlendType blendType_ = blendModulate;
    ShareMode shareMode_ = ShareMode::unshared;
    bool compressed_ = false;
    bool keepsTexture_ = false;
    bool pictureOutdated_ = false;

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
