// The window of a dialog with elements: a static text, an input with its label, a button or a
// drop-down list per element, laid out in the font's character units, and the standard buttons
// OK, Cancel and Apply. What the user does goes to the dialog object as its action with the
// control's id; each control is named after its element.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QDialog>

#include <cstdint>
#include <map>
#include <string_view>

class QPushButton;
class UserDialog;

class KORVANT_CORE_API CUserDlg : public QDialog {
public:
    CUserDlg(UserDialog& dialog, std::int32_t x, std::int32_t y);

    UserDialog& dialog() const { return dialog_; }
    // The control with the id (an input's edit), or null.
    QWidget* control(std::uint16_t id) const;
    QWidget* label(std::uint16_t id) const;
    // The caption of an input's label, a static text or a button.
    void setCaption(std::uint16_t id, const QString& text);

    // The dialog closed the window: nothing goes to it any more.
    void detach() { detached_ = true; }

    // The windows of dialogs with elements from now on.
    static void install();

protected:
    void reject() override;

private:
    void addControls();
    void send(std::string_view action, std::uint16_t id = 0);
    // Sizes the window to its controls and the standard buttons, then places it.
    void placeAt(std::int32_t x, std::int32_t y);

    UserDialog& dialog_;
    std::map<std::uint16_t, QWidget*> controls_;
    std::map<std::uint16_t, QWidget*> labels_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
    bool detached_ = false;
};
