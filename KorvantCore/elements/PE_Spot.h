// The common base of the elements that keep units at places rather than along a length: the
// entry of an admitted unit (entrance control first, then the unit is taken), and the removal
// of a held unit that the release operations share.
#pragma once

#include "KorvantCore/elements/ProdElement.h"

class KORVANT_CORE_API PE_Spot : public ProdElement {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    using ProdElement::ProdElement;

    const XQHRuntimeClass* getClass() const override;

    // Clears the reservation, then the entry.
    bool enter(MatToken& unit) override;
    // The station's entrance control runs with the unit before it is on the place, then the
    // unit is taken.
    virtual void enterPlace(MatToken& unit);
    // The exit is booked when the unit is this element's, then it is removed.
    void removeHeldUnit(MatToken& unit);
};
