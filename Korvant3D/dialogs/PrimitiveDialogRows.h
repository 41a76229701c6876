// The rows of the primitive dialogs' templates: the graphic group list on the first line, one
// control line every 18 dialog units below it (a label at the left, the field beside it, its
// unit beside that), and "Create" and "Cancel" under the last line.
#pragma once

#include "Korvant3D/dialogs/PrimitiveDialog.h"
#include "KorvantUI/framework/DialogTemplate.h"

namespace PrimitiveDialogRows {

constexpr int top(int line) {
    return 7 + 18 * line;
}
constexpr DialogControlRow label(int line, const char16_t* text, int id = 0, int x = 7) {
    return {id, DialogControlKind::staticText, 0, x, top(line) + 2, 80, 8, text};
}
constexpr DialogControlRow groupLabel = label(0, u"Graphic group:");
constexpr DialogControlRow groupList = {
    PrimitiveDialog::groupId, DialogControlKind::comboBox, 0, 90, top(0), 120, 60};
// A length or count edit, a placeholder for the dialog's own edit.
constexpr DialogControlRow edit(int id, int line) {
    return {id, DialogControlKind::placeholder, 0, 90, top(line), 60, 12};
}
constexpr DialogControlRow unit(int id, int line) {
    return {id, DialogControlKind::staticText, 0, 154, top(line) + 2, 30, 8, u""};
}
constexpr DialogControlRow list(int id, int line) {
    return {id, DialogControlKind::comboBox, 0, 90, top(line), 120, 60};
}
constexpr DialogControlRow materialButton(int id, int line, int x = 90) {
    return {id, DialogControlKind::placeholder, 0, x, top(line), 40, 14};
}
constexpr DialogControlRow checkBox(int id, int line, const char16_t* text) {
    return {id, DialogControlKind::checkBox, 0, 7, top(line) + 1, 80, 10, text};
}
constexpr DialogControlRow createButton(int line) {
    return {PrimitiveDialog::createId,
            DialogControlKind::button,
            0,
            103,
            top(line) + 4,
            50,
            14,
            u"Create"};
}
constexpr DialogControlRow cancelButton(int line) {
    return {DlgBase::cancelButtonId,
            DialogControlKind::button,
            0,
            160,
            top(line) + 4,
            50,
            14,
            u"Cancel"};
}
// The dialog's height for that many lines above the buttons.
constexpr int height(int line) {
    return top(line) + 25;
}
constexpr int width = 217;

} // namespace PrimitiveDialogRows
