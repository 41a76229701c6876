// A length: metres inside, the user's length unit outside.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/PhysUnit.h"

class KORVANT_BASE_API PhysLength;
extern template class PhysUnit<PhysLength>;

class KORVANT_BASE_API PhysLength : public PhysUnit<PhysLength> {
public:
    using PhysUnit::PhysUnit;
    using PhysUnit::operator=;

    Object* copy() const override;
};
