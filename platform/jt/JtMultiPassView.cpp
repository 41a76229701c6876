/*
 * Draws a render list in two walks, opaque entries and then transparent ones, switching blending
 * and depth writes between them and putting both back afterwards. The base class renders the
 * channel, and finishChannel runs only when that succeeded.
 */
#include "platform/jt/JtMultiPassView.h"

#include "platform/jt/JtModelContext.h"

namespace Jt {

const JtType* MultiPassView::classType() {
    static const JtType type(Jt::toolkitTypeId(214), "Jt::MultiPassView", JtView::classType(),
                             sizeof(MultiPassView), Jt::createDefault<MultiPassView>);
    return &type;
}

MultiPassView::MultiPassView(const JtRef<ModelContext>& context) {
    bindModelContext(context);
}

bool MultiPassView::setAntialiasing(int samples, int quality) {
    if (samples < 0)
        return false;
    aaSamples_ = samples;
    aaQuality_ = quality;
    return true;
}

bool MultiPassView::setShadowMapResolution(int texels) {
    if (texels <= 0)
        return false;
    shadowMapResolution_ = texels;
    return true;
}

bool MultiPassView::finishChannel(int, const JtRenderState&) {
    return true;
}

bool MultiPassView::_renderChannel(int channel, JtRenderContext& context) {
    return JtView::_renderChannel(channel, context) &&
           finishChannel(channel, context.renderState());
}

bool MultiPassView::drawPass(JtRenderContext& context, const JtRenderList& list, bool transparent) {
    for (int i = 0; i < list.numEntries(); ++i) {
        const JtRenderList::Entry& entry = list.entry(i);
        // Entries of the other kind are skipped, the rest are drawn in list order, and the first
        // one that fails ends the pass.
        if (entry.isTransparent() == transparent && !_drawEntry(context, entry))
            return false;
    }
    return true;
}

bool MultiPassView::_drawRenderList(JtRenderContext& context, const JtRenderList& list) {
    // Source alpha and one minus source alpha.
    const JtBlendFunc source{6};
    const JtBlendFunc rest{10};
    // A failed opaque pass returns before any state is changed, so there is nothing to put back.
    if (!drawPass(context, list, false))
        return false;
    // The chain stops at its first failure. If setBlendFunc fails, blending is already on although
    // nothing transparent was drawn, which is why the resets below run in either case.
    const bool drawn = context.setBlendEnable(true) && context.setBlendFunc(source, rest) &&
                       context.setDepthMask(false) && drawPass(context, list, true);
    // Whatever the transparent pass managed, what is drawn next writes depth and is opaque.
    const bool depthBack = context.setDepthMask(true);
    // A separate statement, so that a failed depth reset does not skip this one.
    const bool blendBack = context.setBlendEnable(false);
    return drawn && depthBack && blendBack;
}

JtRef<JtBase> MultiPassView::_virtualClone() const {
    return new MultiPassView(*this);
}

} // namespace Jt
