// A toolkit view: it shows the scene of a model context through a camera (its viewing
// platform) in one or more channels, each drawn into the render context bound to it. A redraw
// finds each channel's shapes with the view's strategy and draws them through the render
// context: the baseline state, the background, the camera's matrices, the lights and each
// shape of the render list with its world matrix and material.
#pragma once

#include "platform/jt/JtNotifyBase.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtRenderList.h"
#include "platform/jt/JtStrategy.h"
#include "platform/jt/JtViewingPlatform.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class JtPickPolicyFilter;
class JtRayPickQuery;

namespace Jt {
class ModelContext;
}

class JT_API JtView : public JtNotifyBase {
    JT_DECLARE_TYPE
public:
    using Matrix = JtSquareMatrix<float, 4>;

    ~JtView() override;

    // Null shows nothing.
    // Out of line, so that the header serves code that never sees the context's class.
    void bindModelContext(const JtRef<Jt::ModelContext>& context);
    Jt::ModelContext* modelContext() const { return modelContext_.get(); }
    // The context that draws the channel, and the pipe it is on; null takes the channel's
    // context away. False for a negative channel.
    bool bindRenderContext(int channel, const JtRef<JtRenderContext>& context, int pipe);
    // Null for a channel without one.
    JtRenderContext* renderContext(int channel) const;
    int renderContextPipe(int channel) const;
    // False for none.
    bool bindViewingPlatform(const JtRef<JtViewingPlatform>& camera);
    JtViewingPlatform* viewingPlatform() const { return camera_.get(); }
    // Null: the view finds no shapes and draws its background alone.
    void bindStrategy(const JtRef<JtStrategy>& strategy) { strategy_ = strategy; }
    JtStrategy* strategy() const { return strategy_.get(); }

    // The culling values that a configurator hands to its cull agent, 0 when off: the share of
    // the image below which a node is left out, and the world box diagonal.
    bool setScreenCoverageThreshold(float share);
    float screenCoverageThreshold() const { return coverageThreshold_; }
    bool setWCSBBoxSizeThreshold(double size);
    double wcsBBoxSizeThreshold() const { return boxSizeThreshold_; }

    // The channel's viewport: the whole of its render context. False without a context.
    bool setupChannelViewport(int channel);
    // The camera's matrices of the channel; false without a camera, or when it gives none.
    bool getViewMatrices(int channel, Matrix& view, Matrix& projection) const;
    // What the last redraw found in the channel; null before the channel was drawn.
    JtRenderList* getChannelRenderList(int channel) const;

    // Draws every channel into its render context and shows it. False, and nothing is shown
    // of that context, when nothing can be drawn: no camera or viewpoint, no channel with a
    // context, a context that cannot be made current or cannot draw, or a toolkit error.
    bool redraw();

    // The part of the background ramp a channel shows, as the corners of the ramp's square
    // (0 to 1) that its south-west, south-east, north-west and north-east corners show: a ramp
    // or picture spread over several channels. Each draw of the channel hands them to its
    // context. False for a negative channel.
    using BackgroundCorners = std::array<JtFixedVec<float, 2>, 4>;
    bool setBackgroundNormCoord(int channel, const BackgroundCorners& corners);

    // Picking. The filter answers for every node a pick walks into; null takes every node. The
    // view does not own it.
    void setPickPolicyFilter(JtPickPolicyFilter* filter) { pickFilter_ = filter; }
    JtPickPolicyFilter* pickPolicyFilter() const { return pickFilter_; }
    // What the query's ray meets in the scene graphs of the model context, nearest first, among
    // the nodes the view draws (those holding all of its strategy's bits) and the filter lets
    // through; none in a model context without scene graphs. False, with no hits, without a
    // model context or a strategy, or for a query without a valid ray.
    bool pick(JtRayPickQuery& query) const;
    // The same along the ray through a point of the channel, in pixels of its render context
    // from the top left, within half a pixel of it (as the context's height measures pixels).
    // False also without a camera or a context.
    bool pick(int channel, double pixelX, double pixelY, JtRayPickQuery& query) const;

protected:
    JtView() = default;
    JtView(const JtView& other);

    // Draws the channels of the context and shows them.
    virtual bool _renderSingleRC(JtRenderContext* context);
    // Sets the channel up, clears it and draws its render list.
    virtual bool _renderChannel(int channel, JtRenderContext& context);
    // One pass over the render list in its order.
    virtual bool _drawRenderList(JtRenderContext& context, const JtRenderList& list);
    // An entry with its lights, material and world matrix; a shape the context has no way to
    // draw is passed over.
    bool _drawEntry(JtRenderContext& context, const JtRenderList::Entry& entry);

private:
    struct Channel {
        JtRef<JtRenderContext> context;
        int pipe = -1;
        JtRef<JtRenderList> renderList;
        std::optional<BackgroundCorners> backgroundCorners;
    };
    // Hands the channel's background corners to its context when they are not there yet.
    void sendBackgroundCorners(const Channel& channel, JtRenderContext& context);
    // Each light in the coordinate system it is placed in; those placed in the model's frame
    // follow the model matrix of the shape drawn.
    bool sendLights(JtRenderContext& context, const JtLightSet* lights,
                    const JtSquareMatrix<double, 4>& model);
    void sendOutlined(JtRenderContext& context, bool outlined);
    static bool sendMaterial(JtRenderContext& context, const JtMaterial& material);

    JtRef<Jt::ModelContext> modelContext_;
    JtRef<JtViewingPlatform> camera_;
    JtRef<JtStrategy> strategy_;
    std::vector<Channel> channels_;
    float coverageThreshold_ = 0;
    double boxSizeThreshold_ = 0;
    // The light set sent last in this draw of a channel, the model matrix it was sent with and
    // how many lights it switched on.
    const JtLightSet* sentLights_ = nullptr;
    JtSquareMatrix<double, 4> sentModel_;
    int lightsOn_ = 0;
    bool lightsKnown_ = false;
    // The polygons of the channel are drawn as outlines now.
    bool outlined_ = false;
    // What a shape without a material of its own is drawn with.
    JtRef<JtMaterial> defaultMaterial_;
    JtPickPolicyFilter* pickFilter_ = nullptr;
};
