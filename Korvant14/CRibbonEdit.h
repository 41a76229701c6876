// An edit box of the ribbon: free text or numeric input (digits and the decimal point), as
// wide as its width in characters.
#pragma once

#include <QLineEdit>

struct RibbonElement;

class CRibbonEdit : public QLineEdit {
public:
    enum InputMode : unsigned { freeText = 0, numeric = 2 };

    CRibbonEdit(RibbonElement& element, unsigned widthInCharacters, InputMode mode,
                QWidget* parent = nullptr);

    InputMode inputMode() const { return mode_; }
    unsigned widthInCharacters() const { return widthInCharacters_; }
    // Whether the text typed so far is acceptable; a refused text beeps.
    bool ValidateText(const QString& text) const;

private:
    InputMode mode_;
    unsigned widthInCharacters_;
};
