// Image chips: a texture shown through a program of the caller's over a rectangle of the
// viewport, on top of the scene.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"

namespace {

constexpr JtTexFilterType chipLinearFilter{2};
constexpr JtTexWrapMode chipRepeat{2};
constexpr JtTexBlendType chipReplace{3};

} // namespace

void DaRIRRenderContext::_renderImageChip(std::uint32_t hTexObj, std::uint32_t hShader,
                                          JtTexType type, float x, float y, float width,
                                          float height) {
    if (hTexObj == 0 || !isTexObjDefined(hTexObj))
        return;
    bindShader(hShader);
    disableTexturing(0);
    bindTexObj(0, hTexObj, type);
    setUniShaderParam(hShader, "sTex0", std::int32_t{0}, false);
    setColorMask(true, true, true, true);
    // NVIDIA's drivers sample the chip through a sampler object; the others keep the texture's
    // own parameters, saved around the chip.
    const bool sampler = isOGL33() && (_uVendorFlags & VENDOR_NVIDIA) != 0;
    if (sampler) {
        glBindSampler(0, chipSampler());
    } else {
        glPushAttrib(GL_TEXTURE_BIT);
        setTexSampling(0, hTexObj, type, chipLinearFilter, chipLinearFilter, chipRepeat, chipRepeat,
                       chipRepeat, JtTexBorderMode{0}, nullptr, JtTexDepthCompareMode{0},
                       JtTexDepthCompareFunc{0}, JtTexDepthResultType{0});
    }
    try {
        setTexEnvironment(0, hTexObj, type, JtSquareMatrix<float, 4>(), chipReplace, nullptr,
                          nullptr, nullptr, nullptr);
    } catch (const std::exception&) {
        // The chip's program does not read the environment: the chip is drawn all the same.
    }
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    enableTexturing(0, type);
    enableNDCProjection(true);
    setDepthEnable(false);
    setBlendEnable(false);
    drawQuad(
        {2.0f * x - 1.0f, 2.0f * y - 1.0f, 2.0f * (x + width) - 1.0f, 2.0f * (y + height) - 1.0f},
        {0.0f, 0.0f, 1.0f, 1.0f});
    setDepthEnable(true);
    enableNDCProjection(false);
    disableTexturing(0);
    if (sampler)
        glBindSampler(0, 0);
    else
        glPopAttrib();
    bindShader(0);
}

std::uint32_t DaRIRRenderContext::chipSampler() {
    // A sampler name means something only to the GL contexts of one group.
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    std::uint32_t& name = _pSGD->_uChipSampler;
    if (name == 0) {
        glGenSamplers(1, &name);
        glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(name, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(name, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(name, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, 0);
    }
    return name;
}

void DaRIRRenderContext::deleteChipSampler() {
    SharedGroupGAPIData::WriteGuard writing(*_pSGD);
    if (_pSGD->_uChipSampler != 0)
        glDeleteSamplers(1, &_pSGD->_uChipSampler);
    _pSGD->_uChipSampler = 0;
}
