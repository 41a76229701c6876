// A modal text, typed or taken from a list of proposals, as the caller gives the proposals,
// the title and the label of the field; OK waits for a choice or an edit.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class KORVANT_UI_API CStringEditSelection : public QDialog {
public:
    static constexpr int templateId = 1535;
    static constexpr int listId = 3028;
    static constexpr int labelId = 3031;
    static constexpr int editId = 2231;

    // `text` takes the field's text on OK.
    CStringEditSelection(const std::vector<std::u16string>& texts, std::u16string& text,
                         QWidget* parent = nullptr);

    void setTitle(const std::u16string& title);
    void setStaticTextEdit(const std::u16string& label);
    QListWidget& list() const { return *list_; }
    QLineEdit& edit() const { return *edit_; }
    QPushButton& okButton() const { return *ok_; }

    void accept() override;

private:
    QListWidget* list_;
    QLabel* label_;
    QLineEdit* edit_;
    QPushButton* ok_;
    std::u16string& text_;
};
