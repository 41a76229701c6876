// The modal prompt for one line of text (a resource name, an order name, a line number): a
// caption, a prompt, an edit field with the initial text, OK and Cancel.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

namespace gantt {

class InsertDialog : public QDialog {
public:
    InsertDialog(const QString& caption, const QString& prompt, const QString& initialText,
                 QWidget* parent = nullptr);

    // The entered text after OK; the initial text after Cancel.
    std::u16string text() const { return text_; }
    QLineEdit* field() const { return field_; }
    QLabel* promptLabel() const { return prompt_; }

    void accept() override;

private:
    QLabel* prompt_;
    QLineEdit* field_;
    std::u16string text_;
};

} // namespace gantt
