// The text-file dialog of a table editor: the column separator, the decimal separator and the
// time format with which the list is written to and read from text files. OK hands them to the
// editor its link names; the dialog closes itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"

#include <QDialog>

class ObjLink;
class QComboBox;

class KORVANT_CORE_API ListFileFormatDlg final : public QDialog, public ListDialogView {
public:
    // Takes over one user of the editor's link.
    ListFileFormatDlg(ObjLink* editor, const ListEditorDialogs::FileFields& fields,
                      QWidget* parent = nullptr);
    ~ListFileFormatDlg() override;

    void raise() override;
    void accept() override;
    void reject() override;

    ListEditorDialogs::FileFields fields() const;
    QComboBox& separatorBox() const { return *separator_; }
    QComboBox& decimalBox() const { return *decimal_; }
    QComboBox& timeFormatBox() const { return *timeFormat_; }

private:
    ObjLink* editor_;
    QComboBox* separator_;
    QComboBox* decimal_;
    QComboBox* timeFormat_;
};
