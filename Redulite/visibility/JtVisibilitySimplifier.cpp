/*
 * Holds what a visibility run works from: the type's registration, copying, the settings and the
 * placing of default cameras. The setters only store their values, and nothing is drawn or copied
 * until _apply reads them. Three of them refuse null and one a negative count, through a shared
 * helper that posts an error and leaves the old value in place. A render context and a seed camera
 * must be set before a run, since _apply ends with an error without them.
 */
#include "Redulite/visibility/JtVisibilitySimplifier.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtRenderList.h"
#include "platform/jt/JtSimpLib.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr const char* simplifierClass = "JtVisibilitySimplifier";

// The record is built on the first call and lives in one place from then on, so classType and the
// factory hand out the same address. Its id, base type and creator are filled in only by
// constructType.
JtType& visibilityTypeRecord() {
    static JtType s_jtType("JtVisibilitySimplifier");
    return s_jtType;
}

constexpr JtTypeId visibilityTypeId = JtTypeId::fromGuid(
    0xC3A07521u, 0x72D8, 0x11D4, {0x83, 0x8B, 0x00, 0xA0, 0xD2, 0x18, 0x2F, 0x9D});

// Its result is false in every case, so a caller can post the error and fail in one return
// statement.
bool refuse(const char* function, const char* condition, std::int32_t code) {
    JtErrorState::throwStdError(simplifierClass, function, condition, code);
    return false;
}

} // namespace

// Identifiers map to hit counts by subtracting this offset: _apply sizes the counts as counter
// minus offset, so with 10 and a counter ending at 25 there are 15 counts, the first for
// identifier 10.
std::int32_t JtVisibilitySimplifier::g_atomColorOffset = 10;

const JtType* JtVisibilitySimplifier::classType() {
    return &visibilityTypeRecord();
}

// The record is defined before the factory gets it; destructType undoes the two steps in reverse
// order.
void JtVisibilitySimplifier::constructType() {
    visibilityTypeRecord().define(visibilityTypeId, JtSimplifier::classType(),
                                  sizeof(JtVisibilitySimplifier),
                                  [] { return JtRef<JtBase>(createInstance()); });
    JtFactory::addType(&visibilityTypeRecord());
}

void JtVisibilitySimplifier::destructType() {
    JtFactory::removeType(&visibilityTypeRecord());
    visibilityTypeRecord().undefine();
}

JtVisibilitySimplifier::JtVisibilitySimplifier() = default;

JtVisibilitySimplifier::JtVisibilitySimplifier(const JtVisibilitySimplifier& other) = default;

// Members are copied by hand, so a new field has to be added here too, while the defaulted copy
// constructor picks it up by itself. The camera list is copied, so later additions to one
// simplifier do not show in the other.
JtVisibilitySimplifier& JtVisibilitySimplifier::operator=(const JtVisibilitySimplifier& other) {
    progressCB_ = other.progressCB_;
    progressData_ = other.progressData_;
    travMask_ = other.travMask_;
    lod_ = other.lod_;
    _renderList = other._renderList;
    renderContext_ = other.renderContext_;
    seedCamera_ = other.seedCamera_;
    cullingCameras_ = other.cullingCameras_;
    threshold_ = other.threshold_;
    cullMode_ = other.cullMode_;
    keepPLS_ = other.keepPLS_;
    origTSShapeReuse_ = other.origTSShapeReuse_;
    return *this;
}

JtVisibilitySimplifier::~JtVisibilitySimplifier() = default;

JtBase* JtVisibilitySimplifier::createInstance() {
    return new (std::nothrow) JtVisibilitySimplifier;
}

JtRef<JtBase> JtVisibilitySimplifier::_virtualClone() const {
    return _clone();
}

JtRef<JtVisibilitySimplifier> JtVisibilitySimplifier::_clone() const {
    return makeJtRef<JtVisibilitySimplifier>(*this);
}

bool JtVisibilitySimplifier::setJtVisSimpProgressCB(ProgressCB callback, void* data) {
    progressCB_ = callback;
    progressData_ = data;
    return true;
}

bool JtVisibilitySimplifier::setKeepPLS(bool keep) {
    keepPLS_ = keep;
    return true;
}

// Governs only which nodes are cloned into the copy; the view that draws it gets a mask of 0 from
// _apply.
bool JtVisibilitySimplifier::setTravMask(std::uint32_t mask) {
    travMask_ = mask;
    return true;
}

bool JtVisibilitySimplifier::setLod(int lod) {
    lod_ = lod;
    return true;
}

// Zero is accepted and keeps whatever showed in at least one pixel.
bool JtVisibilitySimplifier::setThreshold(int nHits) {
    if (nHits < 0)
        return refuse("setThreshold", "nHits >= 0", 5);
    threshold_ = nHits;
    return true;
}

bool JtVisibilitySimplifier::setCullMode(CullMode mode) {
    cullMode_ = mode;
    return true;
}

bool JtVisibilitySimplifier::setOrigTSShapeReuse(bool reuse) {
    origTSShapeReuse_ = reuse;
    return true;
}

bool JtVisibilitySimplifier::setRenderContext(JtRenderContext* context) {
    if (!context)
        return refuse("setRenderContext", "pCntxt != 0", 5);
    renderContext_ = context;
    return true;
}

bool JtVisibilitySimplifier::setSeedCamera(JtViewingPlatform* camera) {
    if (!camera)
        return refuse("setSeedCamera", "pSeedCamera != 0", 5);
    seedCamera_ = camera;
    return true;
}

// Duplicates are not filtered: a camera added twice takes two entries.
bool JtVisibilitySimplifier::addCullingCamera(JtViewingPlatform* camera) {
    if (!camera)
        return refuse("addCullingCamera", "pCullCamera != 0", 5);
    cullingCameras_.emplace_back(camera);
    return true;
}

bool JtVisibilitySimplifier::removeAllCullingCameras() {
    cullingCameras_.clear();
    return true;
}

// Appends to the cameras already listed, so call removeAllCullingCameras first to replace them. If
// an allocation fails midway, the cameras added up to then stay listed.
bool JtVisibilitySimplifier::addDefaultCullingCameras(const JtSphere3<float>& sphere, int level) {
    // Looking within 2 degrees of the z axis, z cannot serve as the up vector.
    const float nearAxis = static_cast<float>(std::cos(0.03490658503988659));
    float aspect = 1.0f;
    if (renderContext_) {
        const JtRenderContext::Viewport& viewport = renderContext_->viewport();
        // A viewport of no area gives no aspect.
        if (viewport[2] > 0 && viewport[3] > 0)
            aspect = static_cast<float>(viewport[2]) / static_cast<float>(viewport[3]);
    }
    const JtFixedVec<float, 3>& centre = sphere.centre;
    // Each sample is scaled by the radius and moved to the centre: with radius 2 and centre (0, 0,
    // 5), sample (1, 0, 0) puts the camera at (2, 0, 5).
    for (const std::array<float, 3>& sample : Jt::tessellateSphere(level)) {
        JtFixedVec<float, 3> from;
        for (std::size_t i = 0; i < 3; ++i)
            from[i] = sphere.radius * sample[i] + centre[i];
        JtRef<JtPerspectivePinholeCamera> camera(new (std::nothrow) JtPerspectivePinholeCamera);
        if (!camera)
            return refuse("addDefaultCullingCameras",
                          "Allocation failed: pNewCullingCamera = new "
                          "JtPerspectivePinholeCamera()",
                          31);
        camera->setViewpoint(makeJtRef<JtViewpoint>());
        JtViewpoint& viewpoint = *camera->viewpoint();
        viewpoint.setLookFrom(from);
        viewpoint.setLookAt(centre);
        JtFixedVec<float, 3> direction;
        for (std::size_t i = 0; i < 3; ++i)
            direction[i] = from[i] - centre[i];
        const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                       direction[2] * direction[2]);
        // A sphere of radius 0 puts the camera on the centre; the direction then stays zero
        // instead of being divided by zero, and z becomes the up vector.
        if (length > 0)
            for (std::size_t i = 0; i < 3; ++i)
                direction[i] /= length;
        // The cosine of 2 degrees is about 0.9994. A unit direction of (0, 0, 1) or (0, 0, -1)
        // exceeds it and takes y as up; (1, 0, 0) has a z part of 0 and takes z.
        viewpoint.setUpVec(nearAxis > std::fabs(direction[2]) ? JtFixedVec<float, 3>{0, 0, 1}
                                                              : JtFixedVec<float, 3>{0, 1, 0});
        viewpoint.setUpVecLock(true);
        camera->setPerspective(0, 28.0f, aspect);
        addCullingCamera(camera.get());
    }
    return true;
}
