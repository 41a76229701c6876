// The go-to dialog of a table editor: the column and row to show first, with the list's
// occupied column and row counts. OK and Cancel go to the editor its link names, and the dialog
// closes itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"

#include <QDialog>

class ObjLink;
class QLabel;
class QLineEdit;

class KORVANT_CORE_API ListGoToDlg final : public QDialog, public ListDialogView {
public:
    // Takes over one user of the editor's link.
    ListGoToDlg(ObjLink* editor, const ListEditorDialogs::GoToFields& fields,
                QWidget* parent = nullptr);
    ~ListGoToDlg() override;

    void raise() override;
    void accept() override;
    void reject() override;

    QLineEdit& columnEdit() const { return *column_; }
    QLineEdit& rowEdit() const { return *row_; }
    QLabel& occupiedColumns() const { return *occupiedColumns_; }
    QLabel& occupiedRows() const { return *occupiedRows_; }

private:
    ObjLink* editor_;
    QLineEdit* column_;
    QLineEdit* row_;
    QLabel* occupiedColumns_;
    QLabel* occupiedRows_;
};
