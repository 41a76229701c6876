/*
 * Extends the shared flow control page with two labelled rows, which the base receives as extra
 * template rows. Initialisation builds the two controls on their placeholders, after which a
 * choice in the list goes out as an action and the successor field is limited when it loses focus.
 */
#include "KorvantUI/objectdialogs/pages/CFlowControlExit.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"

#include <QEvent>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> flowExitRows = {{
    {CFlowControlExit::attributeTypeLabelId, DialogControlKind::staticText, 0, 7, 74, 60, 10,
     u"Attribute type:"},
    {CFlowControlExit::attributeTypeId, DialogControlKind::placeholder, 0, 70, 72, 110, 12},
    {CFlowControlExit::defaultSuccessorLabelId, DialogControlKind::staticText, 0, 7, 90, 60, 10,
     u"Default successor:"},
    {CFlowControlExit::defaultSuccessorId, DialogControlKind::placeholder, 0, 70, 88, 50, 12},
}};

} // namespace

CFlowControlExit::CFlowControlExit()
    : CFlowControlBase(exitIds, "CFlowControlExit", flowExitRows) {}

// The base must succeed first; a failure in any of the three steps returns false before a signal
// or filter is connected.
bool CFlowControlExit::OnInitDialog() {
    if (!CFlowControlBase::OnInitDialog() ||
        !attributeType.createControl(*this, attributeTypeId, 0) ||
        !defaultSuccessor.createControl(*this, defaultSuccessorId, 0))
        return false;
    defaultSuccessor.SetCharSet(ValidSyntax::signedDecimal);
    // QComboBox emits activated for a choice by the user, not when code sets the index, so filling
    // the list sends no action.
    connect(&attributeType.list(), &QComboBox::activated, this,
            [this] { sendAction(actionAttributeType); });
    defaultSuccessor.field().installEventFilter(this);
    return true;
}

// Limits the entry when editing ends rather than at each key. The event still goes to the base, so
// the field handles its focus loss as usual.
bool CFlowControlExit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == &defaultSuccessor.field())
        PageRows::limitDefaultSuccessor(defaultSuccessor);
    return CFlowControlBase::eventFilter(watched, event);
}

// Shows or hides a label together with its control; rows other than these two are left to the
// base.
void CFlowControlExit::showRow(Row row, bool shown) {
    if (row == Row::attributeKind)
        PageRows::show(*this, {attributeTypeLabelId, attributeTypeId}, shown);
    else if (row == Row::defaultSuccessor)
        PageRows::show(*this, {defaultSuccessorLabelId, defaultSuccessorId}, shown);
    else
        CFlowControlBase::showRow(row, shown);
}
