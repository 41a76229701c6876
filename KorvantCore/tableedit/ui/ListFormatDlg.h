// The list format dialog of a table editor: the pages Settings, Permissions and, as the marked
// scope has them, Dimension and Data Type, and for a table-like type the table editor of the
// nested lists' format, over the range they format. OK and Apply hand the
// controls to the editor its link names; Cancel and OK (once applied) close the dialog. The
// editor owns the dialog: it fills the controls and they tell it when the data type changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"

#include <QDialog>

#include <cstdint>

class ObjLink;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class KORVANT_CORE_API ListFormatDlg final : public QDialog, public ListFormatView {
public:
    // Takes over one user of the editor's link.
    ListFormatDlg(ObjLink* editor, const ListFormatFields& fields, QWidget* parent = nullptr);
    ~ListFormatDlg() override;

    void raise() override;
    void showFields(const ListFormatFields& fields) override;
    ListFormatFields fields() const override;
    void destroy() override;
    ListEditorWindow* openNestedListPage(ObjLink* editor, const std::string& title) override;
    void accept() override;
    void reject() override;
    // The Apply button.
    void apply();

    QTabWidget& pages() const { return *pages_; }
    QLineEdit& rangeEdit() const { return *range_; }
    QComboBox& alignmentBox() const { return *alignment_; }
    QComboBox& fontSizeBox() const { return *fontSize_; }
    QPushButton& fontColourButton() const { return *fontColour_; }
    QPushButton& backgroundColourButton() const { return *backgroundColour_; }
    QCheckBox& indexInContentsBox() const { return *indexInContents_; }
    QCheckBox& flowReadOnlyBox() const { return *flowReadOnly_; }
    QCheckBox& editorReadOnlyBox() const { return *editorReadOnly_; }
    QLineEdit& rowsEdit() const { return *rows_; }
    QLineEdit& columnsEdit() const { return *columns_; }
    QLineEdit& widthEdit() const { return *width_; }
    QComboBox& dataTypeBox() const { return *dataType_; }
    QLineEdit& formatStringEdit() const { return *formatString_; }
    QCheckBox& commonFormatBox() const { return *commonFormat_; }
    QCheckBox& fastIndexBox() const { return *fastIndex_; }
    QCheckBox& uniqueKeyBox() const { return *uniqueKey_; }
    QPushButton& applyButton() const { return *apply_; }
    // The pages the dialog has in turn.
    QWidget* settingsPage() const { return settingsPage_; }
    QWidget* permissionsPage() const { return permissionsPage_; }
    QWidget* dimensionPage() const { return dimensionPage_; }
    QWidget* dataTypePage() const { return dataTypePage_; }
    // The page that shows the nested lists' format, while there is one.
    QWidget* nestedListPage() const;

private:
    void buildSettings();
    void buildPermissions();
    void buildDimension();
    void buildDataType();
    // Keeps the optional pages in their order: Settings, Permissions, Dimension, Data Type.
    void showPage(QWidget* page, bool shown, int before);
    void onDataTypeChosen(int position);
    // The platform's colour choice for the button's colour.
    void pickColour(QPushButton& button);

    ObjLink* editor_;
    ListFormatFields shown_;
    QTabWidget* pages_;
    QLineEdit* range_;
    QWidget* settingsPage_ = nullptr;
    QWidget* permissionsPage_ = nullptr;
    QWidget* dimensionPage_ = nullptr;
    QWidget* dataTypePage_ = nullptr;
    QComboBox* alignment_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QPushButton* fontColour_ = nullptr;
    QPushButton* backgroundColour_ = nullptr;
    QCheckBox* indexInContents_ = nullptr;
    QCheckBox* flowReadOnly_ = nullptr;
    QCheckBox* editorReadOnly_ = nullptr;
    QLineEdit* rows_ = nullptr;
    QLineEdit* columns_ = nullptr;
    QLineEdit* width_ = nullptr;
    QComboBox* dataType_ = nullptr;
    QLabel* formatStringLabel_ = nullptr;
    QLineEdit* formatString_ = nullptr;
    QCheckBox* commonFormat_ = nullptr;
    QCheckBox* fastIndex_ = nullptr;
    QCheckBox* uniqueKey_ = nullptr;
    QPushButton* apply_ = nullptr;
};
