// The event controller's dialog: the simulation time and the run buttons of its Controls page.
// Every button hands its action to the core through the facade with the link of the
// controller; the core fills the dialog.
#pragma once

#include "KorvantUI/framework/CBaseDialog.h"

#include <string>

class ObjLink;
class QAbstractButton;
class QLineEdit;

class KORVANT_UI_API CEventCtlDialog : public CBaseDialog {
public:
    // The actions the dialog sends.
    enum Action : int {
        actionStartStop = 2,
        actionFastForward = 3,
        actionReset = 4,
        actionRealtime = 8,
        actionSingleStep = 230,
    };

    // Takes over one user of the link.
    explicit CEventCtlDialog(ObjLink* link);
    ~CEventCtlDialog() override;

    // The open dialog of the object behind the link, or null.
    static CEventCtlDialog* forObject(const ObjLink* link);

    void setTimeText(const std::u16string& text);
    std::u16string timeText() const;
    // The check states of the start/stop and fast-forward buttons and of "Real-time x".
    void setRunState(bool running, bool fastForward, bool realtime);
    // The button of the action, or null.
    QAbstractButton* button(Action action) const;

private:
    // The button sends the action when clicked.
    QAbstractButton* bind(QAbstractButton* button, Action action);

    ObjLink* link_;
    QLineEdit* time_;
};
