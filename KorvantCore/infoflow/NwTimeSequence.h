// The time-sequence object of a frame: a list object whose list is a recorder (an active time
// sequence), so that recording is shown in the model and switched on and off from the object's
// menu ("Enable", "Disable"). Every member of the recorder is reached through the object.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/ListNode.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/registry/ClassFactory.h"

class ActiveTimeSequence;

class KORVANT_CORE_API NwTimeSequence : public ListNode {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static const Kind kind;

    // The frame's context-menu commands, as for shift calendars.
    static constexpr std::int32_t enableCommand = NwShift::enableCommand;
    static constexpr std::int32_t disableCommand = NwShift::disableCommand;
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 488;

    NwTimeSequence(NwTimeSequence* templateObject, int mode)
        : ListNode(kind, templateObject, mode) {
        if (!templateObject && mode != modeCopy)
            selectIconByNameId(iconNameId);
    }

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    NwObj* cloneObject(int mode) override { return new NwTimeSequence(this, mode); }

    // The object's dialog, whose first page shows the recorded table.
    bool open() override { return NwObj::open(); }
    // The recorder; null when the object holds another list.
    ActiveTimeSequence* recorder() const;
    // "Enable" and "Disable" switch the recorder's Active on and off.
    bool handleMenuCommand(std::int32_t command) override;
};
