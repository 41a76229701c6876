#include "Korvant3D/model/StationaryObject.h"

#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass StationaryObject::myClass{&GraphObject::myClass, 0, 0, "StationaryObject",
                                          sizeof(StationaryObject)};

namespace {

const MetaClassInitializer stationaryObjectRecord(&StationaryObject::myClass);

} // namespace
