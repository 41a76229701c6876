/*
 * Completes the coding dialog with the selection coding's attributes and operators, which the
 * accessors find again by type.
 */
#include "KorvantUI/objectdialogs/GaSelectionDlg.h"

#include "KorvantUI/objectdialogs/pages/GaSelectionAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSelectionOperators.h"

// The attributes go first, as addCodingPages adds its arguments in that order.
GaSelectionDlg::GaSelectionDlg(ObjLink* link) : GaCodingDlg(templateId, link) {
    addCodingPages(new GaSelectionAttributes, new GaSelectionOperators);
}

GaSelectionAttributes* GaSelectionDlg::GetGaSelectionAttributesPage() const {
    return findFirstPage<GaSelectionAttributes>();
}

GaSelectionOperators* GaSelectionDlg::GetGaSelectionOperatorsPage() const {
    return findFirstPage<GaSelectionOperators>();
}
