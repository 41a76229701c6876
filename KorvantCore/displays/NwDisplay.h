// The common base of the objects that show a changing value in a frame (the digital display,
// the plotter): the timed refresh request `update` and the member chain both share.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>

class KORVANT_CORE_API NwDisplay : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;

    // The event that asks a display to take and show its value again.
    static constexpr std::int32_t refreshEventType = 9;

    NwDisplay(NwDisplay* templateObject, int mode) : NwIcon(templateObject, mode) {}

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // A refresh event for the display after the delay (a negative one counts as 0), sent by
    // the sender, or by the display itself; false when its controller is missing or not
    // initialised.
    bool scheduleRefresh(double delay, OLObject* sender);
};
