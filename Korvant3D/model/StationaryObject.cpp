#include "Korvant3D/model/StationaryObject.h"

#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/pages/CPropPageSelfAnimation.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"

#include <iterator>

XQHRuntimeClass StationaryObject::myClass{&GraphObject::myClass, 0, 0, "StationaryObject",
                                          sizeof(StationaryObject)};
const std::int32_t StationaryObject::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer stationaryObjectRecord(&StationaryObject::myClass);

constexpr int stationaryAttributeKinds[] = {kindIndexedAnimations, kindCoordinate, kindCoordinate,
                                            kindInt, kindCaptionSettings};
constexpr const char* stationaryAttributeNames[] = {
    "SelfAniPaths", "AniRotationAxis", "AniRotationCenter", "ObstacleForWorker", "CaptionSettings"};
constexpr int stationaryAttributeCount = static_cast<int>(std::size(stationaryAttributeKinds));
static_assert(std::size(stationaryAttributeNames) == std::size(stationaryAttributeKinds));

const bool stationaryAttributeNamesRegistered =
    (AttributeNames::registerNames(StationaryObject::classNumber, stationaryAttributeNames,
                                   StationaryObject::selfAniPathsAttribute,
                                   stationaryAttributeCount),
     true);

} // namespace

StationaryObject::StationaryObject(GraphObject* parent, GraphObject* origin, int mode)
    : GraphObject(parent, origin, mode) {
    declareAttributes(classNumber, selfAniPathsAttribute, stationaryAttributeKinds,
                      stationaryAttributeCount, origin, mode);
    if (origin)
        return;
    // A turntable made from scratch turns about the downward axis.
    auto* axis = static_cast<Attribute_Coordinate*>(attribute(aniRotationAxisAttribute));
    if (axis->hasFlag(Attribute::owned))
        axis->setQuietly(DCoordinate3d{0, 0, -1});
}

void StationaryObject::attributeChanged(Attribute* changed, const void* source) {
    if (changed && changed == attribute(selfAniPathsAttribute))
        CPropPageSelfAnimation::pathsChangedOutside(*this);
    GraphObject::attributeChanged(changed, source);
}

int StationaryObject::lookupAttributeIndex(const char* name) const {
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(stationaryAttributeNames, selfAniPathsAttribute, stationaryAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : GraphObject::lookupAttributeIndex(name);
}
