/*
 * Gives List2DEditor its runtime class record, linked to ListEditor's; the behaviour is inherited
 * from there.
 */
#include "KorvantCore/tableedit/List2DEditor.h"

XQHRuntimeClass List2DEditor::myXQHRuntimeClass = {&ListEditor::myXQHRuntimeClass, 0, 0,
                                                   "List2DEditor", sizeof(List2DEditor)};

const XQHRuntimeClass* List2DEditor::getClass() const {
    return &myXQHRuntimeClass;
}
