/*
 * Builds a fixed-width line edit whose validator passes each edited text back to the edit's own
 * ValidateText, so the input mode decides what can be typed.
 */
#include "Korvant14/CRibbonEdit.h"

#include "Korvant14/RibbonElement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QValidator>

namespace {

// The edit's text goes through ValidateText as it is typed.
class EditValidator : public QValidator {
public:
    EditValidator(const CRibbonEdit& edit) : QValidator(nullptr), edit_(edit) {}
    State validate(QString& text, int&) const override {
        // Invalid, unlike Intermediate, makes the line edit refuse the keystroke and keep its
        // earlier text.
        return edit_.ValidateText(text) ? Acceptable : Invalid;
    }

private:
    const CRibbonEdit& edit_;
};

} // namespace

CRibbonEdit::CRibbonEdit(RibbonElement& element, unsigned widthInCharacters, InputMode mode,
                         QWidget* parent)
    : QLineEdit(parent), mode_(mode), widthInCharacters_(widthInCharacters) {
    setObjectName(QString::number(element.command));
    setToolTip(element.toolTip);
    setFixedWidth(static_cast<int>(widthInCharacters) * fontMetrics().maxWidth());
    auto* validator = new EditValidator(*this);
    // setValidator takes no ownership; as a child the validator goes with the edit it refers to.
    validator->setParent(this);
    setValidator(validator);
}

bool CRibbonEdit::ValidateText(const QString& text) const {
    // Empty text passes in numeric mode too, so the field can be cleared.
    if (mode_ == freeText || text.isEmpty())
        return true;
    // Characters are checked singly, not the number they form: "12.5" passes, "-5" is refused at
    // its minus sign.
    for (QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.')) {
            QApplication::beep();
            return false;
        }
    return true;
}
