// An acceleration: metres per second squared inside, the user's unit outside.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/PhysUnit.h"

class KORVANT_BASE_API PhysAcceleration;
extern template class PhysUnit<PhysAcceleration>;

class KORVANT_BASE_API PhysAcceleration : public PhysUnit<PhysAcceleration> {
public:
    using PhysUnit::PhysUnit;
    using PhysUnit::operator=;
};
