#include "Korvant3D/model/MovableObject.h"

#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass MovableObject::myClass{&GraphObject::myClass, 0, 0, "MovableObject",
                                       sizeof(MovableObject)};

namespace {

const MetaClassInitializer movableObjectRecord(&MovableObject::myClass);

} // namespace
