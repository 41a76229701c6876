#include "Korvant3D/model/DisplayObject.h"

#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass DisplayObject::myClass{&StationaryObject::myClass, 0, 0, "DisplayObject",
                                       sizeof(DisplayObject)};

namespace {

const MetaClassInitializer displayObjectRecord(&DisplayObject::myClass);

} // namespace
