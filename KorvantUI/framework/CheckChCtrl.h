// An inheritable switch: a check box left of the inherit button. Its caption is the library's
// text of the control's id when there is one, else the placeholder's. Pressing, releasing and
// clicking it each make the value the object's own and tell the dialog.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/ChangeCtrl.h"

#include <QCheckBox>

class KORVANT_UI_API CheckChCtrl : public ChangeCtrl {
    Q_OBJECT

public:
    explicit CheckChCtrl(QWidget* parent = nullptr);

    bool createControl(QWidget& dialog, int id, int helpId) override;
    bool GetCheckBox() const { return checkBox_.isChecked(); }
    void SetCheckBox(bool checked) { checkBox_.setChecked(checked); }
    QString GetCheckBoxName() const { return checkBox_.text(); }
    void SetCheckBoxName(const QString& caption) { checkBox_.setText(caption); }
    void SetEnableCheckBoxWindow(int enable) { checkBox_.setEnabled(enable); }
    int GetCheckBoxWindowEnabled() const { return checkBox_.isEnabled() ? 1 : 0; }
    // The check box and the inherit button.
    void EnableWindow(int enable);
    void ReadChBox(bool& checked, bool& changed) const;
    void WriteChBox(bool checked, bool changed);
    // The inherited value, and false, when one is given and the change flag is off.
    bool ReadChBox2(bool& value, const bool* inherited) const;
    QCheckBox& checkBox() { return checkBox_; }
    const QCheckBox& checkBox() const { return checkBox_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void userChanged();

    QCheckBox checkBox_;
};
