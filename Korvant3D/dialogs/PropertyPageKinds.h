// The concrete pages of the 3D properties dialog as data: one row a kind, naming how its page
// is made. The tab area makes its pages from these rows unless a maker was set for a kind.
#pragma once

#include "Korvant3D/dialogs/CPropertiesTabArea.h"

#include <span>

struct PropertyPageKind {
    PropPageBase::Kind kind;
    std::unique_ptr<PropPageBase> (*make)(DlgObjProperties& host);
};

KORVANT_3D_API std::span<const PropertyPageKind> propertyPageKinds();
