/*
 * Answers the controls and 3D commands as disabled and passes any other code on to
 * TimeSequenceEditor, whose own restrictions therefore still hold for this table.
 */
#include "KorvantCore/tableedit/PassiveTimeSequenceEditor.h"

XQHRuntimeClass PassiveTimeSequenceEditor::myXQHRuntimeClass = {
    &TimeSequenceEditor::myXQHRuntimeClass, 0, 0, "PassiveTimeSequenceEditor",
    sizeof(PassiveTimeSequenceEditor)};

const XQHRuntimeClass* PassiveTimeSequenceEditor::getClass() const {
    return &myXQHRuntimeClass;
}

std::optional<ListEditor::CommandState> PassiveTimeSequenceEditor::onUpdateCommand(int code) const {
    if (code == controlsCommand || code == threeDCommand)
        return CommandState{false};
    return TimeSequenceEditor::onUpdateCommand(code);
}
