#include "Korvant3D/model/Attribute_Int.h"

#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass Attribute_Int::myClass{&Attribute::myClass, 0, 0, "Attribute_Int",
                                       sizeof(Attribute_Int)};

namespace {

const MetaClassInitializer intRecord(&Attribute_Int::myClass);

} // namespace
