// The dialog of a plain time sequence: a list dialog with the sequence's table and its start
// values, and no page of user-defined attributes, as a plain sequence has none.
#pragma once

#include "KorvantUI/framework/ListDlg.h"

class TimeSequenceContents;
class TimeSequenceStartValue;

class KORVANT_UI_API PassiveTimeSequenceDlg : public ListDlg {
public:
    static constexpr int templateId = 1407;
    static constexpr int acceleratorId = 1409;

    // Takes over one user of the link, which names the sequence.
    explicit PassiveTimeSequenceDlg(ObjLink* link);

    int CreateDlg() override;
    TimeSequenceContents* GetTimeSequenceContentsPage() const;
    TimeSequenceStartValue* GetTimeSequenceStartValuePage() const;
};
