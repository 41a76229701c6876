/*
 * Draws a model context through a camera into the render contexts bound to its channels, and turns
 * window positions into pick rays. A redraw takes each distinct context once, draws the channels
 * that share it and then swaps its buffers. For a channel, the strategy first fills a render list,
 * whose entries are then sent with their lights, material, matrix and strips. The lights and
 * polygon mode last sent are remembered within a channel, so entries that repeat them cost no
 * further calls.
 */
#include "platform/jt/JtView.h"

#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtRayPickQuery.h"
#include "platform/jt/JtTexImage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>

const JtType* JtView::classType() {
    // Abstract: the kinds of views are made in code.
    static const JtType type(Jt::toolkitTypeId(212), "JtView", JtNotifyBase::classType(),
                             sizeof(JtView), nullptr);
    return &type;
}

// A null context is accepted: channels are then drawn with an empty render list, and picks fail.
void JtView::bindModelContext(const JtRef<Jt::ModelContext>& context) {
    modelContext_ = context;
}

JtView::~JtView() = default;

// The copy shares what the view shows and how; render lists are its own.
JtView::JtView(const JtView& other)
    : JtNotifyBase(other), modelContext_(other.modelContext_), camera_(other.camera_),
      strategy_(other.strategy_), coverageThreshold_(other.coverageThreshold_),
      boxSizeThreshold_(other.boxSizeThreshold_), pickFilter_(other.pickFilter_) {
    // The null render list is filled in when the copy first draws the channel.
    for (const Channel& channel : other.channels_)
        channels_.push_back({channel.context, channel.pipe, nullptr, channel.backgroundCorners});
}

bool JtView::bindRenderContext(int channel, const JtRef<JtRenderContext>& context, int pipe) {
    if (channel < 0)
        return false;
    // Growing leaves the channels in between without a context: binding channel 3 first creates 0
    // to 2 empty, and redraw skips them.
    if (static_cast<std::size_t>(channel) >= channels_.size())
        channels_.resize(static_cast<std::size_t>(channel) + 1);
    Channel& target = channels_[static_cast<std::size_t>(channel)];
    // A null context unbinds the channel; its background corners stay.
    target.context = context;
    target.pipe = pipe;
    return true;
}

JtRenderContext* JtView::renderContext(int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size()
               ? channels_[static_cast<std::size_t>(channel)].context.get()
               : nullptr;
}

// The answer is -1 both for a channel out of range and for one without a context, whatever pipe it
// was bound with.
int JtView::renderContextPipe(int channel) const {
    return renderContext(channel) ? channels_[static_cast<std::size_t>(channel)].pipe : -1;
}

// Null is refused and the camera bound before stays in use.
bool JtView::bindViewingPlatform(const JtRef<JtViewingPlatform>& camera) {
    if (!camera)
        return false;
    camera_ = camera;
    return true;
}

bool JtView::setScreenCoverageThreshold(float share) {
    // The test is negated so that NaN, which fails every comparison, is refused too.
    if (!(share >= 0 && share <= 1))
        return false;
    coverageThreshold_ = share;
    return true;
}

bool JtView::setWCSBBoxSizeThreshold(double size) {
    // The first test refuses negative sizes and NaN, the second infinity.
    if (!(size >= 0) || !std::isfinite(size))
        return false;
    boxSizeThreshold_ = size;
    return true;
}

bool JtView::setupChannelViewport(int channel) {
    JtRenderContext* context = renderContext(channel);
    if (!context)
        return false;
    return context->setViewport({0, 0, static_cast<std::int32_t>(context->width()),
                                 static_cast<std::int32_t>(context->height())});
}

// The view matrix may already be written when the projection fails, so neither may be used after
// false.
bool JtView::getViewMatrices(int channel, Matrix& view, Matrix& projection) const {
    return camera_ && camera_->viewMatrix(channel, view) &&
           camera_->projectionMatrix(channel, projection);
}

// Null until the channel is first drawn; afterwards the list holds what its latest traversal
// found.
JtRenderList* JtView::getChannelRenderList(int channel) const {
    return renderContext(channel) ? channels_[static_cast<std::size_t>(channel)].renderList.get()
                                  : nullptr;
}

bool JtView::redraw() {
    if (!camera_ || !camera_->viewpoint())
        return false;
    bool drawn = false;
    try {
        for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
            JtRenderContext* context = channels_[channel].context.get();
            // With contexts A, B, A on channels 0 to 2, channel 2 finds A at channel 0 and is
            // skipped, because _renderSingleRC has already drawn both channels of A.
            bool earlier = false;
            for (std::size_t before = 0; before < channel && !earlier; ++before)
                earlier = channels_[before].context.get() == context;
            if (!context || earlier)
                continue;
            // One failure ends the redraw, so contexts that come later are not drawn.
            if (!_renderSingleRC(context))
                return false;
            drawn = true;
        }
    } catch (const std::exception&) {
        // The toolkit's error state holds what failed.
        return false;
    }
    // False as well when no channel has a context.
    return drawn;
}

bool JtView::_renderSingleRC(JtRenderContext* context) {
    if (!context || !context->activateContext())
        return false;
    if (context->isBound())
        context->_configureCtx();
    // Channels are drawn in index order, and the swap is reached only if all of them succeed.
    for (std::size_t channel = 0; channel < channels_.size(); ++channel)
        if (channels_[channel].context.get() == context &&
            !_renderChannel(static_cast<int>(channel), *context))
            return false;
    return context->swapBuffers();
}

namespace {
// The box of the context's scene graphs in world coordinates.
JtBBox sceneBox(const Jt::ModelContext* context) {
    // Stays empty without a context or graphs.
    JtBBox box;
    if (context)
        for (int i = 0; i < context->numLogicalSceneGraphs(); ++i)
            box.extendBy(context->logicalSceneGraph(i)->bBox());
    return box;
}

// Whether a light of the set is placed in the frame of the model drawn.
bool placedInModel(const JtLightSet* lights) {
    for (int i = 0; lights && i < lights->numLights(); ++i)
        if (lights->light(i)->coordSystem() == JT_COORDSYS_MCS)
            return true;
    return false;
}
} // namespace

bool JtView::_renderChannel(int channel, JtRenderContext& context) {
    Channel& target = channels_[static_cast<std::size_t>(channel)];
    if (!target.renderList)
        target.renderList = makeJtRef<JtRenderList>();
    // The fit must come before getViewMatrices, as the projection depends on the clip distances.
    if (camera_->autoClip())
        camera_->fitClipDistances(sceneBox(modelContext_.get()));
    Matrix view;
    Matrix projection;
    if (!setupChannelViewport(channel) || !getViewMatrices(channel, view, projection) ||
        !context.setViewMatrix(view) || !context.setProjectionMatrix(projection))
        return false;
    // Without a strategy or model the list is emptied, or the entries of an earlier traversal
    // would be drawn again.
    if (strategy_ && modelContext_)
        strategy_->traverse(*modelContext_, *camera_, channel, *target.renderList);
    else
        target.renderList->clear();
    // Forces the first sendLights of the channel to run in full, since the matrices, and perhaps
    // the context, differ from those of the last channel.
    lightsKnown_ = false;
    outlined_ = false;
    sendBackgroundCorners(target, context);
    constexpr std::uint32_t frame = JT_BUFFER_COLOR | JT_BUFFER_DEPTH;
    // The chain stops at the first failure. The sendLights call with a null set switches lighting
    // off before the entries send their own.
    const bool drawn = context.clearBuffers(frame, context.backgroundColor()) &&
                       context.setLQZInitialGAPIState() && context.setDepthEnable(true) &&
                       context.setDepthMask(true) && sendLights(context, nullptr, {}) &&
                       _drawRenderList(context, *target.renderList);
    // What the channel draws after the scene is filled again, and untextured.
    sendOutlined(context, false);
    // This and the return to filled polygons also run after a failed draw, while the state is
    // restored only after a successful one.
    context.disableTexturing(0xFFFFFFFFu);
    return drawn && context.restoreLQZGAPIState();
}

// outlined_ changes only once the context accepts the mode, so after a refusal the next outlined
// shape asks again.
void JtView::sendOutlined(JtRenderContext& context, bool outlined) {
    constexpr JtPgonMode filled{1};
    constexpr JtPgonMode outlines{2};
    // A context without polygon modes draws the outlined shapes filled.
    if (outlined != outlined_ &&
        context.setPgonMode(outlined ? outlines : filled, outlined ? outlines : filled))
        outlined_ = outlined;
}

bool JtView::_drawRenderList(JtRenderContext& context, const JtRenderList& list) {
    for (int i = 0; i < list.numEntries(); ++i)
        if (!_drawEntry(context, list.entry(i)))
            return false;
    return true;
}

bool JtView::sendLights(JtRenderContext& context, const JtLightSet* lights,
                        const JtSquareMatrix<double, 4>& model) {
    // The model matrix counts only if a light is placed in model coordinates. Otherwise entries
    // with different world matrices share the lights already sent.
    if (lightsKnown_ && lights == sentLights_ && (model == sentModel_ || !placedInModel(lights)))
        return true;
    // Enabled lights fill the slots from 0 without gaps, so the count alone tells which to switch
    // off.
    for (int light = 0; light < lightsOn_; ++light)
        if (!context.setLightEnable(light, false))
            return false;
    lightsOn_ = 0;
    // Recorded before the lights are sent. A failure below ends the channel, and the next one
    // drops this record through lightsKnown_.
    sentLights_ = lights;
    sentModel_ = model;
    lightsKnown_ = true;
    // Lights beyond the context's limit are left out: of 10 lights with a limit of 8, the last two
    // are not sent.
    const int count = lights ? std::min(lights->numLights(), context.gapiInfo().maxLights) : 0;
    for (int i = 0; i < count; ++i) {
        const JtLight& light = *lights->light(i);
        const JtCoordSystem placement = light.coordSystem();
        // Only lights in model coordinates need the matrix; for the others it is null.
        const JtSquareMatrix<double, 4>* modelMatrix =
            placement == JT_COORDSYS_MCS ? &model : nullptr;
        bool defined = false;
        if (light.isA(JtInfiniteLight::classType())) {
            const auto& infinite = static_cast<const JtInfiniteLight&>(light);
            // The slot is lightsOn_, not i, so a light left out leaves no gap: if the second of
            // three is not defined, the others take slots 0 and 1.
            defined = context.defineDirectionalLight(
                lightsOn_, placement, modelMatrix, infinite.direction(), light.ambientColor(),
                light.diffuseColor(), light.specularColor(), light.brightness());
        } else if (light.isA(JtPointLight::classType())) {
            const auto& point = static_cast<const JtPointLight&>(light);
            const auto& at = point.position();
            const auto& fall = point.attenuation();
            // The fourth coordinate 1 makes the position a point rather than a direction.
            defined = context.definePositionalLight(
                lightsOn_, placement, modelMatrix, {at[0], at[1], at[2], 1}, point.direction(),
                light.ambientColor(), light.diffuseColor(), light.specularColor(),
                light.brightness(), point.spreadAngle(), fall[0], fall[1], fall[2],
                point.spotExponent());
        }
        // A light of another kind, or one the context refuses, is passed over without failing the
        // draw.
        if (!defined)
            continue;
        if (!context.setLightEnable(lightsOn_, true))
            return false;
        ++lightsOn_;
    }
    // Lighting goes off for a null or empty set, and also when none of its lights could be
    // defined.
    return context.setLightingEnable(lightsOn_ > 0);
}

bool JtView::sendMaterial(JtRenderContext& context, const JtMaterial& material) {
    // Components 1 to 5 on front and back faces.
    const JtMtlMode bothFaces{3};
    // setMaterial takes four values, so the shininess travels as the first with zeros behind it.
    const float shininess = material.shininess();
    return context.setMaterial(JtMtlComponent{1}, bothFaces, material.ambientColor()) &&
           context.setMaterial(JtMtlComponent{2}, bothFaces, material.diffuseColor()) &&
           context.setMaterial(JtMtlComponent{3}, bothFaces, material.specularColor()) &&
           context.setMaterial(JtMtlComponent{4}, bothFaces, material.emissionColor()) &&
           context.setMaterial(JtMtlComponent{5}, bothFaces, {shininess, 0, 0, 0});
}

bool JtView::_drawEntry(JtRenderContext& context, const JtRenderList::Entry& entry) {
    // Primitive sets are drawn through strips made once and kept with the set.
    JtRef<JtTopoMesh> strips;
    // The reference in strips holds the mesh until the draw is done. A shape of any other kind
    // counts as drawn, so it does not stop the rest of the list.
    if (entry.shape->isA(JtTriStripSet::classType()))
        strips = &static_cast<const JtTriStripSet&>(*entry.shape).mesh();
    else if (entry.shape->isA(JtAggPrimSet::classType()))
        strips = static_cast<const JtAggPrimSet&>(*entry.shape).tessellation();
    else
        return true;
    const JtTopoMesh& mesh = *strips;
    // Made at the first entry without a material and kept for later ones.
    if (!entry.material && !defaultMaterial_)
        defaultMaterial_ = makeJtRef<JtMaterial>();
    const JtMaterial& material = entry.material ? *entry.material : *defaultMaterial_;
    sendOutlined(context, entry.outlined);
    // The lights get the world matrix as an argument and so do not wait for multMatrix. The
    // restore comes right before multMatrix, so that an entry's matrix is not multiplied onto that
    // of the entry before.
    if (!sendLights(context, entry.lights.get(), entry.world) || !sendMaterial(context, material) ||
        !context.restoreLQZGAPIState() || !context.multMatrix(entry.world))
        return false;
    // A shape's texture image is laid on it through the first unit; the others are untextured.
    if (const int texture = entry.shape->findAttribute(JtTexImage::classType()); texture >= 0)
        context.applyTexImage(0, static_cast<JtTexImage&>(*entry.shape->attribute(texture)));
    else
        context.disableTexturing(0);
    // Must precede render, which receives the mesh as const and draws from its index lists.
    mesh._ensureIndexStartPtrs();
    // Binding point 3 holds the vertex colours, which a material may override.
    JtBitField<2> fields = context.immediateAttribMask();
    // Clears the bit in this draw's own copy of the mask, so the next entry starts with the
    // context's full mask again.
    if (material.overrideVertexColors())
        fields.clear(3);
    constexpr std::uint8_t triangleStrips = 5;
    constexpr std::uint8_t lineStrips = 3;
    constexpr std::uint32_t allGroups = 0xFFFFFFFFu;
    return context.render(mesh.stripsMakeTriangles() ? triangleStrips : lineStrips, 0, &mesh,
                          fields, allGroups);
}

// Only stores the corners; they reach the context when the channel is next drawn. The channel need
// not have a context yet.
bool JtView::setBackgroundNormCoord(int channel, const BackgroundCorners& corners) {
    if (channel < 0)
        return false;
    if (static_cast<std::size_t>(channel) >= channels_.size())
        channels_.resize(static_cast<std::size_t>(channel) + 1);
    channels_[static_cast<std::size_t>(channel)].backgroundCorners = corners;
    return true;
}

void JtView::sendBackgroundCorners(const Channel& channel, JtRenderContext& context) {
    if (!channel.backgroundCorners)
        return;
    // The ramp takes its corners north-east, north-west, south-east, south-west.
    const BackgroundCorners& corners = *channel.backgroundCorners;
    // The view's corners run in the opposite order, south-west first, so corners[3] leads and
    // corners[0] comes last.
    const JtRenderContext::RampCoords wanted{corners[3], corners[2], corners[1], corners[0]};
    JtRenderContext::RampColors colors;
    JtRenderContext::RampCoords coords;
    JtRenderContext::AttributeList attributes;
    // Reads the ramp back so that its colours and attributes can be passed on unchanged with the
    // new corners.
    context.getBackgroundRamp(colors, coords, attributes);
    // Setting the ramp again makes a context build its background anew.
    if (coords != wanted)
        context.setBackgroundRamp(colors, wanted, attributes);
}

bool JtView::pick(JtRayPickQuery& query) const {
    if (!modelContext_ || !strategy_) {
        // The query still runs, over no nodes, before the failure is reported.
        query.pick(std::span<JtNode* const>());
        return false;
    }
    // The nodes the strategy draws, by its own rule.
    query.setTravMask(strategy_->travMask(), JtRayPickQuery::MaskMatch::allBits);
    // This filter and the mask above replace whatever the caller had set on the query.
    query.setPickPolicyFilter(pickFilter_);
    std::vector<JtNode*> roots;
    for (int i = 0; i < modelContext_->numLogicalSceneGraphs(); ++i)
        roots.push_back(modelContext_->logicalSceneGraph(i));
    // A scene without graphs has nothing to hit; only a query without a ray fails there.
    return query.pick(roots) || (roots.empty() && query.ray().isValid());
}

// Window y grows downwards and the camera's upwards, hence the subtraction from 1. In an 800 by
// 600 context, pixel (200, 150) becomes 0.25 across and 0.75 up, with a pixel size of 2 / 600. The
// checks for zero width and height must stay ahead of these divisions.
bool JtView::pick(int channel, double pixelX, double pixelY, JtRayPickQuery& query) const {
    const JtRenderContext* context = renderContext(channel);
    JtPickRay ray;
    // The camera measures the window along the image's height, where 2 / height is one pixel.
    if (!context || context->width() == 0 || context->height() == 0 || !camera_ ||
        !camera_->pickRay(channel, pixelX / context->width(), 1 - pixelY / context->height(),
                          2.0 / context->height(), ray)) {
        query.pick(std::span<JtNode* const>());
        return false;
    }
    // The ray and tolerance must be set before the other pick runs the query; they replace the
    // caller's own.
    query.setRay(ray.origin(), ray.direction());
    query.setTolerance(ray.toleranceRadius(), ray.toleranceSpread());
    return pick(query);
}
