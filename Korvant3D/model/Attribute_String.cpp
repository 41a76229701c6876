#include "Korvant3D/model/Attribute_String.h"

#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass Attribute_String::myClass{&Attribute::myClass, 0, 0, "Attribute_String",
                                          sizeof(Attribute_String)};

namespace {

const MetaClassInitializer stringRecord(&Attribute_String::myClass);

} // namespace
