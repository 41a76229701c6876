// The table editor of a passive time sequence: it has no controls and no 3D view either.
#pragma once

#include "KorvantCore/tableedit/TimeSequenceEditor.h"

class KORVANT_CORE_API PassiveTimeSequenceEditor final : public TimeSequenceEditor {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    const XQHRuntimeClass* getClass() const override;

    explicit PassiveTimeSequenceEditor(List& list) : TimeSequenceEditor(list) {}

    std::optional<CommandState> onUpdateCommand(int code) const override;
};
