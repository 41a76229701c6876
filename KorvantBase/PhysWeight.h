// A weight: kilograms inside, the user's weight unit outside.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/PhysUnit.h"

class KORVANT_BASE_API PhysWeight;
extern template class PhysUnit<PhysWeight>;

class KORVANT_BASE_API PhysWeight : public PhysUnit<PhysWeight> {
public:
    using PhysUnit::PhysUnit;
    using PhysUnit::operator=;

    // Weights have no user-defined unit, so the factor comes alone.
    static void setSystemUnit(double factor) { calcPropFactor = factor; }

    Object* copy() const override;
};
