/*
 * Supplies the class record that links to TimeSequenceEditor's record and that getClass answers
 * for these objects.
 */
#include "KorvantCore/tableedit/ActiveTimeSequenceEditor.h"

XQHRuntimeClass ActiveTimeSequenceEditor::myXQHRuntimeClass = {
    &TimeSequenceEditor::myXQHRuntimeClass, 0, 0, "ActiveTimeSequenceEditor",
    sizeof(ActiveTimeSequenceEditor)};

const XQHRuntimeClass* ActiveTimeSequenceEditor::getClass() const {
    return &myXQHRuntimeClass;
}
