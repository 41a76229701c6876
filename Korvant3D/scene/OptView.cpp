/*
 * Runs one 3D view of a shown object: which nodes hang below its root, which camera and light are
 * bound, and when a frame is drawn. The shown object's graphics and content hang below root_ as
 * well as below their owner, and the view's mask bit on a node decides whether this view draws it.
 * Changes of object, options or size alter nodes and request a redraw, which renderIfNeeded
 * carries out later. Whether grid, axes and obstacles show is kept in the traversal masks of their
 * groups. A view built without a scene has no root_, which is why many methods test for it.
 */
#include "Korvant3D/scene/OptView.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_NetworkViewOptions.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/scene/CameraAttachment.h"
#include "Korvant3D/scene/CaptionDisplay.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvModelContext.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvSankeyFlows.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/ObstacleWalls.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PointClouds.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "platform/jt/JtBasicViewConfigurator.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtOrthographicPinholeCamera.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtRayPickQuery.h"
#include "platform/jt/JtStdException.h"
#include "platform/jt/JtViewpoint.h"
#include "platform/jt/VisMetaDataNode.h"
#include "platform/ui/SystemColours.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowMessage.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Larger reads use the scratch rows kept for the process.
constexpr std::size_t largestReadOfTheCall = 0xC00000;

// Rounds a row up to a multiple of four bytes: 5 pixels of 3 bytes are 15 bytes and take 16.
std::size_t paddedRowBytes(int pixels, int bytesPerPixel) {
    return (static_cast<std::size_t>(pixels) * static_cast<std::size_t>(bytesPerPixel) + 3) &
           ~std::size_t{3};
}

// A colour of 0x00BBGGRR as the toolkit's four floats.
JtMaterial::Color colourOf(std::uint32_t rgb, float transparency) {
    // The lowest byte is red, so 0x007FFF is a full red with half green, an orange. Transparency 0
    // gives an alpha of 1.
    return {static_cast<float>(rgb & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, 1.0f - transparency};
}

// A colour channel made lighter towards white (positive) or darker (negative).
float withLightness(float channel, std::int8_t lightness) {
    // The two directions have different divisors because a signed byte runs from -128 to 127: 127
    // gives white, -128 gives black and 0 leaves the channel as it is. A channel of 0.5 at -64
    // becomes 0.25.
    if (lightness >= 0)
        return channel + (1.0f - channel) * static_cast<float>(lightness) / 127.0f;
    return channel * static_cast<float>(lightness + 128) / 128.0f;
}

// The ghost of the object to place, shared by all views.
const JtRef<JtMaterial>& ghostMaterial() {
    static const JtRef<JtMaterial> material = [] {
        auto ghost = makeJtRef<JtMaterial>();
        ghost->setShininess(1.2f);
        ghost->setAmbientColor(colourOf(0x1A1A1A, 0));
        ghost->setDiffuseColor(colourOf(0x007FFF, 0.5f));
        ghost->setEmissionColor(colourOf(0, 1.0f));
        ghost->setSpecularColor(colourOf(0x666666, 0));
        ghost->setOverrideVertexColors(true);
        return ghost;
    }();
    return material;
}

bool showsContent(const GraphObject& object) {
    // A missing setting, or one of another attribute class, counts as off. The class must match
    // exactly before the cast.
    const Attribute* setting = object.attribute(GraphObject::showContentAttribute);
    return setting && setting->getMetaClass() == &Attribute_Bool::myClass &&
           static_cast<const Attribute_Bool*>(setting)->value();
}

void setViewBit(JtNode& node, std::uint32_t bit, bool on) {
    // Changes this one bit and keeps the others, since the node may hang in several views that
    // share its mask.
    node.setTravMask(on ? node.travMask() | bit : node.travMask() & ~bit);
}

struct NavigationKeys {
    std::uint32_t flags;
    OptView::NavigationCursor perspective;
    OptView::NavigationCursor planning;
};

constexpr std::uint32_t left = WindowMessage::leftButtonFlag;
constexpr std::uint32_t middle = WindowMessage::middleButtonFlag;
constexpr std::uint32_t right = WindowMessage::rightButtonFlag;
constexpr std::uint32_t shift = WindowMessage::shiftFlag;
constexpr std::uint32_t control = WindowMessage::controlFlag;

// Held buttons and keys with the cursor for either projection. The planning view pans and zooms
// but has no orbit, as it looks straight down.
constexpr NavigationKeys navigationKeys[] = {
    {right, OptView::panCursor, OptView::panCursor},
    {middle | right, OptView::panCursor, OptView::panCursor},
    {right | shift, OptView::zoomCursor, OptView::zoomCursor},
    {middle | right | shift, OptView::zoomCursor, OptView::zoomCursor},
    {middle | right | control, OptView::zoomCursor, OptView::noNavigation},
    {right | control, OptView::orbitCursor, OptView::noNavigation},
    {middle, OptView::orbitCursor, OptView::noNavigation},
    {middle | control, OptView::orbitCursor, OptView::noNavigation},
    {middle | shift, OptView::orbitCursor, OptView::noNavigation},
    {left | right, OptView::orbitCursor, OptView::noNavigation},
    {left | right | control, OptView::orbitCursor, OptView::noNavigation},
    {left | right | shift, OptView::orbitCursor, OptView::noNavigation},
};

// Climbs from the object through its parents. A null owner or object gives false.
bool isOwnerOrSelf(const GraphObject* owner, const GraphObject* object) {
    for (; object; object = object->parent())
        if (object == owner)
            return true;
    return false;
}

// A view that no longer shows a frame of the model tells the core: the charts of a frame that
// no 2D window shows are drawn again.
void tellCoreFrameLeft(const GraphObject* shown) {
    // A shown object without a core counterpart, or one that is not a frame, has nothing to
    // report.
    if (shown && shown->coreObject() && shown->isKindOf(Network3D::myClass))
        VantrixAPI::OnClose3DNetwork(shown->coreObject());
}

} // namespace

const JtType* OptView::classType() {
    static const JtType type(JtTypeId::fromGuid(0x5C0B7E21, 0x93D4, 0x4A6F,
                                                {0x8E, 0x12, 0x47, 0xB9, 0x0C, 0x6A, 0xD3, 0x58}),
                             "OptView", JtAsyncView::classType(), sizeof(OptView), nullptr);
    return &type;
}

// Creates no scene nodes, cameras or lights. Methods that test root_ or one of the groups leave
// such a view alone.
OptView::OptView(std::uint32_t maskBit, GraphObject* object) : maskBit_(maskBit), object_(object) {}

OptView::OptView(std::uint32_t maskBit, GraphObject* shown,
                 const JtRef<JtRenderContext>& renderContext)
    : maskBit_(maskBit), object_(shown), perspectiveCamera_(new JtPerspectivePinholeCamera),
      planningCamera_(new JtOrthographicPinholeCamera), sunLight_(new JtInfiniteLight),
      planningLight_(new JtInfiniteLight), lights_(new JtLightSet), gridGroup_(new JtGroup),
      axesGroup_(new JtGroup), obstacleGroup_(new JtGroup), clipboardGroup_(new JtGroup),
      flows_(new KvSankeyFlows(this)), root_(new VisMetaDataNode), pickQuery_(new JtRayPickQuery),
      configurator_(new Jt::BasicViewConfigurator), showExternalGraphics_(false),
      previousShowExternalGraphics_(false), redrawRequested_(true), fullRedrawRequested_(true) {
    // The model context must be bound before the view is built, because sceneRoot looks for the
    // scene in it.
    if (GraphObject* top = shown ? shown->root() : nullptr;
        top && top->isKindOf(RootObject::myClass))
        bindModelContext(static_cast<RootObject*>(top)->modelContext());
    // From here on the members are complete; the build step relies on the cameras, lights and
    // groups created above.
    buildIntoScene(renderContext);
}

void OptView::buildIntoScene(const JtRef<JtRenderContext>& renderContext) {
    bindViewingPlatform(perspectiveCamera_);
    configurator_->configure(*this);
    // Without a render context the view is still built into the scene, but it has neither a
    // background nor a size yet.
    if (renderContext) {
        renderContext->setBackgroundRampEnable(true);
        bindRenderContext(0, renderContext, -1);
    }
    setPickPolicyFilter(&pickFilter_);
    setAntialiasing(4, 0);
    // A strategy without bits would find the nodes of every view.
    if (maskBit_ != 0)
        strategy()->setTravMask(maskBit_);
    else
        bindStrategy(nullptr);
    setStereoViewing(false);

    // The root draws by the view's bit alone, so a view whose bits ran out shows nothing.
    root_->setTravMask(maskBit_);
    // setWireframe later looks for this draw style among the root's attributes; without it
    // wireframe has no effect.
    root_->appendAttribute(makeJtRef<JtDrawStyle>());
    root_->appendAttribute(lights_);
    setUpLights();
    if (JtGroup* scene = sceneRoot())
        scene->appendChild(JtRef<JtNode>(root_.get()));

    // The camera's up vector stays the world's while the camera turns.
    auto viewpoint = makeJtRef<JtViewpoint>();
    viewpoint->setLookFrom(
        {static_cast<float>(eye_.x), static_cast<float>(eye_.y), static_cast<float>(eye_.z)});
    viewpoint->setUpVec({0, 1, 0});
    viewpoint->setUpVecLock(true);
    perspectiveCamera_->setViewpoint(viewpoint);
    applyCamera();
    if (renderContext)
        resize(static_cast<int>(renderContext->width()), static_cast<int>(renderContext->height()));
    setShadowMapResolution(2048);
    setShadowSoftness(16);
    setShadowInternalTextures(false);
    setShadowsEnable(true);

    // Mask 0 hides a group. These three start hidden and are switched on by the display options or
    // their own setters.
    axesGroup_->setTravMask(0);
    obstacleGroup_->setTravMask(0);
    gridGroup_->setTravMask(0);
    clipboardGroup_->appendAttribute(ghostMaterial());
    for (JtGroup* group : {axesGroup_.get(), obstacleGroup_.get(), gridGroup_.get(),
                           clipboardGroup_.get(), static_cast<JtGroup*>(flows_.get())})
        root_->appendChild(JtRef<JtNode>(group));

    // Order matters here: the grid ranges are taken from the extents, and the geometry is built
    // from both. updateSceneExtents skips the ranges when the box has not changed, so they are set
    // once explicitly.
    updateSceneExtents();
    updateGridRanges();
    rebuildAuxiliaryGeometry();
    updateBackgroundRamp();
    rebuildViewContent(true);
    setPlacementObject(currentSpec ? currentSpec->currentToolboxObject : nullptr);
    // Comes after the content is in place, since a change of options may rebuild parts of it or
    // switch the projection.
    applyShownObjectOptions();
    fitBox(cameraSceneBox());
    // Done last, so that other views learn of this one when it is complete.
    linkRelatedViews(object_);
}

void OptView::setPlacementObject(GraphObject* object) {
    if (object == clipboardObject_ || !clipboardGroup_)
        return;
    // Remembered even when no ghost can be shown, for a connector or an object without a node, so
    // that a second call with the same object does nothing.
    clipboardObject_ = object;
    clipboardGroup_->removeAllChildren();
    if (KvObject* node = object ? object->sceneNode() : nullptr;
        node && !object->isKindOf(Connector3D::myClass))
        clipboardGroup_->appendChild(JtRef<JtNode>(node));
    OptViewList::requestRedraw();
}

// The nearest setting on the way up wins. A stored colour of 0xFFFFFFFF means none was chosen, and
// the search goes on with the parent; a fixed colour is used when nobody chose one.
BackgroundColor OptView::effectiveBackgroundColor(const GraphObject* object) {
    for (; object; object = object->parent()) {
        if (object->getMetaClass() != &Network3D::myClass &&
            !object->isKindOf(NwObjFolder3D::myClass))
            continue;
        const Attribute* setting = object->attribute(NwObjFolder3D::backgroundColorAttribute);
        if (setting && setting->getMetaClass() == &Attr<BackgroundColor>::myClass)
            if (const BackgroundColor& own =
                    static_cast<const Attr<BackgroundColor>*>(setting)->value();
                own.color != 0xFFFFFFFFu)
                return own;
    }
    return BackgroundColor{0xEAE8E6, 58596};
}

void OptView::updateBackgroundRamp() {
    JtRenderContext* context = renderContext(0);
    if (!context)
        return;
    const BackgroundColor background = effectiveBackgroundColor(object_);
    // A high-contrast theme of the shell replaces the colour.
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    const JtMaterial::Color colour =
        colourOf(shell ? shell->GetThemedColor(background.color, true, 0) : background.color, 0);
    JtRenderContext::RampColors colours;
    JtRenderContext::RampCoords coords;
    JtRenderContext::AttributeList attributes;
    // Read first so that the ramp's coordinates and attributes are handed back unchanged; the
    // colours are replaced below.
    context->getBackgroundRamp(colours, coords, attributes);
    for (int i = 0; i < 4; ++i) {
        // Byte i of the mask holds the signed lightness of ramp colour i. For 58596, or 0xE4E4,
        // bytes 0 and 1 are -28, which scales those two colours by 100/128, while colours 2 and 3
        // keep the plain colour.
        const auto lightness = static_cast<std::int8_t>(
            static_cast<std::uint32_t>(background.brightnessMask) >> (8 * i) & 0xFF);
        for (int channel = 0; channel < 3; ++channel)
            colours[i][channel] = withLightness(colour[channel], lightness);
        colours[i][3] = 1.0f;
    }
    context->setBackgroundRamp(colours, coords, attributes);
    requestRedraw();
}

JtGroup* OptView::sceneRoot() const {
    // Takes the first logical scene graph that is a group. Null without a model context, in which
    // case the root is not hung anywhere.
    const Jt::ModelContext* context = modelContext();
    for (int i = 0; context && i < context->numLogicalSceneGraphs(); ++i)
        if (JtNode* graph = context->logicalSceneGraph(i); graph->isA(JtGroup::classType()))
            return static_cast<JtGroup*>(graph);
    return nullptr;
}

void OptView::setUpLights() {
    // The sun alone is added, because a view starts in perspective. The planning light is prepared
    // here and exchanged for the sun by setProjection.
    lights_->addLight(sunLight_);
    sunLight_->setCoordSystem(JT_COORDSYS_MCS);
    sunLight_->setDirection({0.4f, -0.2f, 0.7f});
    planningLight_->setCoordSystem(JT_COORDSYS_MCS);
    planningLight_->setDiffuseColor(colourOf(0x737373, 0));
    planningLight_->setSpecularColor({0, 0, 0, 1});
    planningLight_->setDirection({0, 0, 1});
}

OptView::~OptView() {
    // A view that was never placed in the scene showed nothing to the core.
    if (root_)
        tellCoreFrameLeft(object_);
    // The ties to the camera's object, the other views and the point clouds are cut while the
    // view's own nodes still exist.
    cameraAttachment_.reset();
    releaseOverlayFont();
    linkRelatedViews(nullptr);
    PointClouds::moveViewToFrameCloud(*this, nullptr);
    if (root_) {
        // The content goes first, so that its mask bits are set back before the object is left and
        // the root is taken out of the scene.
        removeViewContent(true);
        leaveObject();
        for (int i = root_->numParents() - 1; i >= 0; --i)
            root_->parent(i)->removeChild(root_.get());
    }
    OptViewList::remove(this);
}

// Brings the object's graphic groups and its direct children in line with this view. An object
// without a scene node has nothing to adjust.
void OptView::applyObjectInView(GraphObject* object) {
    KvObject* node = object ? object->sceneNode() : nullptr;
    if (!node)
        return;
    applyGraphicGroupsInView(*node, *this);
    for (GraphObject* child = object->firstChild(); child; child = child->nextSibling())
        if (KvObject* childNode = child->sceneNode())
            updateObjectVisibilityInView(*childNode, *this);
}

void OptView::leaveObject() {
    // The bit goes to the next view: the object's graphics and children take it as in a view
    // opened elsewhere.
    applyObjectInView(std::exchange(object_, nullptr));
}

void OptView::setShowExternalGraphics(bool on) {
    // The earlier value is stored even when nothing changes, so after two equal calls both members
    // are the same.
    previousShowExternalGraphics_ = showExternalGraphics_;
    if (on == showExternalGraphics_)
        return;
    showExternalGraphics_ = on;
    if (!root_ || !object_ || !object_->sceneNode())
        return;
    // The content does not depend on this setting, so the rebuild leaves it hanging and exchanges
    // the graphics alone.
    applyGraphicGroupsInView(*object_->sceneNode(), *this);
    rebuildViewContent(false);
}

void OptView::removeViewContent(bool full) {
    // Runs backwards because removing a child shifts those behind it. The view's own groups, such
    // as the grid and the axes, are of other types and stay.
    for (int i = root_->numChildren() - 1; i >= 0; --i) {
        JtNode* child = root_->child(i);
        const bool content = child->isA(KvContent::classType());
        if (child->isA(KvGraphic::classType()) || child->isA(KvStateGroup::classType()) ||
            (full && content)) {
            // A content leaves this view as its object shows it anywhere else.
            if (content) {
                const KvObject* owner = findOwningKvObject(*child);
                const GraphObject* object = owner ? owner->getGraphObject() : nullptr;
                setViewBit(*child, maskBit_, object && showsContent(*object));
            }
            root_->removeChild(i);
        }
    }
}

// Takes the old nodes away, adjusts the masks and hangs the object's nodes in again. With full
// unset, the content is neither removed nor added, which is cheaper when only graphics change.
void OptView::rebuildViewContent(bool full) {
    if (!root_)
        return;
    removeViewContent(full);
    applyObjectInView(object_);
    if (KvObject* node = object_ ? object_->sceneNode() : nullptr) {
        for (int i = 0; i < node->numChildren(); ++i) {
            JtNode* child = node->child(i);
            bool add = child->isA(KvStateGroup::classType());
            // The type must match exactly; a derived graphic group other than a state group is not
            // taken.
            if (!add && child->type() == KvGraphic::classType()) {
                const auto* group = static_cast<const KvGraphic*>(child);
                add = group->hasGraphicFlag(KvGraphic::visible) &&
                      (group->hasGraphicFlag(KvGraphic::internal) || showExternalGraphics_);
            } else if (full && child->isA(KvContent::classType())) {
                // A content may be hidden for an object seen from outside but must show in the
                // view opened on it, so the bit is set whatever the object's own setting says.
                // removeViewContent puts it back.
                setViewBit(*child, maskBit_, true);
                add = true;
            }
            if (add)
                root_->appendChild(JtRef<JtNode>(child));
        }
    }
    requestFullRedraw();
}

void OptView::showObject(GraphObject* shown) {
    if (shown != object_) {
        // These steps need the old object, so they come before object_ is changed.
        if (root_) {
            tellCoreFrameLeft(object_);
            removeViewContent(true);
            leaveObject();
        }
        object_ = shown;
        // Lets updateFrameCaption write the window title once more, for the new object.
        captionSet_ = false;
        updateBackgroundRamp();
        updateSceneExtents();
        // Tested after the extents, because updateSceneExtents hides the obstacles when the new
        // object is not a frame.
        if (obstaclesShown())
            rebuildAuxiliaryGeometry();
        rebuildViewContent(true);
        linkRelatedViews(object_);
    }
    applyShownObjectOptions();
    // The new object may lie in a frame with a cloud or in none.
    showPointCloud(showPointClouds_);
}

void OptView::applyShownObjectOptions() {
    if (!object_)
        return;
    // A frame brings its own stored options. For anything else just the external graphics are
    // decided: hidden for a folder, shown for other objects.
    if (object_->isKindOf(Network3D::myClass)) {
        applyDisplayOptions(static_cast<Network3D*>(object_)->viewOptions().word);
        return;
    }
    setShowExternalGraphics(!object_->isKindOf(NwObjFolder3D::myClass));
}

void OptView::linkRelatedViews(GraphObject* shown) {
    const std::vector<OptView*>& views = OptViewList::views();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (*view == this)
            continue;
        // Taken out first and added again if still related, so this view stands in another's list
        // at most once. Passing null just removes it.
        std::erase((*view)->relatedViews_, this);
        const GraphObject* other = (*view)->object();
        // Views are related when one shows an object inside what the other shows, or the same
        // object. A frame and a station in it are related; two stations side by side are not.
        if (shown && other && (isOwnerOrSelf(other, shown) || isOwnerOrSelf(shown, other)))
            (*view)->relatedViews_.push_back(this);
    }
}

bool OptView::gridVisible() const {
    return gridGroup_ && gridGroup_->travMask() != 0;
}

// Compares each option with the view's present state and acts on differences, so applying the same
// word twice does no work beyond the captions.
void OptView::applyDisplayOptions(std::uint32_t word) {
    const NetworkViewOptions options{word};
    // The planning view draws no shadows.
    if (const bool shadows = options.has(NetworkViewOptions::shadowsVisible);
        sunLight_ && shadows != sunLight_->isShadowCaster() && projection_ == perspective) {
        sunLight_->setShadowCaster(shadows);
        // The grid leaves out its lines while shadows are on, so the geometry has to be rebuilt
        // and not just redrawn.
        rebuildAuxiliaryGeometry();
    }
    if (gridGroup_ && options.has(NetworkViewOptions::gridVisible) != gridVisible()) {
        gridGroup_->setTravMask(options.has(NetworkViewOptions::gridVisible) ? JtNode::allViews
                                                                             : 0);
        requestRedraw();
    }
    if (options.has(NetworkViewOptions::pointCloudVisible) != showPointClouds_)
        showPointCloud(options.has(NetworkViewOptions::pointCloudVisible));
    if (options.has(NetworkViewOptions::externalGraphicsVisible) != showExternalGraphics_) {
        setShowExternalGraphics(options.has(NetworkViewOptions::externalGraphicsVisible));
        requestRedraw();
    }
    const Projection wanted =
        options.has(NetworkViewOptions::planningView) ? planning : perspective;
    // When this leaves the planning view, the shadow step above was skipped, and setProjection
    // takes the shadows from the frame's options instead.
    if (wanted != projection_) {
        setProjection(wanted);
        // The obstacles lie flat in the planning view.
        rebuildAuxiliaryGeometry();
    }
    // Kept for folders and frames alike, but handed to the captions only when the shown object has
    // a core counterpart.
    showNames_ = options.has(NetworkViewOptions::namesVisible);
    showLabels_ = options.has(NetworkViewOptions::labelsVisible);
    if (object_ && object_->coreObject())
        applyCaptionOptions(object_, showNames_, showLabels_);
}

void OptView::setCaptionsShown(bool names, bool labels) {
    showNames_ = names;
    showLabels_ = labels;
    if (object_ && object_->coreObject())
        applyCaptionOptions(object_, showNames_, showLabels_);
    requestRedraw();
}

void OptView::setProjection(Projection projection) {
    if (projection == projection_ || !perspectiveCamera_)
        return;
    // Set before anything else, as the camera methods called below may run for the new projection.
    projection_ = projection;
    JtViewingPlatform* camera = projection == planning
                                    ? static_cast<JtViewingPlatform*>(planningCamera_.get())
                                    : perspectiveCamera_.get();
    if (camera != viewingPlatform()) {
        // Fetched before binding, since viewingPlatform() names the new camera afterwards. Sharing
        // the viewpoint keeps the place and direction across the switch.
        const JtRef<JtViewpoint> viewpoint(viewingPlatform()->viewpoint());
        bindViewingPlatform(camera);
        camera->setViewpoint(viewpoint);
    }
    // The light set's first light is the one of the projection.
    lights_->removeLight(projection == planning ? sunLight_.get() : planningLight_.get());
    lights_->addLight(projection == planning ? planningLight_ : sunLight_);
    if (projection == perspective) {
        applyCamera();
        // The planning view had switched the shadows off. They return only if the frame's options
        // ask for them.
        if (object_ && object_->isKindOf(Network3D::myClass) &&
            static_cast<Network3D*>(object_)->viewOptions().has(NetworkViewOptions::shadowsVisible))
            sunLight_->setShadowCaster(true);
        return;
    }
    // A top view draws neither outlines nor shadows.
    setWireframe(false);
    sunLight_->setShadowCaster(false);
    // A distance of 0 means the planning view was never framed, so it is fitted to the scene once.
    // Later switches return to the remembered centre and distance, unless an attachment leads the
    // camera.
    if (planningDistance_ == 0)
        fitBox(cameraSceneBox());
    else if (!cameraAttachment_)
        setPlanningViewpoint(planningCentre_, planningDistance_);
}

JtDrawStyle* OptView::rootDrawStyle() const {
    for (int i = 0; root_ && i < root_->numAttributes(); ++i)
        if (JtAttribute* attribute = root_->attribute(i); attribute->isA(JtDrawStyle::classType()))
            return static_cast<JtDrawStyle*>(attribute);
    return nullptr;
}

void OptView::setWireframe(bool on) {
    // Does nothing but request a redraw when the root has no draw style.
    if (JtDrawStyle* style = rootDrawStyle())
        style->setOutlinedPolygons(on);
    requestRedraw();
}

bool OptView::isWireframe() const {
    const JtDrawStyle* style = rootDrawStyle();
    return style && style->hasFlag(JtDrawStyle::s_uOutlinedPolygonsFlag);
}

OptView::NavigationCursor OptView::navigationCursorFor(std::uint32_t mouseFlags) const {
    // Other flag bits are dropped, and the rest must match an entry exactly. Middle with shift
    // orbits in perspective and gives no navigation in the planning view; shift alone matches no
    // entry.
    const std::uint32_t held = mouseFlags & (left | middle | right | shift | control);
    for (const NavigationKeys& keys : navigationKeys)
        if (keys.flags == held)
            return projection_ == perspective ? keys.perspective : keys.planning;
    return noNavigation;
}

void OptView::resize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    // Stored even when the size is empty. When a view shrinks to nothing and returns to its former
    // size, that counts as a change and the camera is set again.
    width_ = width;
    height_ = height;
    if (width < 1 || height < 1)
        return;
    if (JtRenderContext* context = renderContext(0))
        context->setSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    if (projection_ == perspective)
        applyCamera();
    else if (!cameraAttachment_)
        setPlanningViewpoint(planningCentre_, planningDistance_);
    // The visible scale has changed with the size, so values that depend on pixels are renewed
    // before the next draw.
    markPixelSizesStale();
    applyScreenCoverageThreshold();
    requestRedraw();
}

void OptView::applyScreenCoverageThreshold() {
    // A view smaller than the threshold leaves out all that is smaller than itself; the
    // toolkit takes no share above the whole image.
    const double pixels =
        static_cast<std::uint32_t>(VantrixAPI3D::getModelSettings3D().screenCoverageThreshold);
    const double area = static_cast<double>(std::max(width_, 0)) * std::max(height_, 0);
    setScreenCoverageThreshold(area > 0 ? static_cast<float>(std::min(1.0, pixels / area)) : 1.0f);
}

void OptView::updateFrameCaption() {
    // Without a window or an object the flag stays unset, and a later call can still write the
    // title.
    if (captionSet_ || !frameWindow_ || !object_)
        return;
    captionSet_ = true;
    VantrixAPI::Vantrix()->SetWindowTitle(frameWindow_, u"", object_->getPath(), false);
}

// Returns true when a frame was drawn. If culling or drawing fails, redrawRequested_ stays set and
// the next call tries again.
bool OptView::renderIfNeeded() {
    if (!root_ || !OptViewList::renderingEnabled() || !frameVisible_)
        return false;
    const auto start = std::chrono::steady_clock::now();
    // While the model runs, or the core asks for it, what the shown objects' states show
    // changes; views on a part of the same scene draw it too.
    if (object_ &&
        (VantrixAPI::IsAnyAnimation() || VantrixAPI::Vantrix()->isExplicit3DViewsUpdateNeeded()) &&
        object_->refreshStateDisplays()) {
        // refreshStateDisplays reported a change. Related views show the same nodes, so they are
        // asked to draw as well.
        requestRedraw();
        for (OptView* related : relatedViews_)
            related->requestRedraw();
    }
    // Must come before the test below, so that a redraw requested for a moved camera is carried
    // out in this same call.
    updateCameraFromAttachment();
    if (!redrawRequested_)
        return false;
    // Default graphics and captions are completed now, not when the object changes, so objects
    // that are never drawn cost nothing here.
    if (object_)
        object_->ensureDefaultGraphics();
    if (clipboardObject_)
        clipboardObject_->ensureDefaultGraphics();
    if (object_ && object_->coreObject() && object_->isKindOf(StationaryObject::myClass))
        static_cast<StationaryObject*>(object_)->updateCaptions();
    // The extents are costly to gather and matter to the visible grid, so they are renewed after a
    // full request and not on each frame.
    if (gridVisible() && fullRedrawRequested_) {
        updateSceneExtents();
        fullRedrawRequested_ = false;
    }
    try {
        if (!configurator_->updateCulling(*this))
            return false;
    } catch (const Jt::StdException&) {
        return false;
    }
    // The request is cleared after this draw. Requests made by the steps above, such as a rebuilt
    // grid, are met by it.
    if (!redraw())
        return false;
    // Covers state refresh, culling and drawing, in ticks of the steady clock; the pick below is
    // not included.
    lastFrameTicks_ = (std::chrono::steady_clock::now() - start).count();
    // The extents wait for a draw with the grid shown.
    redrawRequested_ = false;
    // Cleared first: a pick that must draw again does not pick once more.
    if (std::exchange(repickAfterDraw_, false)) {
        // Emptying the last raw path keeps the pick from being taken as unchanged, as the nodes
        // under the cursor may differ after the draw.
        lastRawPickPath_.clear();
        pickAtCursor(hoverPath_);
    }
    return true;
}

// Copies the drawn image into a buffer of rowWidth by rowCount pixels with padded rows. It refuses
// formats other than 24 and 32 bits and a view larger than the buffer; a smaller view is filled up
// with zeros.
bool OptView::readFramePixels(std::uint8_t* buffer, int rowWidth, int rowCount, int bitsPerPixel) {
    if (!buffer || (bitsPerPixel != 24 && bitsPerPixel != 32) || width_ > rowWidth ||
        height_ > rowCount)
        return false;
    JtRenderContext* context = renderContext(0);
    if (!context)
        return false;
    const int bytesPerPixel = bitsPerPixel / 8;
    // The rows read have the pitch of the view, those of the target the pitch of the buffer, so
    // they are copied one at a time. At 24 bits, a view 5 pixels wide reads rows of 16 bytes,
    // while a buffer 7 wide has rows of 24.
    const std::size_t readPitch = paddedRowBytes(width_, bytesPerPixel);
    const std::size_t readBytes = readPitch * static_cast<std::size_t>(height_);
    static std::vector<std::uint8_t> keptRows;
    std::vector<std::uint8_t> callRows;
    // The limit is 12 MiB. An image of 1920 by 1080 at 32 bits takes 8,294,400 bytes and uses
    // memory freed on return; larger ones reuse the kept rows, which grow but do not shrink.
    std::vector<std::uint8_t>& rows = readBytes <= largestReadOfTheCall ? callRows : keptRows;
    if (rows.size() < readBytes)
        rows.resize(readBytes);
    // A drawable without a back buffer is drawn in its front one.
    const std::uint32_t drawn =
        (context->bufferConfig() & JT_BUFFER_CONFIG_DOUBLE) != 0 ? JT_BUFFER_BACK : JT_BUFFER_FRONT;
    // An empty view has nothing to read and needs no active context; the buffer is then just
    // cleared.
    if (readBytes > 0 && (!context->activateContext() ||
                          !context->readPixels(0, 0, width_, height_, drawn | JT_BUFFER_COLOR,
                                               bitsPerPixel == 24 ? JT_PXLFMT_RGB : JT_PXLFMT_RGBA,
                                               JT_PXLDATA_TYPE_UNSIGNED_BYTE, rows.data(),
                                               static_cast<std::int32_t>(readBytes))))
        return false;
    const std::size_t pitch = paddedRowBytes(rowWidth, bytesPerPixel);
    const std::size_t copied =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(bytesPerPixel);
    for (int row = 0; row < rowCount; ++row) {
        std::uint8_t* target = buffer + pitch * static_cast<std::size_t>(row);
        // Rows below the view keep nothing and become zero throughout. In the others the fill
        // starts behind the copied pixels and includes the padding: bytes 15 to 23 in a row of 24
        // with 5 pixels of 3 bytes.
        const std::size_t kept = row < height_ ? copied : 0;
        if (kept > 0)
            std::copy_n(rows.data() + readPitch * static_cast<std::size_t>(row), kept, target);
        std::fill(target + kept, target + pitch, std::uint8_t{0});
    }
    return true;
}

namespace {

// The model's own grid setting goes before the application's. If the one found is not set, the
// built-in defaults are used, so callers get usable values even without a shown object.
GridConfigurationData gridSettingsOf(GraphObject* shown) {
    GraphObject* top = shown ? shown->root() : nullptr;
    const Attribute* setting = top && top->isKindOf(RootObject::myClass)
                                   ? top->attribute(RootObject::gridConfigurationAttribute)
                                   : nullptr;
    GridConfigurationData grid =
        setting && setting->getMetaClass() == &Attr<GridConfigurationData>::myClass
            ? static_cast<const Attr<GridConfigurationData>*>(setting)->value()
            : VantrixAPI3D::getModelSettings3D().grid;
    return grid.isSet() ? grid : GridConfigurationData::defaults();
}

std::uint32_t themedColour(std::uint32_t colour, bool background, int index) {
    // Without an installed shell the colour is used as it is.
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    return shell ? shell->GetThemedColor(colour, background, index) : colour;
}

// A level's lines stay apart from a high-contrast background at half their brightness.
std::uint32_t levelColour(std::uint32_t colour) {
    const std::uint32_t themed = themedColour(colour, false, 1);
    if (!SystemColours::current().highContrast)
        return themed;
    // Each channel is halved on its own, as halving the whole number would carry a bit into the
    // channel below: 0xFF8040 becomes 0x7F4020.
    std::uint32_t halved = 0;
    for (int channel = 0; channel < 3; ++channel)
        halved |= ((themed >> (8 * channel) & 0xFF) / 2) << (8 * channel);
    return halved;
}

// The emissive part equals the diffuse one, so a line keeps its colour where no light reaches it,
// and no highlight is added.
NodeMaterialRecord lineMaterial(std::uint32_t colour) {
    NodeMaterialRecord record;
    record.diffuse = colour;
    record.specular = 0;
    record.emissive = colour;
    return record;
}

// Walls, stair runs and the coordinate axes: one colour in every component.
NodeMaterialRecord plainMaterial(std::uint32_t colour, double transparency) {
    NodeMaterialRecord record;
    record.diffuse = record.ambient = record.specular = record.emissive = colour;
    record.transparency = transparency;
    record.shininess = 1.0;
    return record;
}

// In the order blue, green, red: the walls are pure red and the stair runs a strong green.
constexpr std::uint32_t obstacleColour = 0x0000FF;
constexpr std::uint32_t stairsColour = 0x00FA00;

MeshColor meshColourOf(std::uint32_t colour) {
    return {(colour & 0xFF) / 255.0, (colour >> 8 & 0xFF) / 255.0, (colour >> 16 & 0xFF) / 255.0};
}

DCoordinate3d coordinateOf(const std::array<double, 3>& point) {
    return {point[0], point[1], point[2]};
}

// Puts the segments into one node with one material. An empty list is passed on as it is.
JtRef<JtNode> segmentNode(const std::vector<ViewGrid::Segment>& segments,
                          const NodeMaterialRecord& material) {
    std::vector<std::array<DCoordinate3d, 2>> ends;
    ends.reserve(segments.size());
    for (const ViewGrid::Segment& segment : segments)
        ends.push_back({coordinateOf(segment.from), coordinateOf(segment.to)});
    JtRef<JtNode> node(createSegmentSet(ends));
    node->appendAttribute(createJtMaterial(material));
    return node;
}

JtRef<JtNode> parallelogramNode(const ObstacleWalls::Parallelogram& wall, std::uint32_t colour) {
    return JtRef<JtNode>(createParallelogram(coordinateOf(wall.a), coordinateOf(wall.b),
                                             coordinateOf(wall.c), meshColourOf(colour)));
}

// The frame's 2D network, where the frame is bound to one; nothing for a 3D-only model.
std::optional<std::pair<double, double>> networkCorner(const GraphObject* shown) {
    // The corner is the smallest x and largest y of the 2D network, the two sides on which the 3D
    // scene is limited.
    if (!shown || !shown->isKindOf(Network3D::myClass) || !shown->coreObject() ||
        VantrixAPI::Vantrix()->is3DOnlyModel())
        return std::nullopt;
    std::pair<double, double> corner;
    VantrixAPI::Vantrix()->GetNetworkMinXMaxY(shown->coreObject(), corner.first, corner.second);
    return corner;
}

// The node the presentation tool "edddison" places to mark its box.
constexpr std::string_view presentationMarkerName = "edddisonBoundingBox";

bool sameLetters(std::string_view a, std::string_view b) {
    // The ends of both texts are given, so different lengths never match. The cast matters because
    // tolower is undefined for negative values other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The frame up from the object (itself included) whose point-cloud setting names a file.
const Network3D* frameWithPointCloud(const GraphObject* object) {
    // A frame without a setting, or with an empty path, is passed over, so an inner frame uses the
    // cloud of the frame around it.
    for (; object; object = object->parent()) {
        if (!object->isKindOf(Network3D::myClass))
            continue;
        const Attribute* setting = object->attribute(Network3D::pointCloudConfigurationAttribute);
        if (setting && setting->getMetaClass() == &Attr<PointCloudConfigurationData>::myClass &&
            !static_cast<const Attr<PointCloudConfigurationData>*>(setting)->value().path.empty())
            return static_cast<const Network3D*>(object);
    }
    return nullptr;
}

} // namespace

GridConfigurationData OptView::gridSettings() const {
    return gridSettingsOf(object_);
}

void OptView::updateGridRanges() {
    grid_.updateRanges(gridSettingsOf(object_).lines, sceneExtents_);
}

JtRef<JtNode> OptView::makeGroundPlane() const {
    const GridConfigurationData grid = gridSettingsOf(object_);
    const std::uint32_t colour = themedColour(grid.basePlateColor, true, 0);
    const std::array<ViewGrid::Point, 3> corners = grid_.groundPlaneCorners(sceneExtents_);
    JtRef<JtNode> plane(createParallelogram(coordinateOf(corners[0]), coordinateOf(corners[1]),
                                            coordinateOf(corners[2]), meshColourOf(colour)));
    NodeMaterialRecord material;
    material.diffuse = colour;
    material.specular = 0;
    material.transparency = 0.5;
    // Leaves the colour to the mesh's own vertices, with the material adding the half
    // transparency.
    material.overrideVertexColors = false;
    plane->appendAttribute(createJtMaterial(material));
    return plane;
}

JtRef<JtNode> OptView::makeGridAxes() const {
    const auto colour = static_cast<std::uint32_t>(gridSettingsOf(object_).axesColor);
    return segmentNode(grid_.axisSegments(sceneExtents_), lineMaterial(colour));
}

JtRef<JtNode> OptView::makeGridLines(int level) const {
    const GridConfigurationData grid = gridSettingsOf(object_);
    const std::uint32_t colour =
        level >= 0 && static_cast<std::size_t>(level) < grid.lines.size()
            ? levelColour(grid.lines[static_cast<std::size_t>(level)].color)
            : 0;
    return segmentNode(grid_.lineSegments(grid.lines, level, sceneExtents_), lineMaterial(colour));
}

void OptView::setGridPlacement(const DCoordinate3d& origin, int planeAxis) {
    // The ranges depend on the placement and the geometry on the ranges, so the three steps keep
    // this order.
    grid_.setPlacement({origin.x, origin.y, origin.z}, planeAxis);
    updateGridRanges();
    rebuildAuxiliaryGeometry();
    requestRedraw();
}

// Builds grid, axes and obstacles afresh from the present settings, extents and projection. Axes
// and obstacles are built only while shown, so their masks must be set before the call; the grid
// is built even while hidden.
void OptView::rebuildAuxiliaryGeometry() {
    if (!root_)
        return;
    gridGroup_->removeAllChildren();
    const GridConfigurationData grid = gridSettingsOf(object_);
    if (grid.basePlateShown)
        gridGroup_->appendChild(makeGroundPlane());
    // With shadows on, the grid shows only its ground plane.
    if (!sunLight_->isShadowCaster()) {
        gridGroup_->appendChild(makeGridAxes());
        for (std::size_t level = 0; level < grid.lines.size(); ++level)
            if (grid.lines[level].visible)
                gridGroup_->appendChild(makeGridLines(static_cast<int>(level)));
    }

    axesGroup_->removeAllChildren();
    if (coordinateAxesShown()) {
        // Half the length of the axes is the largest side of the extents. For extents of 70 by 40
        // by 20, each axis runs from -70 to 70 through the origin.
        double reach = 0;
        for (std::size_t axis = 0; axis < 3; ++axis)
            reach = std::max(reach, sceneExtents_.max[axis] - sceneExtents_.min[axis]);
        std::vector<ViewGrid::Segment> segments;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            ViewGrid::Segment segment{};
            segment.from[axis] = -reach;
            segment.to[axis] = reach;
            segments.push_back(segment);
        }
        axesGroup_->appendChild(segmentNode(segments, plainMaterial(0xFFFFFF, 0)));
    }

    obstacleGroup_->removeAllChildren();
    if (obstaclesShown())
        rebuildObstacles();
    requestRedraw();
}

// Expects an emptied obstacle group. It takes the barred areas the core holds for the frame or,
// when there are none, has them computed, then adds one group per level and a last one for the
// stairs.
void OptView::rebuildObstacles() {
    const WaitCursor waiting;
    obstacleHeights_.clear();
    if (!object_ || !object_->isKindOf(Network3D::myClass)) {
        // The mask is the record of whether obstacles show, so clearing it also makes
        // obstaclesShown() false for the caller.
        obstacleGroup_->setTravMask(0);
        UiApplication::beep(UiSound::error);
        return;
    }
    // The frame's place among the frames it is an instance in, up to the first folder.
    GraphObject::Matrix4 placement;
    for (GraphObject* object = object_;
         object->originLink() && object->originLink() != object && object->parent() &&
         !object->parent()->isKindOf(NwObjFolder3D::myClass);
         object = object->parent())
        placement = object->getLocalMatrix().mult(placement);
    // The outlines are in the frame's own coordinates; the matrix gathered above carries the
    // surrounding frames' placements.
    setNodeTransform(*obstacleGroup_, placement);

    NwObj* frame = object_->coreObject();
    std::vector<HeightAndContours> levels;
    const std::vector<FCoordinate3DPair>* storedStairs = nullptr;
    VantrixAPI::getBarredAreas(frame, levels, storedStairs);
    std::vector<FCoordinate3DPair> stairs;
    // Copied, because a computed run fills its own list below and must not write to the core's.
    if (storedStairs)
        stairs = *storedStairs;
    // Computed levels keep their outlines here while they are drawn.
    std::vector<ContourVector> computed;
    if (levels.empty()) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::int32_t> keys;
        const std::vector<FCoordinate3D>& workplaces =
            VantrixAPI::getWorkplaceCoordsAndBarredAreaLevels(frame, keys);
        // A frame without levels is still computed for level key 0.
        if (keys.empty())
            keys.push_back(0);
        // Sized before the addresses are taken below; growing the list afterwards would leave the
        // levels pointing at moved outlines.
        computed.resize(keys.size());
        Vantrix3dAPI* engine = Vantrix3dAPI::installed();
        for (std::size_t i = keys.size(); i-- > 0;)
            if (engine)
                engine->computeBarredAreas(frame, computed[i], keys[i], workplaces);
        for (std::size_t i = 0; i < keys.size(); ++i)
            levels.push_back({WalkGeometry::heightOf(keys[i]), &computed[i]});
        // Stairs read above belong to stored areas and are dropped once the areas are computed.
        stairs.clear();
        if (engine)
            engine->getStairsPaths(frame, stairs);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::cout << "Computing the barred areas took " << took.count() << " seconds.\n";
    }

    // The qualified name is needed: the local variable hides the enumerator as early as its own
    // initialiser.
    const bool planning = projection_ == OptView::planning;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        JtRef<JtGroup> group(new JtGroup);
        group->appendAttribute(createJtMaterial(plainMaterial(obstacleColour, 0.5)));
        obstacleGroup_->appendChild(JtRef<JtNode>(group.get()));
        // Heights are added in step with the groups, so height i belongs to child i of the
        // obstacle group. The stairs group comes last and has no height.
        obstacleHeights_.push_back(static_cast<float>(level->height));
        if (level->contours)
            for (const ObstacleWalls::Parallelogram& wall :
                 ObstacleWalls::levelWalls(*level->contours, level->height, planning))
                group->appendChild(parallelogramNode(wall, obstacleColour));
    }
    if (stairs.empty())
        return;
    JtRef<JtGroup> group(new JtGroup);
    group->appendAttribute(createJtMaterial(plainMaterial(stairsColour, 0.5)));
    obstacleGroup_->appendChild(JtRef<JtNode>(group.get()));
    for (const FCoordinate3DPair& run : stairs) {
        // Seen from above, an upright band would shrink to nothing, so the run is drawn as a line
        // just above its steps.
        if (planning) {
            const std::array<ObstacleWalls::Point, 2> ends = ObstacleWalls::stairsLine(run);
            group->appendChild(
                segmentNode({ViewGrid::Segment{ends[0], ends[1]}}, plainMaterial(stairsColour, 0)));
        } else {
            group->appendChild(parallelogramNode(ObstacleWalls::stairsWall(run), stairsColour));
        }
    }
}

void OptView::setObstaclesShown(bool on) {
    if (!obstacleGroup_ || on == obstaclesShown())
        return;
    // Set before the rebuild, which gathers obstacles only if they count as shown. If the object
    // is not a frame, the rebuild switches them off again.
    obstacleGroup_->setTravMask(on ? JtNode::allViews : 0);
    rebuildAuxiliaryGeometry();
}

bool OptView::obstaclesShown() const {
    return obstacleGroup_ && obstacleGroup_->travMask() == JtNode::allViews;
}

void OptView::setCoordinateAxesShown(bool on) {
    if (!axesGroup_ || on == coordinateAxesShown())
        return;
    axesGroup_->setTravMask(on ? JtNode::allViews : 0);
    rebuildAuxiliaryGeometry();
}

bool OptView::coordinateAxesShown() const {
    return axesGroup_ && axesGroup_->travMask() == JtNode::allViews;
}

// Joins the boxes of the content's objects and of the graphics in the shown object's coordinates,
// then applies least sizes and adds the ghost. It goes by what hangs below root_, so the result
// changes with the content.
JtBBox OptView::getSceneBox() const {
    JtBBox box;
    for (int i = 0; root_ && i < root_->numChildren(); ++i) {
        const JtNode* child = root_->child(i);
        if (child->isA(KvContent::classType())) {
            const auto* content = static_cast<const JtGroup*>(child);
            for (int k = 0; k < content->numChildren(); ++k) {
                const JtNode* node = content->child(k);
                const GraphObject* object =
                    node->isA(KvObject::classType())
                        ? static_cast<const KvObject*>(node)->getGraphObject()
                        : nullptr;
                GraphObject::Matrix4 matrix;
                // An object whose chain of matrices does not lead up to the shown one adds
                // nothing.
                if (object && object->getChainMatrix(true, object_, matrix))
                    object->getBoundingBoxIn(matrix, box);
            }
        } else if (child->isA(KvGraphic::classType())) {
            const auto* graphic = static_cast<const JtGroup*>(child);
            for (int k = 0; k < graphic->numChildren(); ++k)
                if (const JtBBox part = graphic->child(k)->bBox(); !part.isEmpty())
                    box.extendBy(graphic->throughTransforms(part));
        }
    }
    if (object_ && object_->isKindOf(Network3D::myClass)) {
        // An empty box would spoil the sizes computed below, so an empty frame starts from a point
        // at the origin.
        if (box.isEmpty())
            box = JtBBox{{0, 0, 0}, {0, 0, 0}};
        bool small = false;
        for (std::size_t axis = 0; axis < 2; ++axis)
            if (const double size = box.max[axis] - box.min[axis]; size < 10) {
                // Widens a short side about its middle to 10: a size of 4 gets 3 more on either
                // side.
                box.min[axis] -= 5 - size / 2;
                box.max[axis] += 5 - size / 2;
                small = true;
            }
        if (const auto corner = networkCorner(object_); small && corner) {
            if (box.min[0] < corner->first) {
                // Moves the box instead of cutting it, which keeps its size. With the corner at x
                // = 0, a side from -5 to 5 becomes 0 to 10.
                const double by = corner->first - box.min[0];
                box.min[0] += by;
                box.max[0] += by;
            }
            if (box.max[1] > corner->second) {
                const double by = box.max[1] - corner->second;
                box.min[1] -= by;
                box.max[1] -= by;
            }
        }
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // The origin stays inside with at least 1 on each side, so an empty box also becomes a
        // usable one of 2 by 2 by 2.
        box.min[axis] = std::min(box.min[axis], -1.0);
        box.max[axis] = std::max(box.max[axis], 1.0);
    }
    if (clipboardObject_)
        if (const JtBBox ghost = clipboardGroup_->bBox(); !ghost.isEmpty())
            box.extendBy(ghost);
    return box;
}

void OptView::updateSceneExtents() {
    // Obstacles belong to a frame's layout as it was when they were gathered.
    if (obstaclesShown() && (!object_ || !object_->isKindOf(Network3D::myClass))) {
        // Hidden before the geometry may be rebuilt further down; otherwise the rebuild would try
        // to gather obstacles for an object that has none and sound the error beep.
        obstacleGroup_->setTravMask(0);
        obstacleGroup_->removeAllChildren();
        obstacleHeights_.clear();
    }
    JtBBox box = getSceneBox();
    constexpr std::array<double, 3> leastReach{35, 20, 10};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // The extents reach at least 35 in x, 20 in y and 10 in z to both sides of the origin, so
        // that a small scene still gets a fair stretch of grid.
        box.min[axis] = std::min(box.min[axis], -leastReach[axis]);
        box.max[axis] = std::max(box.max[axis], leastReach[axis]);
    }
    std::array<double, 6> extent{box.min[0], box.min[1], box.min[2],
                                 box.max[0], box.max[1], box.max[2]};
    RootObject::gridExtentAround(gridSettingsOf(object_), extent);
    box = JtBBox{{extent[0], extent[1], extent[2]}, {extent[3], extent[4], extent[5]}};
    // Comes after the grid has enlarged the box, so that the grid does not run past the left and
    // upper limits of the 2D network.
    if (const auto corner = networkCorner(object_)) {
        box.min[0] = std::max(box.min[0], corner->first);
        box.max[1] = std::min(box.max[1], corner->second);
    }
    // Equal extents end here. This spares the rebuild of the grid on frames where nothing has
    // moved.
    if (box == sceneExtents_)
        return;
    sceneExtents_ = box;
    updateGridRanges();
    if (gridVisible())
        rebuildAuxiliaryGeometry();
}

std::optional<JtBBox> OptView::getPresentationBox() const {
    for (int i = 0; root_ && i < root_->numChildren(); ++i) {
        const JtNode* child = root_->child(i);
        if (!child->isA(KvGraphic::classType()))
            continue;
        const auto* graphic = static_cast<const JtGroup*>(child);
        for (int k = 0; k < graphic->numChildren(); ++k) {
            const JtNode* node = graphic->child(k);
            if (!sameLetters(getJtNodeNameUtf8(*node), presentationMarkerName))
                continue;
            const JtBBox box = node->bBox();
            // The first node of that name decides: if it is empty, no further one is looked for.
            if (box.isEmpty())
                return std::nullopt;
            return graphic->throughTransforms(box);
        }
    }
    return std::nullopt;
}

void OptView::applyCaptionOptions(GraphObject* object, bool showNames, bool showLabels) {
    if (!object ||
        (!object->isKindOf(Network3D::myClass) && !object->isKindOf(NwObjFolder3D::myClass)))
        return;
    // Goes down through nested frames, so their stations follow the same options. The visibility
    // is set for this view's bit, and children that are not stationary objects are passed over.
    for (GraphObject* child = object->firstChild(); child; child = child->nextSibling()) {
        if (!child->coreObject() || !child->isKindOf(StationaryObject::myClass))
            continue;
        if (KvCaptionGroup* captions =
                child->sceneNode() ? getCaptionGroup(*child->sceneNode()) : nullptr) {
            applyCaptionVisibilityInView(*captions, maskBit_, showNames, showLabels);
            requestRedraw();
        }
        if (child->isKindOf(Network3D::myClass))
            applyCaptionOptions(child, showNames, showLabels);
    }
}

void OptView::showPointCloud(bool show) {
    // The wish is kept apart from showPointClouds_, which also needs a frame with a cloud.
    // refreshPointCloud can thus switch the cloud on once a frame has one.
    pointCloudsWanted_ = show;
    const Network3D* frame = frameWithPointCloud(object_);
    // A frame loaded with its setting joins the clouds when a view first shows it.
    if (!PointClouds::moveViewToFrameCloud(*this, frame) && frame &&
        PointClouds::updateFrameCloud(*frame))
        PointClouds::moveViewToFrameCloud(*this, frame);
    showPointClouds_ = show && frame;
    // 0 stands for no open cloud; the file is opened only when the cloud is to be shown.
    pointCloud_ = showPointClouds_ ? PointClouds::openFrameCloud(*frame) : 0;
    requestRedraw();
}

void OptView::refreshPointCloud() {
    showPointCloud(pointCloudsWanted_);
}
