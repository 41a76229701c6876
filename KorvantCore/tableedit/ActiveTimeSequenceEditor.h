// The table editor of a recording time sequence: a time sequence's editor that keeps the
// commands of its controls and its 3D view.
#pragma once

#include "KorvantCore/tableedit/TimeSequenceEditor.h"

class KORVANT_CORE_API ActiveTimeSequenceEditor final : public TimeSequenceEditor {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    const XQHRuntimeClass* getClass() const override;

    explicit ActiveTimeSequenceEditor(List& list) : TimeSequenceEditor(list) {}
};
