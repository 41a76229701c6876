#include "Korvant3D/model/StationaryObject.h"

#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"

#include <iterator>

XQHRuntimeClass StationaryObject::myClass{&GraphObject::myClass, 0, 0, "StationaryObject",
                                          sizeof(StationaryObject)};
const std::int32_t StationaryObject::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer stationaryObjectRecord(&StationaryObject::myClass);

constexpr int stationaryAttributeKinds[] = {kindInt, kindCaptionSettings};
constexpr const char* stationaryAttributeNames[] = {"ObstacleForWorker", "CaptionSettings"};
constexpr int stationaryAttributeCount = static_cast<int>(std::size(stationaryAttributeKinds));
static_assert(std::size(stationaryAttributeNames) == std::size(stationaryAttributeKinds));

const bool stationaryAttributeNamesRegistered =
    (AttributeNames::registerNames(StationaryObject::classNumber, stationaryAttributeNames,
                                   StationaryObject::obstacleForWorkerAttribute,
                                   stationaryAttributeCount),
     true);

} // namespace

StationaryObject::StationaryObject(GraphObject* parent, GraphObject* origin, int mode)
    : GraphObject(parent, origin, mode) {
    declareAttributes(classNumber, obstacleForWorkerAttribute, stationaryAttributeKinds,
                      stationaryAttributeCount, origin, mode);
}

int StationaryObject::lookupAttributeIndex(const char* name) const {
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(stationaryAttributeNames, obstacleForWorkerAttribute, stationaryAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : GraphObject::lookupAttributeIndex(name);
}
