/*
 * Completes the coding dialog with the range-allocation attributes and the allocation operators,
 * both found again by their type.
 */
#include "KorvantUI/objectdialogs/GaRangeAllocDlg.h"

#include "KorvantUI/objectdialogs/pages/GaAllocationOperators.h"
#include "KorvantUI/objectdialogs/pages/GaRangeAllocAttributes.h"

// The base constructor has already added the contents page, so these two follow it.
GaRangeAllocDlg::GaRangeAllocDlg(ObjLink* link) : GaCodingDlg(templateId, link) {
    addCodingPages(new GaRangeAllocAttributes, new GaAllocationOperators);
}

GaRangeAllocAttributes* GaRangeAllocDlg::GetGaRangeAllocAttributesPage() const {
    return findFirstPage<GaRangeAllocAttributes>();
}

GaAllocationOperators* GaRangeAllocDlg::GetGaAllocationOperatorsPage() const {
    return findFirstPage<GaAllocationOperators>();
}
