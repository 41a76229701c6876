/*
 * Completes the coding dialog with the set-allocation attributes and the operators page class that
 * range allocation uses too.
 */
#include "KorvantUI/objectdialogs/GaSetAllocDlg.h"

#include "KorvantUI/objectdialogs/pages/GaAllocationOperators.h"
#include "KorvantUI/objectdialogs/pages/GaSetAllocAttributes.h"

// Swapping the two arguments would compile but reverse the tabs, as both are plain page pointers.
GaSetAllocDlg::GaSetAllocDlg(ObjLink* link) : GaCodingDlg(templateId, link) {
    addCodingPages(new GaSetAllocAttributes, new GaAllocationOperators);
}

GaSetAllocAttributes* GaSetAllocDlg::GetGaSetAllocAttributesPage() const {
    return findFirstPage<GaSetAllocAttributes>();
}

GaAllocationOperators* GaSetAllocDlg::GetGaAllocationOperatorsPage() const {
    return findFirstPage<GaAllocationOperators>();
}
