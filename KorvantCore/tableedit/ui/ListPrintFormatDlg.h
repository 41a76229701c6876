// The print set-up dialog of a table editor: one check box per print flag of the list. OK hands
// the checked flags to the editor its link names; the dialog closes itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class ObjLink;
class QCheckBox;

class KORVANT_CORE_API ListPrintFormatDlg final : public QDialog, public ListDialogView {
public:
    // Takes over one user of the editor's link.
    ListPrintFormatDlg(ObjLink* editor, std::uint8_t printFlags, QWidget* parent = nullptr);
    ~ListPrintFormatDlg() override;

    void raise() override;
    void accept() override;
    void reject() override;

    // The flags the check boxes show checked.
    std::uint8_t checkedFlags() const;
    // The check box of a flag, or null.
    QCheckBox* boxOf(std::uint8_t flag) const;

private:
    struct FlagBox {
        std::uint8_t flag;
        QCheckBox* box;
    };

    ObjLink* editor_;
    std::vector<FlagBox> boxes_;
};
