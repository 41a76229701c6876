// A speed: metres per second inside, the user's speed unit outside.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/PhysUnit.h"

class KORVANT_BASE_API PhysSpeed;
extern template class PhysUnit<PhysSpeed>;

class KORVANT_BASE_API PhysSpeed : public PhysUnit<PhysSpeed> {
public:
    using PhysUnit::PhysUnit;
    using PhysUnit::operator=;
};
