/*
 * Builds a list dialog of two pages, the contents and the start values, which the accessors find
 * by type.
 */
#include "KorvantUI/objectdialogs/PassiveTimeSequenceDlg.h"

#include "KorvantUI/objectdialogs/pages/TimeSequenceContents.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceStartValue.h"

PassiveTimeSequenceDlg::PassiveTimeSequenceDlg(ObjLink* link) : ListDlg(templateId, link) {
    setWindowTitle(QStringLiteral("Dialog"));
    // The contents page also receives the link, while the start value page is made without it.
    AddPage(new TimeSequenceContents(link));
    AddPage(new TimeSequenceStartValue);
}

// The accelerator id is the same number that the coding dialogs use.
int PassiveTimeSequenceDlg::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

TimeSequenceContents* PassiveTimeSequenceDlg::GetTimeSequenceContentsPage() const {
    return findFirstPage<TimeSequenceContents>();
}

TimeSequenceStartValue* PassiveTimeSequenceDlg::GetTimeSequenceStartValuePage() const {
    return findFirstPage<TimeSequenceStartValue>();
}
