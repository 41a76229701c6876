// An inheritable group that can be switched on and off: its title is a check box with its
// inherit button, standing where the group's frame line breaks for them; the group box is a
// sibling of the control in the dialog.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CheckChCtrl.h"

#include <QGroupBox>

class KORVANT_UI_API GroupCheckChCtrl : public CheckChCtrl {
    Q_OBJECT

public:
    explicit GroupCheckChCtrl(QWidget* parent = nullptr);

    bool createControl(QWidget& dialog, int id, int helpId) override;
    // The check box with room for the inherit button, in screen coordinates; empty before
    // the control is made.
    QRect GetCheckChRect() const;
    void EnableCheckBox(int enable) { checkBox().setEnabled(enable); }
    // The control grows or shrinks by the button's room.
    void SetChangeFlagWindowVisible(int show) override;
    QGroupBox& group() { return group_; }

private:
    QGroupBox group_;
    bool flagButtonShown_ = true;
    bool created_ = false;
};
