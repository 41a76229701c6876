/*
 * Completes the coding dialog with the sequence coding's attributes and operators, looked up later
 * by their type.
 */
#include "KorvantUI/objectdialogs/GaSequenceDlg.h"

#include "KorvantUI/objectdialogs/pages/GaSequenceAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSequenceOperators.h"

// User-defined attributes are not added here, because addCodingPages appends that page itself.
GaSequenceDlg::GaSequenceDlg(ObjLink* link) : GaCodingDlg(templateId, link) {
    addCodingPages(new GaSequenceAttributes, new GaSequenceOperators);
}

GaSequenceAttributes* GaSequenceDlg::GetGaSequenceAttributesPage() const {
    return findFirstPage<GaSequenceAttributes>();
}

GaSequenceOperators* GaSequenceDlg::GetGaSequenceOperatorsPage() const {
    return findFirstPage<GaSequenceOperators>();
}
