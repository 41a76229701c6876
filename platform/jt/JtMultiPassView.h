// A view that draws each channel in passes: the opaque shapes first, then those that let light
// through, blended over them without writing depth; then a finishing hook per channel, where a
// derived view draws what lies over the scene. It keeps the antialiasing, stereo and shadow
// settings that its users give it; its passes draw neither shadows nor stereo pairs and take
// the samples that the render context was made with.
#pragma once

#include "platform/jt/JtView.h"

namespace Jt {

class JT_API MultiPassView : public JtView {
    JT_DECLARE_TYPE
public:
    explicit MultiPassView(const JtRef<ModelContext>& context = nullptr);

    // Samples 0 or more; false, and nothing changes, otherwise.
    bool setAntialiasing(int samples, int quality);
    int antialiasingSamples() const { return aaSamples_; }
    int antialiasingQuality() const { return aaQuality_; }
    void setStereoViewing(bool on) { stereo_ = on; }
    bool stereoViewing() const { return stereo_; }
    void setShadowsEnable(bool on) { shadows_ = on; }
    bool shadowsEnable() const { return shadows_; }
    // Texels a side, above 0; false, and nothing changes, otherwise.
    bool setShadowMapResolution(int texels);
    int shadowMapResolution() const { return shadowMapResolution_; }
    void setShadowSoftness(int softness) { shadowSoftness_ = softness; }
    int shadowSoftness() const { return shadowSoftness_; }
    void setShadowInternalTextures(bool on) { shadowInternalTextures_ = on; }
    bool shadowInternalTextures() const { return shadowInternalTextures_; }

    JtRef<JtBase> _virtualClone() const override;

protected:
    MultiPassView(const MultiPassView&) = default;

    // After the scene of the channel, with its matrices still set; false fails the draw. The
    // view itself adds nothing.
    virtual bool finishChannel(int channel, const JtRenderState& state);

    bool _renderChannel(int channel, JtRenderContext& context) override;
    bool _drawRenderList(JtRenderContext& context, const JtRenderList& list) override;

private:
    bool drawPass(JtRenderContext& context, const JtRenderList& list, bool transparent);

    int aaSamples_ = 0;
    int aaQuality_ = 0;
    bool stereo_ = false;
    bool shadows_ = false;
    int shadowMapResolution_ = 1024;
    int shadowSoftness_ = 0;
    bool shadowInternalTextures_ = true;
};

} // namespace Jt
