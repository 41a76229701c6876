// An inheritable pair of a drop-down list and a validating field under one id and one inherit
// button: the list at the left, 65 points wide, the field to its right. Picking an entry or
// typing makes the value the object's own; a text the core sets does not.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/ChangeArmedText.h"
#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/ComboInterface.h"
#include "KorvantUI/framework/EditInterface.h"

#include <QComboBox>

#include <string>

class KORVANT_UI_API ComboEditChCtrl : public ChangeCtrl,
                                       public ComboInterface,
                                       public EditInterface {
    Q_OBJECT

public:
    explicit ComboEditChCtrl(QWidget* parent = nullptr);

    bool createControl(QWidget& dialog, int id, int helpId) override;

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
    void SetEnableComboWindow(int enable) override { list_.setEnabled(enable); }
    int GetComboWindowEnabled() override { return list_.isEnabled(); }

    bool GetChangeFlag() override { return ChangeCtrl::GetChangeFlag(); }
    void SetChangeFlag(bool changed) override { ChangeCtrl::SetChangeFlag(changed); }
    std::u16string GetEditField() override { return field_.text().toStdU16String(); }
    void SetEditField(const char16_t* text) override;
    void SelectEditField() override { field_.selectAll(); }
    void SetEnableEditWindow(int enable) override { field_.setEnabled(enable); }
    int GetEditWindowEnabled() override { return field_.isEnabled(); }

    void SetCharSet(CVisValidEdit::VVEset set, const char16_t* characters = nullptr) {
        field_.SetValidCharSet(set, characters);
    }
    void SetAllowEmpty(int allow) { field_.SetAllowEmpty(allow); }
    void SetInvalid(bool invalid) { field_.SetInvalid(invalid); }
    void SetComboBoxWindowVisible(int show) { list_.setVisible(show); }
    int GetComboBoxWindowVisible() const { return list_.isVisible(); }
    long GetComboWidth() const { return list_.width(); }
    // The list takes the width at the left; the field starts 4 points after it.
    void SetComboWidth(long width);
    long GetEditWidth() const { return field_.width(); }
    // The field takes the width, from 69 points on; the list ends 18 points before it.
    void SetEditWidth(long width);
    QComboBox& list() { return list_; }
    CBaseEdit& field() { return field_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QComboBox list_;
    CBaseEdit field_;
    ChangeArmedText typing_;
    std::u16string handedOut_;
};
