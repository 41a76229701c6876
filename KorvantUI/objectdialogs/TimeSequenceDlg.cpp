#include "KorvantUI/objectdialogs/TimeSequenceDlg.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceContents.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceRecording.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceStartValue.h"

TimeSequenceDlg::TimeSequenceDlg(ObjLink* link) : ListDlg(templateId, link) {
    setWindowTitle(QStringLiteral("Time Sequence"));
    AddPage(new TimeSequenceContents(link));
    AddPage(new TimeSequenceStartValue);
    AddPage(new TimeSequenceRecording);
    AddPage(new CCustomAttr);
}

int TimeSequenceDlg::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

TimeSequenceContents* TimeSequenceDlg::GetTimeSequenceContentsPage() const {
    return findFirstPage<TimeSequenceContents>();
}

TimeSequenceStartValue* TimeSequenceDlg::GetTimeSequenceStartValuePage() const {
    return findFirstPage<TimeSequenceStartValue>();
}

TimeSequenceRecording* TimeSequenceDlg::GetTimeSequenceRecordingPage() const {
    return findFirstPage<TimeSequenceRecording>();
}
