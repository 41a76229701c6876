// A view parameter tree spreads a toolkit view over its render contexts and channels.
#include "Fenstrel/viewparams/JtWinParamReport.h"
#include "Fenstrel/viewparams/JtWinViewChannels.h"
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtView.h"

namespace {

constexpr const char* configureFunction = "JtWinViewParam::configure";

// The channel's settings into the view and its camera; what was not set is left out.
void applyChannel(JtView& view, const JtWinViewChannel& channel) {
    const int number = static_cast<int>(channel.number);
    if (channel.corners)
        view.setBackgroundNormCoord(number, *channel.corners);
    JtViewingPlatform* camera = view.viewingPlatform();
    if (!camera)
        return;
    if (channel.values) {
        const std::array<float, 5>& v = *channel.values;
        camera->setChannelValues(number, v[0], v[1], v[2], v[3], v[4]);
    }
    camera->setChannelRotation(number, channel.rotation);
    camera->setChannelZRotation(number, channel.zRotation);
    if (channel.matrix)
        camera->setChannelMatrices(number, *channel.matrix, JtViewingPlatform::Matrix());
    if (channel.vectors)
        camera->setChannelVectors(number, channel.vectors->first, channel.vectors->second,
                                  channel.vectors->pair);
}

// The background of channel 0's context onto the contexts of the others. Channels without a
// context (a description that asked for none) have no background to give or take.
void spreadBackground(const JtView& view, int channels) {
    const JtRenderContext* first = view.renderContext(0);
    if (!first)
        return;
    const JtRenderContext::Color color = first->backgroundColor();
    const bool rampOn = first->getBackgroundRampEnable();
    JtRenderContext::RampColors colors{};
    JtRenderContext::RampCoords coords{};
    JtRenderContext::AttributeList attributes;
    first->getBackgroundRamp(colors, coords, attributes);
    for (int k = 1; k < channels; ++k) {
        JtRenderContext* other = view.renderContext(k);
        if (!other)
            continue;
        other->setBackgroundColor(color);
        other->setBackgroundRampEnable(rampOn);
        other->setBackgroundRamp(colors, coords, attributes);
    }
}

} // namespace

bool JtWinViewParam::configure(JtView* view, JtWinViewParam* tree) {
    if (!view) {
        JtWinParamReport::report(configureFunction, "pView != 0", JtWinParamReport::badArgument);
        return false;
    }
    if (!tree) {
        JtWinParamReport::report(configureFunction, "pWinViewParam != 0",
                                 JtWinParamReport::badArgument);
        return false;
    }
    if (!tree->createRenderContexts()) {
        JtWinParamReport::report(configureFunction, "Fail in creating render contexts",
                                 JtWinParamReport::failedCheck);
        return false;
    }
    const JtVecBase<JtWinViewChannel> channels = JtWinViewChannels::read(*tree);
    // Without a camera both counts are 0: nothing is resized, bound or spread.
    JtViewingPlatform* camera = view->viewingPlatform();
    const int wanted = camera ? static_cast<int>(channels.size()) : 0;
    const int had = camera ? camera->numChannels() : 0;
    const bool resized = wanted != had;
    if (resized) {
        camera->setNumChannels(wanted);
        view->bindViewingPlatform(JtRef<JtViewingPlatform>(camera));
        // The channels the camera no longer has are let go of: a view cannot draw them.
        for (int k = wanted; k < had; ++k)
            view->bindRenderContext(k, nullptr, -1);
    }
    for (const JtWinViewChannel& channel : channels) {
        const int number = static_cast<int>(channel.number);
        if (view->viewingPlatform() && (resized || view->renderContext(number) != channel.context))
            view->bindRenderContext(number, JtRef<JtRenderContext>(channel.context),
                                    static_cast<int>(channel.pipeNumber));
        applyChannel(*view, channel);
    }
    if (resized)
        spreadBackground(*view, wanted);
    return true;
}
