// What a dashboard value reads: an attribute named by a path from the panel's icon, or a
// formula evaluated for the icon. Panels poll their values on each refresh pass, so a change of
// the attribute is not passed on; only the loss of the watched object is.
#pragma once

#include "KorvantCore/attributes/PrimitiveInputChannel.h"

class KORVANT_CORE_API DashboardInputChannel : public PrimitiveInputChannel {
public:
    explicit DashboardInputChannel(NwObj* icon) : PrimitiveInputChannel(nullptr, icon) {}

    void NotifyObserver(std::uint64_t id, SubjectMessage message,
                        const ZYQ_TableString* name) override;
};
