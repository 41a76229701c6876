// The dialog of a time-sequence object: a list dialog whose first page shows the recorded table,
// followed by the start values, the recording settings and the user-defined attributes, filled
// and applied by the core through the page accessors.
#pragma once

#include "KorvantUI/framework/ListDlg.h"

class TimeSequenceContents;
class TimeSequenceRecording;
class TimeSequenceStartValue;

class KORVANT_UI_API TimeSequenceDlg : public ListDlg {
public:
    static constexpr int templateId = 1336;
    static constexpr int acceleratorId = 1409;

    // Takes over one user of the link; the contents page shows the object's list.
    explicit TimeSequenceDlg(ObjLink* link);

    int CreateDlg() override;
    TimeSequenceContents* GetTimeSequenceContentsPage() const;
    TimeSequenceStartValue* GetTimeSequenceStartValuePage() const;
    TimeSequenceRecording* GetTimeSequenceRecordingPage() const;
};
