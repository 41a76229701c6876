// Texture images: pixels into and out of the group's texture objects, on the calling
// context's units.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "Glavern/tables/PixelConversion.h"
#include "Glavern/tables/TexturingConversion.h"
#include "platform/jt/JtImage.h"
#include "platform/jt/JtStdException.h"

#include <algorithm>

namespace {

// Moves pixels between images in memory or the framebuffer and the group's texture objects. An
// upload is first fitted to the context: oversized images lose levels or are scaled down, and half
// floats become floats where GL lacks them. Formats are then chosen, the object is bound through
// bindTexObj, the levels go to GL one by one, and the resulting size is recorded in the group's
// shared table. The copy methods select a read buffer, bind, and replace part of a level that must
// already have storage. Reading back checks the image's buffer against the texture before GL
// writes into it.
constexpr const char* setTexImageSignature =
    "virtual void __cdecl DaRIRRenderContext::setTexImage(unsigned int,unsigned int,enum "
    "JtTexType,const class JtImageDescriptor &,enum JtTexIntCompression,int,int)";
constexpr const char* getTexImageSignature =
    "virtual void __cdecl DaRIRRenderContext::getTexImage(unsigned int,enum JtTexType,class "
    "JtImage &)";
constexpr const char* queryProxySignature =
    "virtual void __cdecl DaRIRRenderContext::queryProxyTexImage2D(unsigned int,unsigned "
    "int,enum JtTexType,const class JtImageDescriptor &,enum JtTexIntCompression,int,int,int,int "
    "*)";
constexpr const char* copyTexImageSignature =
    "virtual void __cdecl DaRIRRenderContext::copyTexImage2D(unsigned int,unsigned int,enum "
    "JtTexType,const class JtImageDescriptor &,unsigned int,enum JtTexIntCompression,enum "
    "JtTexBorderMode,int,int,int,int,int,int,int)";
constexpr const char* copyCubeMapSignature =
    "virtual void __cdecl DaRIRRenderContext::copyCubeMapImage(unsigned int,unsigned int,const "
    "class JtImageDescriptor &,int,unsigned int,enum JtTexIntCompression,enum "
    "JtTexBorderMode,int,int,int,int,int,int,int)";

constexpr JtTexType texImageType2D{2};
constexpr JtTexType texImageTypeRect{37};
constexpr JtTexType texImageTypeCubeMap{5};
constexpr JtTexType texImageType1D{1};

// A unit is valid from 0 to units - 1. The signed count is cast so that both sides compare as
// unsigned, which means an argument of -1 arrives as the largest unsigned value and is refused as
// well.
void checkTexImageUnit(const char* signature, std::uint32_t unit, std::int32_t units) {
    if (unit >= static_cast<std::uint32_t>(units))
        throw Jt::makeStdException(signature, "iTexUnit < _nTextureUnits", 1);
}

// Depth with stencil moves packed: 24 bits of depth and 8 of stencil in an unsigned integer,
// or a float depth beside them.
GLenum packedDepthStencilType(GLenum format, GLenum type) {
    // Types are repacked for the combined depth and stencil format only; a plain depth or colour
    // format keeps its component type.
    if (format != GL_DEPTH_STENCIL)
        return type;
    if (type == GL_FLOAT)
        return GL_FLOAT_32_UNSIGNED_INT_24_8_REV;
    return type == GL_UNSIGNED_INT ? GL_UNSIGNED_INT_24_8 : type;
}

// The three values glTexImage takes to describe one image. They are derived together because GL
// rejects combinations that do not match, such as a depth-stencil format with a plain integer
// type.
struct TexImageFormats {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

TexImageFormats texImageFormats(const JtImageDescriptor& image, JtTexIntCompression compression,
                                int glVersion) {
    // Derived from the pixel format, data type and GL version, so this has to be called with the
    // image that is really uploaded, after any conversion of its data type.
    TexImageFormats formats{static_cast<GLint>(DaRIR::intlFmtToOGL(image.ePxlFmt, compression,
                                                                   image.eDataType, glVersion)),
                            DaRIR::pixFmtToOGL(image.ePxlFmt, image.eDataType, glVersion),
                            DaRIR::dataTypeToOGL(image.eDataType)};
    // The type is repacked only where the internal format has the same layout. GL_DEPTH24_STENCIL8
    // with GL_UNSIGNED_INT becomes GL_UNSIGNED_INT_24_8, while GL_DEPTH24_STENCIL8 with GL_FLOAT
    // is left as the table gave it.
    if ((formats.internalFormat == GL_DEPTH32F_STENCIL8 && formats.type == GL_FLOAT) ||
        (formats.internalFormat == GL_DEPTH24_STENCIL8 && formats.type == GL_UNSIGNED_INT))
        formats.type = packedDepthStencilType(formats.format, formats.type);
    return formats;
}

// One side over the limit is enough; a side equal to the limit still fits.
bool exceedsTexSize(const JtImageParams& size, std::int32_t limit) {
    return size.width > limit || size.height > limit;
}

} // namespace

// The checks come before any GL call, so a refused argument leaves the context and the shared
// table untouched. From there on the work is done on upload, a copy of the descriptor that may be
// reduced or converted, while the caller's image stays as it was.
void DaRIRRenderContext::setTexImage(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type,
                                     const JtImageDescriptor& image,
                                     JtTexIntCompression compression, std::int32_t border,
                                     std::int32_t cubeFace) {
    checkTexImageUnit(setTexImageSignature, unit, gapiInfo().textureUnits);
    // A count past the table would read level data that is not there.
    if (image.nLevels > static_cast<std::int16_t>(JtImageDescriptor::maxLevels))
        throw Jt::makeStdException(setTexImageSignature, "tImgDescr.nLevels <= 16", 1);
    // GL refuses any other alignment and would read the rows with the one it had.
    if (!JtImageParams::isValidRowAlignment(image.rowAlignment))
        throw Jt::makeStdException(setTexImageSignature,
                                   "tImgDescr.rowAlignment == 1 || tImgDescr.rowAlignment == 2 || "
                                   "tImgDescr.rowAlignment == 4 || tImgDescr.rowAlignment == 8",
                                   1);
    JtImageDescriptor upload = image;
    const std::int32_t limit = maxTextureSize();
    // Declared outside the branch that fills it because upload takes its level pointers from it,
    // and the upload loop further down still reads them.
    JtImage resampled;
    // With several levels at hand no resampling is needed: the levels that are too large are
    // dropped and the first that fits becomes level 0. With a limit of 2048, an 8192 x 8192 image
    // of 14 levels is halved twice, so dropped is 2, 12 levels remain and the old level 2 is
    // uploaded as level 0.
    if (exceedsTexSize(upload, limit) && upload.nLevels > 1) {
        std::int16_t dropped = 0;
        while (exceedsTexSize(upload, limit) && dropped < upload.nLevels) {
            upload.halveImageSize();
            ++dropped;
        }
        upload.nLevels = static_cast<std::int16_t>(upload.nLevels - dropped);
        // Shifts the remaining level pointers to the front, so that index 0 matches the reduced
        // width and height. The ranges overlap, which std::copy allows here because the
        // destination starts before the source.
        std::copy(upload.apLevelData.begin() + dropped, upload.apLevelData.end(),
                  upload.apLevelData.begin());
        // Clears the tail that the shift left behind; the last entries would otherwise repeat
        // pointers that now stand further forward.
        std::fill(upload.apLevelData.end() - dropped, upload.apLevelData.end(), nullptr);
    } else if (exceedsTexSize(upload, limit) && upload.nLevels == 1) {
        // A single level has no smaller one to fall back on, so its pixels are scaled. Only the
        // size is worked out here, by halving both sides together to keep the proportions: 5000 x
        // 3000 under a limit of 2048 goes through 2500 x 1500 to 1250 x 750.
        JtImageParams reduced = upload;
        while (exceedsTexSize(reduced, limit))
            reduced.halveImageSize();
        if (!resampled.setImageData(image) || !resampled.scaleImage(reduced.width, reduced.height))
            throw Jt::makeStdException(setTexImageSignature,
                                       "tImage.setImageData(tImgDescr) && "
                                       "tImage.scaleImage(iWidth, iHeight)",
                                       5);
        upload = resampled;
    }
    // Kept at function scope for the same reason as resampled: its pixels must last until the loop
    // has handed them to GL.
    JtImage converted;
    // Half floats are core pixel data from GL 3.0 on; older contexts get full floats. This follows
    // the size reduction, so only the levels that will be uploaded are converted, and precedes the
    // choice of formats, which depends on the new data type.
    if (upload.eDataType == JT_PXLDATA_TYPE_HALF_FLOAT && !isOGL30() && upload.nLevels > 0) {
        if (!converted.setImageData(upload) || !converted.convertDataType(JT_PXLDATA_TYPE_FLOAT))
            throw Jt::makeStdException(setTexImageSignature,
                                       "tImage.setImageData(tImgDescr) && "
                                       "tImage.convertDataType(JT_PXLDATA_TYPE_FLOAT)",
                                       5);
        upload = converted;
    }

    // The uploads below go to whatever is bound to the target on the active unit, so the binding
    // has to come first.
    bindTexObj(unit, hTexObj, type);
    const auto version = static_cast<int>(_iOGLVersion);
    const GLenum target = DaRIR::texTypeToOGL(type);
    const TexImageFormats formats = texImageFormats(upload, compression, version);
    // Tracks the size of the current level and is halved along with the index: a 256 x 64 image is
    // uploaded as 256 x 64, then 128 x 32, then 64 x 16. The sizes in upload itself stay those of
    // level 0, which are recorded at the end.
    JtImageParams level = upload;
    for (GLint l = 0; l < upload.nLevels; ++l, level.halveImageSize()) {
        // Unpack alignment is context state, not part of the texture, and a value left by another
        // upload would make GL step through the rows wrongly.
        setTexturePixelStore(upload.rowAlignment);
        const void* pixels = upload.apLevelData[static_cast<std::size_t>(l)];
        switch (target) {
        case GL_TEXTURE_1D:
            glTexImage1D(target, l, formats.internalFormat, level.width, border, formats.format,
                         formats.type, pixels);
            break;
        case GL_TEXTURE_2D:
        case GL_TEXTURE_RECTANGLE:
            glTexImage2D(target, l, formats.internalFormat, level.width, level.height, border,
                         formats.format, formats.type, pixels);
            break;
        case GL_TEXTURE_3D:
            break;
        case GL_TEXTURE_CUBE_MAP:
            // A cube map is bound as a whole but filled face by face, so the upload names the face
            // as its target. A face number without a GL value uploads nothing.
            if (const GLenum face = DaRIR::cubeFaceToOGL(cubeFace, version))
                glTexImage2D(face, l, formats.internalFormat, level.width, level.height, border,
                             formats.format, formats.type, pixels);
            break;
        default:
            throw Jt::makeStdException(setTexImageSignature, "Invalid Texture Type Specified", 5);
        }
    }

    // Taken only after the uploads, so this method does not hold the group's lock while it hands
    // pixels to GL.
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    std::vector<SharedGroupGAPIData::TexSize>& sizes = _pSGD->_vvTexSize;
    // The table is indexed by handle and grows on demand: handle 7 with a table of 3 entries
    // extends it to 8, the new entries being default sizes. Widening before the addition keeps the
    // largest 32-bit handle from wrapping to 0 where size_t is wider.
    if (hTexObj >= sizes.size())
        sizes.resize(std::size_t{hTexObj} + 1, SharedGroupGAPIData::TexSize{});
    // The size as uploaded, not as requested: an 8192-wide image reduced to 4096 is recorded as
    // 4096.
    sizes[hTexObj] = {upload.width, upload.height};
}

// Reads level 0 into a buffer the caller has already sized and described; the image's format, data
// type and row alignment decide how GL writes it. A handle without a GL name returns at once and
// leaves the image unchanged. Otherwise unit 0 ends up active with nothing bound to the target, so
// a caller that needs a texture there must bind it again.
void DaRIRRenderContext::getTexImage(std::uint32_t hTexObj, JtTexType type, JtImage& image) {
    std::uint32_t name = 0;
    if (!getGAPITexObjID(hTexObj, name))
        return;
    const GLenum target = DaRIR::texTypeToOGL(type);
    const GLenum format =
        DaRIR::pixFmtToOGL(image.ePxlFmt, image.eDataType, static_cast<int>(_iOGLVersion));
    const GLenum dataType = packedDepthStencilType(format, DaRIR::dataTypeToOGL(image.eDataType));
    if (isOGL13())
        glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, name);
    // GL writes the whole level: it must fit the image's buffer.
    GLint width = 0;
    GLint height = 0;
    // Queried for 3D textures only; the value 1 lets the other targets pass the depth test below.
    GLint depth = 1;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
    if (target == GL_TEXTURE_3D)
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_DEPTH, &depth);
    const std::size_t bytes = image.levelBytes(0);
    // GL is given no buffer size, so a mismatch has to be caught here. The sizes must be equal,
    // not merely small enough, and a level of zero bytes is refused too.
    if (width != image.width || height != image.height || depth != 1 || bytes == 0 ||
        image.levelBufferBytes(0) < bytes) {
        // Unbinds before throwing, so that this way out leaves the target as the normal one does.
        glBindTexture(target, 0);
        throw Jt::makeStdException(getTexImageSignature,
                                   "tImage holds level 0 of the texture's size", 5);
    }
    // The image's rows are padded to its own alignment.
    GLint packAlignment = 4;
    // The pack alignment belongs to the context and is put back after the read. It matters for the
    // layout: a row of five 3-byte pixels takes 15 bytes, but 16 at an alignment of 4.
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, image.rowAlignment);
    glGetTexImage(target, 0, format, dataType, image.levelBuffer(0));
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindTexture(target, 0);
}

// Asks GL whether it would accept a level 0 of this format and size without allocating or
// uploading anything. The answer arrives in piProxyWidth: the width when it would, 0 when it would
// not.
void DaRIRRenderContext::queryProxyTexImage2D(std::uint32_t unit, std::uint32_t hTexObj,
                                              JtTexType type, const JtImageDescriptor& image,
                                              JtTexIntCompression compression, std::int32_t width,
                                              std::int32_t height, std::int32_t border,
                                              std::int32_t* piProxyWidth) {
    checkTexImageUnit(queryProxySignature, unit, gapiInfo().textureUnits);
    if (piProxyWidth == nullptr)
        throw Jt::makeStdException(queryProxySignature, "piProxyWidth", 1);
    bindTexObj(unit, hTexObj, type);
    const GLenum target = DaRIR::texTypeToOGL(type);
    const TexImageFormats formats =
        texImageFormats(image, compression, static_cast<int>(_iOGLVersion));
    GLenum proxy = GL_PROXY_TEXTURE_1D;
    if (target == GL_TEXTURE_2D || target == GL_TEXTURE_CUBE_MAP) {
        proxy = target == GL_TEXTURE_2D ? GL_PROXY_TEXTURE_2D : GL_PROXY_TEXTURE_CUBE_MAP;
        // The null pixel pointer is enough, because a proxy target only checks the parameters and
        // records them.
        glTexImage2D(proxy, 0, formats.internalFormat, width, height, border, formats.format,
                     formats.type, nullptr);
    } else {
        glTexImage1D(proxy, 0, formats.internalFormat, width, border, formats.format, formats.type,
                     nullptr);
    }
    glGetTexLevelParameteriv(proxy, 0, GL_TEXTURE_WIDTH, piProxyWidth);
}

// Copies a rectangle of the read buffer into an existing level of the texture. The descriptor
// serves only to check the pixel format; the compression and border mode are accepted but not
// used.
void DaRIRRenderContext::copyTexImage2D(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type,
                                        const JtImageDescriptor& image, std::uint32_t readBuffer,
                                        JtTexIntCompression, JtTexBorderMode, std::int32_t level,
                                        std::int32_t xOffset, std::int32_t yOffset, std::int32_t x,
                                        std::int32_t y, std::int32_t width, std::int32_t height) {
    checkTexImageUnit(copyTexImageSignature, unit, gapiInfo().textureUnits);
    setReadBuffer(readBuffer);
    bindTexObj(unit, hTexObj, DaRIR::isRectTexType(type) ? texImageTypeRect : texImageType2D);
    GLenum target = 0;
    if (type == texImageType1D) {
        if (image.ePxlFmt != JT_PXLFMT_RGB && image.ePxlFmt != JT_PXLFMT_RGBA)
            throw Jt::makeStdException(
                copyTexImageSignature,
                "tImgDescr.ePxlFmt == JT_PXLFMT_RGB || tImgDescr.ePxlFmt == JT_PXLFMT_RGBA", 5);
        target = GL_TEXTURE_1D;
    } else if (type == texImageType2D) {
        target = GL_TEXTURE_2D;
    } else if (DaRIR::isDepthTexType(type)) {
        // GL fills a depth texture from the depth buffer, not from a colour buffer, so the
        // caller's descriptor has to say depth as well.
        if (image.ePxlFmt != JT_PXLFMT_DEPTH_COMPONENT)
            throw Jt::makeStdException(copyTexImageSignature,
                                       "tImgDescr.ePxlFmt == JT_PXLFMT_DEPTH_COMPONENT", 5);
        target = GL_TEXTURE_2D;
    } else if (DaRIR::isRectTexType(type)) {
        target = GL_TEXTURE_RECTANGLE;
    }
    bindTexObj(unit, hTexObj, type);
    // A one-dimensional texture takes its row by the one-dimensional copy.
    if (target == GL_TEXTURE_1D)
        glCopyTexSubImage1D(target, level, xOffset, x, y, width);
    else
        glCopyTexSubImage2D(target, level, xOffset, yOffset, x, y, width, height);
}

void DaRIRRenderContext::copyCubeMapImage(std::uint32_t unit, std::uint32_t hTexObj,
                                          const JtImageDescriptor&, std::int32_t cubeFace,
                                          std::uint32_t readBuffer, JtTexIntCompression,
                                          JtTexBorderMode, std::int32_t level, std::int32_t xOffset,
                                          std::int32_t yOffset, std::int32_t x, std::int32_t y,
                                          std::int32_t width, std::int32_t height) {
    // Unit, face number and GL face are settled before the read buffer or the binding changes, so
    // leaving early has no effect on the context.
    checkTexImageUnit(copyCubeMapSignature, unit, gapiInfo().textureUnits);
    if (cubeFace < 0 || cubeFace >= 6)
        throw Jt::makeStdException(copyCubeMapSignature, "iCubeFace >= 0 && iCubeFace < 6", 5);
    const GLenum face = DaRIR::cubeFaceToOGL(cubeFace, static_cast<int>(_iOGLVersion));
    if (face == 0)
        return;
    setReadBuffer(readBuffer);
    // Binding takes the cube map target, while the copy below takes the target of the single face.
    bindTexObj(unit, hTexObj, texImageTypeCubeMap);
    glCopyTexSubImage2D(face, level, xOffset, yOffset, x, y, width, height);
}

// Sets how GL steps from row to row when it reads client memory. The setting stays in the context
// until it is changed, so setTexImage calls this for each level it uploads.
void DaRIRRenderContext::setTexturePixelStore(std::int32_t rowAlignment) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, rowAlignment);
}
