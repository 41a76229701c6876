/*
 * Hands a notification to the base channel when its message is subjectGone, and drops the others
 * without any effect.
 */
#include "KorvantCore/displays/DashboardInputChannel.h"

#include "KorvantCore/attributes/ObserverList.h"

void DashboardInputChannel::NotifyObserver(std::uint64_t id, SubjectMessage message,
                                           const ZYQ_TableString* name) {
    if (message == ObserverList::subjectGone)
        PrimitiveInputChannel::NotifyObserver(id, message, name);
}
