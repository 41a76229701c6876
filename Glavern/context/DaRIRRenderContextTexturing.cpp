// Texturing state of the fixed-function pipeline: which target a unit samples, how the texture
// meets the fragment, its texture matrix, generated coordinates and sampling.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/tables/PixelConversion.h"
#include "Glavern/tables/TexturingConversion.h"
#include "platform/jt/JtImageDescriptor.h"
#include "platform/jt/JtStdException.h"
#include "platform/jt/JtTexImage.h"

#include <array>
#include <utility>

namespace {

// Sets up fixed-function texturing for one unit at a time: the enabled target, the blend
// environment, the texture matrix, coordinate generation and the sampling parameters.
// applyTexImage drives the whole path, uploading picture and sampling when they are missing or
// outdated, then enabling the unit and setting its environment on each call. Two bit sets remember
// which units have texturing or generated coordinates switched on, so that the disabling methods
// can skip the rest. Sampling is stored in the texture object, while the environment, matrix and
// generation belong to the unit and must be set again when its use changes.
constexpr const char* enableTexturingSignature =
    "virtual void __cdecl DaRIRRenderContext::enableTexturing(unsigned int,enum JtTexType)";
constexpr const char* disableTexturingSignature =
    "virtual void __cdecl DaRIRRenderContext::disableTexturing(unsigned int)";
constexpr const char* setTexEnvironmentSignature =
    "virtual void __cdecl DaRIRRenderContext::setTexEnvironment(unsigned int,unsigned int,enum "
    "JtTexType,const class JtSquareMatrix<float,4> &,enum JtTexBlendType,const float *,const "
    "int *,const enum JtTexCoordGenMode *,const class JtVec<float,4> *)";
constexpr const char* disableTexGenSignature =
    "virtual void __cdecl DaRIRRenderContext::disableTexGen(unsigned int)";
constexpr const char* setTexSamplingSignature =
    "virtual void __cdecl DaRIRRenderContext::setTexSampling(unsigned int,unsigned int,enum "
    "JtTexType,enum JtTexFilterType,enum JtTexFilterType,enum JtTexWrapMode,enum "
    "JtTexWrapMode,enum JtTexWrapMode,enum JtTexBorderMode,const float *,enum "
    "JtTexDepthCompareMode,enum JtTexDepthCompareFunc,enum JtTexDepthResultType)";

// The faces of a texture image (+x, -x, +y, -y, +z, -z) by the contexts' face numbers.
constexpr std::array<int, JtTexImage::cubeMapFaces> cubeFaceNumbers = {0, 3, 1, 4, 2, 5};

// Nearest within the level for nearest filters (1, 3, 5), linear for the others.
JtTexFilterType levelFilterOf(JtTexFilterType filter) {
    // Needed for textures with a single level: a minifying filter that reads mipmaps would make
    // such a texture incomplete, and GL would sample it as if texturing were off.
    return filter == JtTexFilterType{1} || filter == JtTexFilterType{3} ||
                   filter == JtTexFilterType{5}
               ? JtTexImage::filterNearest
               : JtTexImage::filterLinear;
}

// For methods that work on exactly one unit. disableTexturing has a check of its own because it
// also accepts allTexUnits.
void checkTexturingUnit(const char* signature, std::uint32_t unit, std::int32_t units) {
    if (unit >= static_cast<std::uint32_t>(units))
        throw Jt::makeStdException(signature, "iTexUnit < _nTextureUnits", 1);
}

JtSquareMatrix<float, 4> transposedTexMatrix(const JtSquareMatrix<float, 4>& matrix) {
    JtSquareMatrix<float, 4> transposed = matrix;
    // Starting c at r + 1 visits the six pairs above the diagonal once each; running over all
    // sixteen elements would swap every pair back again.
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = r + 1; c < 4; ++c)
            std::swap(transposed(r, c), transposed(c, r));
    return transposed;
}

} // namespace

// Leaves at most one target enabled on the unit, by clearing the unit before enabling the new
// target.
void DaRIRRenderContext::enableTexturing(std::uint32_t unit, JtTexType type) {
    checkTexturingUnit(enableTexturingSignature, unit, gapiInfo().textureUnits);
    disableTexturing(unit);
    const GLenum target = DaRIR::texTypeToOGL(type);
    // Selected after disableTexturing, which may have switched to this unit or may have returned
    // without touching the active one.
    if (isOGL13())
        glActiveTexture(GL_TEXTURE0 + unit);
    // Cube maps are core from GL 1.3 on. On older contexts the unit stays disabled and its bit
    // clear.
    if (DaRIR::isCubeMapTexType(type) && !isOGL13())
        return;
    glEnable(target);
    _vbTexturingUnits.set(unit);
}

// Takes one unit or allTexUnits. Units whose bit is clear cost no GL calls, so a target enabled
// directly through GL, past enableTexturing, is not switched off here. When units are disabled,
// the last of them stays the active one.
void DaRIRRenderContext::disableTexturing(std::uint32_t unit) {
    const auto units = static_cast<std::uint32_t>(gapiInfo().textureUnits);
    if (unit != allTexUnits && unit >= units)
        throw Jt::makeStdException(disableTexturingSignature,
                                   "iTexUnit == -1 || iTexUnit < _nTextureUnits", 1);
    if (_vbTexturingUnits.none())
        return;
    // A half-open range: unit 3 gives 3 to 4, allTexUnits gives 0 to the unit count.
    const std::uint32_t first = unit == allTexUnits ? 0 : unit;
    const std::uint32_t last = unit == allTexUnits ? units : unit + 1;
    for (std::uint32_t u = first; u < last; ++u) {
        if (!_vbTexturingUnits.test(u))
            continue;
        _vbTexturingUnits.clear(u);
        if (isOGL13())
            glActiveTexture(GL_TEXTURE0 + u);
        // The bit records only that the unit is on, not with which target, so each target the
        // context knows is disabled. The version tests keep out enums that an older GL would
        // answer with an error.
        glDisable(GL_TEXTURE_1D);
        glDisable(GL_TEXTURE_2D);
        if (isOGL31())
            glDisable(GL_TEXTURE_RECTANGLE);
        if (isOGL12())
            glDisable(GL_TEXTURE_3D);
        if (isOGL13())
            glDisable(GL_TEXTURE_CUBE_MAP);
    }
}

// Of the pointers, blendColor may be null unless the blend type is JT_TEXBLEND_BLEND, imageSize
// may be null, genModes may be null to turn generation off, and genPlanes is required once a
// coordinate uses a linear mode.
void DaRIRRenderContext::setTexEnvironment(std::uint32_t unit, std::uint32_t hTexObj,
                                           JtTexType type, const JtSquareMatrix<float, 4>& matrix,
                                           JtTexBlendType blendType, const float* blendColor,
                                           const std::int32_t* imageSize,
                                           const JtTexCoordGenMode* genModes,
                                           const TexGenPlane* genPlanes) {
    checkTexturingUnit(setTexEnvironmentSignature, unit, gapiInfo().textureUnits);
    // Tested before the binding, so a missing colour is reported with the GL state unchanged.
    if (blendType == JT_TEXBLEND_BLEND && blendColor == nullptr)
        throw Jt::makeStdException(setTexEnvironmentSignature,
                                   "eBlendType != JT_TEXBLEND_BLEND || pvBlendColor != 0", 1);
    bindTexObj(unit, hTexObj, type);
    const auto version = static_cast<int>(_iOGLVersion);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
              static_cast<GLint>(DaRIR::texBlendToOGL(blendType, version)));
    if (blendType == JT_TEXBLEND_BLEND)
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, blendColor);

    // A copy, because the adjustment for the texture type must not reach the caller's matrix.
    JtSquareMatrix<float, 4> texMatrix = matrix;
    preConditionTexMatrix(type, imageSize, texMatrix);
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(texMatrix.elements().data());
    // Later matrix calls expect the model-view matrix to be current, and so does the eye-plane
    // branch below, whose push, identity and pop would otherwise act on the texture matrix.
    glMatrixMode(GL_MODELVIEW);

    // Starts from clear and is set again by the first coordinate that asks for a mode, so the bit
    // follows this call and not an earlier one.
    _vbTexGenUnits.clear(unit);
    constexpr JtTexCoordGenMode objectLinear{1};
    constexpr JtTexCoordGenMode eyeLinear{2};
    for (GLenum c = 0; c < 4; ++c) {
        // The GL enums for S, T, R and Q are consecutive, so c = 2 gives GL_TEXTURE_GEN_R here and
        // GL_R below.
        const GLenum enable = GL_TEXTURE_GEN_S + c;
        const GLenum coordinate = GL_S + c;
        const JtTexCoordGenMode mode = genModes ? genModes[c] : JtTexCoordGenMode{0};
        // Mode 0 means that the coordinate comes from the vertices. Generation is disabled
        // explicitly, since an earlier use of the unit may have left it on.
        if (mode == JtTexCoordGenMode{0}) {
            glDisable(enable);
            continue;
        }
        _vbTexGenUnits.set(unit);
        if ((mode == objectLinear || mode == eyeLinear) && genPlanes == nullptr)
            throw Jt::makeStdException(setTexEnvironmentSignature, "avTexGenParam != 0", 1);
        const GLenum generation = DaRIR::texGenModeToOGL(mode, version);
        // A mode without a GL equivalent in this version falls back to the coordinates of the
        // vertices.
        if (generation == 0) {
            glDisable(enable);
            continue;
        }
        glEnable(enable);
        if (mode == eyeLinear) {
            // Under an identity model-view the plane is taken in eye coordinates as given.
            glPushMatrix();
            glLoadIdentity();
            glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, static_cast<GLint>(generation));
            glTexGenfv(coordinate, GL_EYE_PLANE, genPlanes[c].data());
            glPopMatrix();
            continue;
        }
        glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, static_cast<GLint>(generation));
        // An object plane is stored as given, so it needs no identity matrix around it. Modes
        // other than the two linear ones take no plane at all.
        if (mode == objectLinear)
            glTexGenfv(coordinate, GL_OBJECT_PLANE, genPlanes[c].data());
    }
}

// Does nothing, not even change the active unit, when setTexEnvironment has requested no generated
// coordinates for the unit since they were last cleared.
void DaRIRRenderContext::disableTexGen(std::uint32_t unit) {
    checkTexturingUnit(disableTexGenSignature, unit, gapiInfo().textureUnits);
    if (!_vbTexGenUnits.test(unit))
        return;
    if (isOGL13())
        glActiveTexture(GL_TEXTURE0 + unit);
    // All four are switched off because the bit does not tell which coordinates were generated.
    for (GLenum enable : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
        glDisable(enable);
    _vbTexGenUnits.clear(unit);
}

// Adjusts the matrix in place for the types whose coordinates need it and leaves it alone for the
// others. Vectors are rows here, with the translation in row 3, and the elements go to GL in that
// order.
void DaRIRRenderContext::preConditionTexMatrix(JtTexType type, const std::int32_t* imageSize,
                                               JtSquareMatrix<float, 4>& matrix) const {
    if (DaRIR::isEnvironmentTexType(type)) {
        // Directions generated in eye space turn back into world directions.
        JtSquareMatrix<float, 4> rotation = viewMatrix();
        // Directions have no position, so the view's translation is removed. What remains is a
        // rotation, whose transpose is its inverse, and that spares a general inversion.
        rotation(3, 0) = rotation(3, 1) = rotation(3, 2) = 0;
        matrix = transposedTexMatrix(rotation).mult(matrix);
    } else if (type == DaRIR::shadowMapTexType) {
        // A view that cannot be inverted leaves the shadow map's matrix as it is.
        JtSquareMatrix<float, 4> inverseView = viewMatrix();
        // The inverse view takes eye coordinates back to world space before the shadow map's own
        // matrix applies.
        if (inverseView.invert())
            matrix = inverseView.mult(matrix);
    } else if (DaRIR::isRectTexType(type) && imageSize != nullptr) {
        // Rectangle textures are addressed in texels.
        for (std::size_t r = 0; r < 4; ++r) {
            // Column 0 yields s and column 1 yields t, so scaling them in all four rows scales the
            // results, translation included. For a 640 x 480 image and an identity matrix, (0.5,
            // 0.5) becomes (320, 240).
            matrix(r, 0) *= static_cast<float>(imageSize[0]);
            matrix(r, 1) *= static_cast<float>(imageSize[1]);
        }
    }
}

// The parameters are stored in the texture object, so they hold on whichever unit it is bound to
// later. The object has to be bound first, because glTexParameter acts on the current binding of
// the target.
void DaRIRRenderContext::setTexSampling(std::uint32_t unit, std::uint32_t hTexObj, JtTexType type,
                                        JtTexFilterType magFilter, JtTexFilterType minFilter,
                                        JtTexWrapMode wrapS, JtTexWrapMode wrapT,
                                        JtTexWrapMode wrapR, JtTexBorderMode borderMode,
                                        const float* borderColor, JtTexDepthCompareMode compareMode,
                                        JtTexDepthCompareFunc compareFunc,
                                        JtTexDepthResultType resultType) {
    checkTexturingUnit(setTexSamplingSignature, unit, gapiInfo().textureUnits);
    const GLenum target = DaRIR::texTypeToOGL(type);
    bindTexObj(unit, hTexObj, type);
    const auto parameter = [this, target](GLenum name, std::uint32_t value) {
        glTexParameteri(target, name, static_cast<GLint>(value));
    };
    parameter(GL_TEXTURE_MAG_FILTER, DaRIR::texFilterToOGL(magFilter));
    parameter(GL_TEXTURE_MIN_FILTER, DaRIR::texFilterToOGL(minFilter));
    parameter(GL_TEXTURE_WRAP_S, DaRIR::texWrapToOGL(wrapS));
    parameter(GL_TEXTURE_WRAP_T, DaRIR::texWrapToOGL(wrapT));
    // The third wrap direction came with 3D textures in GL 1.2.
    if (isOGL12())
        parameter(GL_TEXTURE_WRAP_R, DaRIR::texWrapToOGL(wrapR));

    // Mode 0 sets transparent black and mode 1 the given colour. Any other mode, or mode 1 with a
    // null colour, keeps the border colour the object already has.
    if (borderMode == JtTexBorderMode{0}) {
        constexpr GLfloat transparentBlack[4] = {0, 0, 0, 0};
        glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, transparentBlack);
    } else if (borderMode == JtTexBorderMode{1} && borderColor != nullptr) {
        glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, borderColor);
    }

    // Depth comparison is core from GL 1.4 on, so older contexts are finished here.
    if (!isOGL14())
        return;
    if (DaRIR::isDepthTexType(type) && compareMode == JtTexDepthCompareMode{1}) {
        parameter(GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
        // Function 1 passes when the reference depth is less than or equal to the stored one;
        // every other value selects the opposite test.
        parameter(GL_TEXTURE_COMPARE_FUNC,
                  compareFunc == JtTexDepthCompareFunc{1} ? GL_LEQUAL : GL_GEQUAL);
        parameter(GL_DEPTH_TEXTURE_MODE, DaRIR::depthResultToOGL(resultType));
    } else {
        // Switched off explicitly, because a comparison set earlier would stay in the texture
        // object.
        parameter(GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
}

// Makes a texture ready for drawing on the unit. The handle is obtained first, since the test for
// an existing GL object, the upload and the environment all need it.
void DaRIRRenderContext::applyTexImage(std::uint32_t unit, JtTexImage& texture) {
    const JtTexType type = texture.getTextureType();
    const std::uint32_t hTexObj = texture._ensureSharedTexObjHdl();
    // Uploading and sampling are skipped while the object exists and the picture is current, so
    // repeated calls cost only the unit's own state.
    if (!isTexObjDefined(hTexObj) || texture.pictureOutdated()) {
        const JtTexIntCompression compression{texture.compressed() ? 1 : 0};
        if (type == JtTexImage::texTypeCubeMap) {
            // The faces arrive in the order +x, -x, +y, -y, +z, -z and are renumbered for
            // setTexImage: index 1, which is -x, goes up as face 3. The level count of the first
            // face decides whether any of the six is uploaded.
            std::array<JtImageDescriptor, JtTexImage::cubeMapFaces> faces;
            if (texture.getCubeMapImageData(faces) && faces[0].nLevels > 0)
                for (std::size_t face = 0; face < faces.size(); ++face)
                    setTexImage(unit, hTexObj, type, faces[face], compression, 0,
                                cubeFaceNumbers[face]);
        } else if (JtImageDescriptor image; texture.getImageData(image)) {
            setTexImage(unit, hTexObj, type, image, compression, 0, 0);
        }
        const JtTexFilterType minification = texture.numLevels() > 1
                                                 ? texture.minificationFilter()
                                                 : levelFilterOf(texture.minificationFilter());
        // The texture has two wrap modes, so the one for t also serves the third direction. The
        // zero modes ask for a transparent black border and no depth comparison.
        setTexSampling(unit, hTexObj, type, texture.magnificationFilter(), minification,
                       JtTexWrapMode{static_cast<std::int32_t>(texture.wrapS())},
                       JtTexWrapMode{static_cast<std::int32_t>(texture.wrapT())},
                       JtTexWrapMode{static_cast<std::int32_t>(texture.wrapT())},
                       JtTexBorderMode{0}, nullptr, JtTexDepthCompareMode{0},
                       JtTexDepthCompareFunc{0}, JtTexDepthResultType{0});
        // Reported last: an exception from the upload or the sampling leaves the method before the
        // picture counts as loaded.
        texture._pictureLoaded();
    }
    // Enabling comes first and may switch off another target on the unit. The null size and
    // generation arguments mean that the matrix is not scaled to texels and that the coordinates
    // come from the vertices.
    enableTexturing(unit, type);
    setTexEnvironment(unit, hTexObj, type, texture.transform(), texture.blendType(),
                      texture.blendColor().data(), nullptr, nullptr, nullptr);
}
