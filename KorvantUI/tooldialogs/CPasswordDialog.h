// The password question: one masked field, or two when a password is being defined and must be
// typed twice alike. The typed password leaves the dialog as UTF-8 through `result`; every
// copy the dialog made of it is overwritten before the dialog lets go of it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <cstdint>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;

class KORVANT_UI_API CPasswordDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1424;
    static constexpr int passwordId = 2588;
    static constexpr int confirmationId = 2589;
    static constexpr int confirmationLabelId = 2590;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // The core's "The two passwords do not match."
    static constexpr int mismatchMessage = 8513;
    // Caption numbers name a text of the library up to this one.
    static constexpr std::uint32_t highestCaptionNumber = 65000;

    // The caption is a text of the library by number or a text cleaned like a menu label; an
    // empty one keeps the template's "Password". Template 0 is the dialog's own.
    CPasswordDialog(std::uint32_t captionNumber, bool confirm, int dialogTemplate = 0);
    CPasswordDialog(std::u16string_view caption, bool confirm, int dialogTemplate = 0);
    ~CPasswordDialog() override;

    // Runs the dialog. On OK `result` points at the password (UTF-8), valid while the dialog
    // exists; on Cancel it is null. The dialog's wide copy is wiped and emptied either way.
    int DoModal();

    // Set before running, a defining dialog shows it in both fields.
    const char* result = nullptr;
    // Said above the fields when not empty: what the password protects.
    std::u16string note;

    // The caption of the last dialog made.
    static const std::u16string& caption() { return caption_; }
    // A caption text as the dialog shows it: "&&" gives "&", a single "&" and "..." go.
    static std::u16string cleanedCaption(std::u16string_view text);

    QLineEdit& passwordControl() const;
    QLineEdit& confirmationControl() const;
    // What the dialog holds of the typed text between OK and its hand-over.
    const std::u16string& enteredText() const { return entered_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build(bool confirm, int dialogTemplate);
    void OnOK();
    void showNote();

    static std::u16string caption_;

    bool confirm_;
    bool filled_ = false;
    std::u16string entered_;
    std::string typed_;
};
