// A link to a unit that does not keep it: it reads null once the unit is deleted, so a block that
// remembers the unit waiting for it never reaches one that is gone.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class MatToken;
class ObjLink;

class KORVANT_CORE_API UnitLink {
public:
    UnitLink() = default;
    UnitLink(const UnitLink&) = delete;
    UnitLink& operator=(const UnitLink&) = delete;
    ~UnitLink();

    // The unit while it exists; null when it is gone or none is linked.
    MatToken* unit() const;
    // Whether a unit was linked, alive or not.
    bool isSet() const { return link_ != nullptr; }
    // Links the unit (none for null), letting go of the one linked before.
    void set(MatToken* unit);

private:
    ObjLink* link_ = nullptr;
};
