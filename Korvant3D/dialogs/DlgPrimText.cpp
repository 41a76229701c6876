#include "Korvant3D/dialogs/DlgPrimText.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/pages/CColorBtn.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "Korvant3D/scene/TextBoards.h"

#include <QPlainTextEdit>

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimText = DlgPrimText;

// The text field is 48 units high, so it runs past row 1, and the next label starts at row 4 to
// leave it room.
constexpr std::array<DialogControlRow, 12> primTextRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Text:"),
    {PrimText::textId, DialogControlKind::placeholder, 0, 90, PR::top(1), 120, 48},
    PR::label(4, u"Text color:"),
    PR::materialButton(PrimText::textColourId, 4),
    PR::label(5, u"Background color:"),
    PR::materialButton(PrimText::backgroundColourId, 5),
    PR::label(6, u"Alignment:"),
    PR::list(PrimText::alignmentId, 6),
    PR::createButton(7),
    PR::cancelButton(7),
}};
constexpr DialogTemplate primTextLayout{PrimText::templateId, 0, PR::width, PR::height(7),
                                        primTextRows};

} // namespace

DlgPrimText::Settings& DlgPrimText::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimText::DlgPrimText() : PrimitiveDialog(templateId, u"Create Text") {
    DialogTemplates::add(primTextLayout);
}

// Null when the control is missing or is not a QPlainTextEdit, so callers test the result.
QPlainTextEdit* DlgPrimText::textEdit() const {
    return qobject_cast<QPlainTextEdit*>(control(textId));
}

CColorBtn* DlgPrimText::colourButton(int id) const {
    return dynamic_cast<CColorBtn*>(control(id));
}

void DlgPrimText::makeControls() {
    fillChoices(alignmentId);
    // Enter breaks the line in the text; Tab moves on to the next control.
    replacePlaceholder<QPlainTextEdit>(*this, textId)->setTabChangesFocus(true);
    // The layout has material buttons in these two places; colourButton() returns a CColorBtn for
    // them only once they are replaced here.
    replacePlaceholder<CColorBtn>(*this, textColourId);
    replacePlaceholder<CColorBtn>(*this, backgroundColourId);
}

void DlgPrimText::showValues() {
    const Settings& values = remembered();
    if (QPlainTextEdit* text = textEdit())
        text->setPlainText(values.text);
    if (CColorBtn* colour = colourButton(textColourId))
        colour->SetColor(values.textColour);
    if (CColorBtn* colour = colourButton(backgroundColourId))
        colour->SetColor(values.backgroundColour);
    setListIndex(alignmentId, values.alignment);
}

void DlgPrimText::create() {
    storeGroupEntry();
    Settings& values = remembered();
    if (const QPlainTextEdit* text = textEdit())
        values.text = text->toPlainText();
    values.alignment = listIndex(alignmentId);
    // Only a text without a single character is refused: spaces or one line break pass. The
    // colours are read after this check, so a refusal leaves the remembered ones as they were,
    // while text and alignment are already stored.
    if (values.text.isEmpty()) {
        refuse(noTextMessage);
        return;
    }
    if (const CColorBtn* colour = colourButton(textColourId))
        values.textColour = colour->GetColor();
    if (const CColorBtn* colour = colourButton(backgroundColourId))
        values.backgroundColour = colour->GetColor();
    finish(createTextBoard(values.text, values.textColour, values.backgroundColour,
                           values.alignment, -1, plateThickness),
           nullptr);
}
