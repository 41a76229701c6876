// The text field of an inheritable control: the user's edit makes the value the object's own,
// a text the core sets does not, and each change and focus change is told as the control's
// command.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QObject>

class CBaseEdit;
class ChangeCtrl;
class EditInterface;

class KORVANT_UI_API ChangeArmedText : public QObject {
public:
    // `values` is the control as its values are set, so that its own change flag is used.
    ChangeArmedText(ChangeCtrl& control, EditInterface& values, CBaseEdit& field);

    // A text the core sets: its change notice leaves the change flag alone.
    void setText(const char16_t* text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChangeCtrl& control_;
    CBaseEdit& field_;
    bool armed_ = true;
};
