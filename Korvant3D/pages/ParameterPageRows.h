// The rows of the parameter pages' templates: one control line every 18 dialog units, a label
// at the left, the field beside it and its unit beside that.
#pragma once

#include "Korvant3D/pages/CPropPageGraphicParameters.h"
#include "KorvantUI/framework/DialogTemplate.h"

namespace ParameterPageRows {

constexpr int top(int line) {
    return 7 + 18 * line;
}
constexpr DialogControlRow label(int line, const char16_t* text, int id = 0) {
    return {id, DialogControlKind::staticText, 0, 7, top(line) + 2, 80, 8, text};
}
// A length or count edit, a placeholder for the page's own edit.
constexpr DialogControlRow edit(int id, int line) {
    return {id, DialogControlKind::placeholder, 0, 90, top(line), 60, 12};
}
constexpr DialogControlRow unit(int id, int line) {
    return {id, DialogControlKind::staticText, 0, 154, top(line) + 2, 30, 8, u""};
}
constexpr DialogControlRow list(int id, int line) {
    return {id, DialogControlKind::comboBox, 0, 90, top(line), 100, 14};
}
constexpr DialogControlRow materialButton(int id, int line) {
    return {id, DialogControlKind::placeholder, 0, 90, top(line), 40, 14};
}
constexpr DialogControlRow checkBox(int id, int line, const char16_t* text) {
    return {id, DialogControlKind::checkBox, 0, 7, top(line) + 1, 80, 10, text};
}
// The obstacle setting on the first line.
constexpr DialogControlRow obstacleLabel =
    label(0, u"Obstacle for worker:", CPropPageGraphicParameters::obstacleLabelId);
constexpr DialogControlRow obstacleList = list(CPropPageGraphicParameters::obstacleListId, 0);

} // namespace ParameterPageRows
