#include "Korvant3D/model/Attribute_Bool.h"

#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass Attribute_Bool::myClass{&Attribute::myClass, 0, 0, "Attribute_Bool",
                                        sizeof(Attribute_Bool)};

namespace {

const MetaClassInitializer boolRecord(&Attribute_Bool::myClass);

} // namespace
