/*
 * Adds five attributes to the 3D object and keeps its name and label captions current. Changes
 * arrive through attributeChanged and readFromStream, which clear validity flags here and on the
 * objects above. updateCaptions later follows those flags down and makes the texts, copying them
 * from the origin where the object inherits them. Attributes are addressed by index, so the tables
 * below must keep the order of the enum in the header.
 */
#include "Korvant3D/model/StationaryObject.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/pages/CPropPageSelfAnimation.h"
#include "Korvant3D/scene/CaptionDisplay.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/ObstacleMap.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"

#include <QString>

#include <iterator>

XQHRuntimeClass StationaryObject::myClass{&GraphObject::myClass, 0, 0, "StationaryObject",
                                          sizeof(StationaryObject)};
const std::int32_t StationaryObject::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer stationaryObjectRecord(&StationaryObject::myClass);

// Entries at the same position in both tables describe one attribute, counted from
// selfAniPathsAttribute: the fourth entries belong to 17 + 3 = 20, obstacleForWorkerAttribute. The
// assertion below catches a missing entry, not a swapped one.
constexpr int stationaryAttributeKinds[] = {kindIndexedAnimations, kindCoordinate, kindCoordinate,
                                            kindInt, kindCaptionSettings};
constexpr const char* stationaryAttributeNames[] = {
    "SelfAniPaths", "AniRotationAxis", "AniRotationCenter", "ObstacleForWorker", "CaptionSettings"};
constexpr int stationaryAttributeCount = static_cast<int>(std::size(stationaryAttributeKinds));
static_assert(std::size(stationaryAttributeNames) == std::size(stationaryAttributeKinds));

// The comma expression runs the registration during static initialization and yields true.
// classNumber is defined further up, so it already has its value.
const bool stationaryAttributeNamesRegistered =
    (AttributeNames::registerNames(StationaryObject::classNumber, stationaryAttributeNames,
                                   StationaryObject::selfAniPathsAttribute,
                                   stationaryAttributeCount),
     true);

using CaptionSetting = ObjectSetting<Attr<CaptionSettings>>;

KvCaptionGroup* captionGroupOf(const GraphObject& object) {
    return object.sceneNode() ? getCaptionGroup(*object.sceneNode()) : nullptr;
}

} // namespace

StationaryObject::StationaryObject(GraphObject* parent, GraphObject* origin, int mode)
    : GraphObject(parent, origin, mode) {
    declareAttributes(classNumber, selfAniPathsAttribute, stationaryAttributeKinds,
                      stationaryAttributeCount, origin, mode);
    if (!origin) {
        // A turntable made from scratch turns about the downward axis.
        auto* axis = static_cast<Attribute_Coordinate*>(attribute(aniRotationAxisAttribute));
        if (axis->hasFlag(Attribute::owned))
            axis->setQuietly(DCoordinate3d{0, 0, -1});
    }
    const CaptionSetting captions(this, captionSettingsAttribute);
    const bool shown = captions && captions.value().enabled;
    // Hidden captions count as valid, so updateCaptions passes them over; shown ones start invalid
    // and get their texts there.
    nameCaptionValid_ = !shown;
    labelCaptionValid_ = !shown;
    if (captions && sceneNode())
        updateCaptionGroup(*sceneNode(), captions.value());
}

// A null attribute becomes index -1 and goes straight to the base class. The other cases end there
// too, except the caption settings, which return early.
void StationaryObject::attributeChanged(Attribute* changed, const void* source) {
    switch (changed ? changed->index() : -1) {
    case nameAttribute:
        if (captionedCoreObject()) {
            if (VantrixAPI::Vantrix()->isExplicit3DViewsUpdateNeeded())
                OptViewList::requestFullRedraw();
            if (captionsShown())
                invalidateNameCaption();
        }
        break;
    case scaleAttribute:
        refreshCaptionState();
        break;
    case selfAniPathsAttribute:
        CPropPageSelfAnimation::pathsChangedOutside(*this);
        break;
    case captionSettingsAttribute:
        refreshCaptionState();
        return;
    default:
        break;
    }
    GraphObject::attributeChanged(changed, source);
}

// The captions are refreshed whatever the base class returned.
int StationaryObject::readFromStream(ObjFileReader& reader) {
    const int result = GraphObject::readFromStream(reader);
    refreshCaptionState();
    return result;
}

bool StationaryObject::captionsShown() const {
    const CaptionSetting captions(this, captionSettingsAttribute);
    return captions && captions.value().enabled;
}

void StationaryObject::invalidateNameCaption() {
    nameCaptionValid_ = false;
    invalidateCaptionsUp();
}

void StationaryObject::invalidateLabelCaption() {
    labelCaptionValid_ = false;
    invalidateCaptionsUp();
}

void StationaryObject::invalidateCaptionsUp() {
    // The object's own flag is cleared too, because the parent's updateCaptions enters a child
    // only when this flag is false.
    captionsBelowValid_ = false;
    // A folder's views update their content's captions from the folder down.
    for (GraphObject* visited = this; !visited->isKindOf(NwObjFolder3D::myClass);) {
        // For a station in a frame in a folder, the frame and the folder are marked and the
        // folder's parent is not. A missing parent, or one that is not stationary, also ends the
        // walk. Started on a folder, the loop does not run at all.
        GraphObject* above = visited->parent();
        if (!above || !above->isKindOf(myClass))
            break;
        static_cast<StationaryObject*>(above)->captionsBelowValid_ = false;
        visited = above;
    }
}

void StationaryObject::refreshCaptionState() {
    const CaptionSetting captions(this, captionSettingsAttribute);
    if (!captions)
        return;
    // Comes before the test of enabled, so that the group also learns when captions are turned
    // off.
    if (sceneNode())
        updateCaptionGroup(*sceneNode(), captions.value());
    if (!captions.value().enabled) {
        nameCaptionValid_ = true;
        labelCaptionValid_ = true;
        return;
    }
    invalidateNameCaption();
    invalidateLabelCaption();
}

void StationaryObject::updateCaptions() {
    if (!captionsBelowValid_) {
        for (GraphObject* child = firstChild(); child; child = child->nextSibling()) {
            if (!child->isKindOf(myClass))
                continue;
            auto* below = static_cast<StationaryObject*>(child);
            // A child whose flag is set is skipped with everything below it. This relies on
            // invalidateCaptionsUp having marked the whole way up from a changed object.
            if (!below->captionsBelowValid_)
                below->updateCaptions();
        }
        captionsBelowValid_ = true;
    }
    if (!nameCaptionValid_)
        updateNameCaption();
    if (!labelCaptionValid_)
        updateLabelCaption();
}

void StationaryObject::updateNameCaption() {
    // Set before the early return: an object without a captioned core object or a caption group is
    // not tried again until its name caption is invalidated.
    nameCaptionValid_ = true;
    KvCaptionGroup* group = captionGroupOf(*this);
    if (!captionedCoreObject() || !group)
        return;
    StationaryObject* origin = captionOrigin();
    // The object writes its own text if it has no origin to share with, a name of its own or
    // caption settings of its own. A null name gives an empty text.
    if (!origin || hasOwnName() || CaptionSetting(this, captionSettingsAttribute).isOwned()) {
        if (KvCaption* caption = captionAt(*group, nameCaptionPosition)) {
            const char* name = getName();
            setCaptionText(*caption, QString::fromUtf8(name ? name : ""), nameCaptionColour);
        }
        return;
    }
    // An outdated origin is made first, or its old text would be copied. The origin may in turn do
    // the same with its own origin.
    if (!origin->nameCaptionValid_)
        origin->updateNameCaption();
    if (const KvCaptionGroup* shared = captionGroupOf(*origin))
        copyCaption(*group, nameCaptionPosition, *shared);
}

void StationaryObject::updateLabelCaption() {
    labelCaptionValid_ = true;
    NwObj* core = captionedCoreObject();
    // captionGroupOf gives null without a scene node, so sceneNode() can be dereferenced from here
    // on.
    if (!core || !captionGroupOf(*this))
        return;
    StationaryObject* origin = captionOrigin();
    // Here the core decides on inheritance: the label is read from the core object unless it is
    // inherited and the caption settings are shared as well.
    if (!origin || !VantrixAPI3D::isLabelInherited(core) ||
        CaptionSetting(this, captionSettingsAttribute).isOwned()) {
        setLabelText(*sceneNode(), VantrixAPI3D::getLabel(core));
        return;
    }
    if (!origin->labelCaptionValid_)
        origin->updateLabelCaption();
    if (origin->sceneNode())
        copyLabelsFrom(*sceneNode(), *origin->sceneNode());
}

StationaryObject* StationaryObject::captionOrigin() const {
    GraphObject* origin = hasRealOrigin() ? originLink() : nullptr;
    return origin && origin->isKindOf(myClass) ? static_cast<StationaryObject*>(origin) : nullptr;
}

NwObj* StationaryObject::captionedCoreObject() const {
    NwObj* core = coreObject();
    VantrixAPI* api = VantrixAPI::Vantrix();
    return core && api && api->CanHaveCaptions(core) ? core : nullptr;
}

int StationaryObject::lookupAttributeIndex(const char* name) const {
    // Built once, on the first call, and shared by all objects. A name not among the five is
    // looked up in the base class.
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(stationaryAttributeNames, selfAniPathsAttribute, stationaryAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : GraphObject::lookupAttributeIndex(name);
}

int StationaryObject::obstacleForWorker() const {
    // The cast gives null for a missing attribute and for one of another kind; both read as 0,
    // which adds no obstacle.
    const auto* setting = dynamic_cast<const Attribute_Int*>(attribute(obstacleForWorkerAttribute));
    return setting ? setting->value() : 0;
}

void StationaryObject::addWorkerObstacleOutline(ObstacleMap& map, const Matrix4& world) {
    KvObject* node = sceneNode();
    if (!node)
        return;
    switch (obstacleForWorker()) {
    case 1:
        map.collectNode(*node, world);
        break;
    case 3:
        // The first index without a group ends the loop, so the groups are expected to be numbered
        // from 0 without gaps.
        for (int i = 0; KvGraphic* group = graphicGroupAt(*node, i); ++i)
            map.collectNode(*group, world);
        break;
    default:
        break;
    }
}
