// An inheritable choice: a drop-down list left of the inherit button. Picking another entry
// or typing into an editable one makes the value the object's own.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/ComboInterface.h"

#include <QComboBox>

#include <string>

class KORVANT_UI_API ComboChCtrl : public ChangeCtrl, public ComboInterface {
    Q_OBJECT

public:
    explicit ComboChCtrl(QWidget* parent = nullptr);

    // A list to pick from.
    bool createControl(QWidget& dialog, int id, int helpId) override;
    // A list whose text can also be typed.
    virtual bool createDropDownControl(QWidget& dialog, int id, int helpId);

    long AddString(const char16_t* text) override;
    long DeleteString(long index) override;
    long InsertString(long index, const char16_t* text) override;
    void ResetContent() override { list_.clear(); }
    long GetLBText(long index, const char16_t*& text) override;
    long GetCount() override { return list_.count(); }
    long GetLBTextLen(long index) override;
    long InitStorage(long items, long) override { return items; }
    void SetTopIndex(long) override {}
    void SetCurSel(long index) override;
    long GetCurSel() override { return list_.currentIndex(); }
    bool GetChangeFlag() override { return ChangeCtrl::GetChangeFlag(); }
    void SetChangeFlag(bool changed) override { ChangeCtrl::SetChangeFlag(changed); }
    void SetEnableComboWindow(int enable) override { list_.setEnabled(enable); }
    int GetComboWindowEnabled() override { return list_.isEnabled(); }

    // The list's text: the typed text of an editable list, else the selected entry's.
    std::u16string GetEditField() const { return list_.currentText().toStdU16String(); }
    // The list and the inherit button.
    void EnableWindow(int enable);
    QComboBox& list() { return list_; }

private:
    bool createList(QWidget& dialog, int id, int helpId, bool editable);

    QComboBox list_;
    std::u16string handedOut_;
};
