// "Select Shift Calendar": the path of a frame's shift calendar, with its browse button and the
// inherit button that tells whether it is the frame's own. Only shift calendars are offered.
// OK keeps what the user left; Cancel keeps nothing.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <string>

class ObjLink;

class KORVANT_UI_API ShiftCalendarDlg : public CBaseDialog {
public:
    static constexpr int templateId = 1495;
    static constexpr int calendarId = 2889;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    // Paths are read from the frame; the field holds a user of its link of its own.
    ShiftCalendarDlg(QWidget* parent, ObjLink* frame);

    EditPushChCtrl& calendarField() { return calendarField_; }

    // Shown when the dialog opens; what the user left on OK.
    std::u16string path;
    bool changed = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();

    EditPushChCtrl calendarField_;
    bool filled_ = false;
};
