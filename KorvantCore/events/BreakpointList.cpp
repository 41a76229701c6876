#include "KorvantCore/events/BreakpointList.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/NwObj.h"

BreakpointList::Entry* BreakpointList::line(std::int32_t number) {
    if (number < 1 || number > lineLimit)
        return nullptr;
    if (number > count())
        entries_.resize(static_cast<std::size_t>(number));
    return &entries_[static_cast<std::size_t>(number) - 1];
}

const BreakpointList::Entry* BreakpointList::find(std::int32_t number) const {
    if (number < 1 || number > count())
        return nullptr;
    return &entries_[static_cast<std::size_t>(number) - 1];
}

bool BreakpointList::remove(std::int32_t number) {
    if (number < 1 || number > count())
        return false;
    entries_.erase(entries_.begin() + (number - 1));
    return true;
}

bool BreakpointList::matches(const EventRecord& record, double absoluteTime, NwObj* context) const {
    const OLObject* receiver = record.receiver->getOLObject();
    const OLObject* sender = record.sender ? record.sender->getOLObject() : nullptr;
    for (const Entry& entry : entries_) {
        if (entry.type != 0 && entry.type != record.type)
            continue;
        if (entry.startTime >= 0 && absoluteTime < entry.startTime)
            continue;
        if (absoluteTime > entry.stopTime)
            continue;
        if (!entry.receiver.isVoid() &&
            static_cast<const OLObject*>(entry.receiver.resolveObject(context)) != receiver)
            continue;
        if (!entry.sender.isVoid() &&
            static_cast<const OLObject*>(entry.sender.resolveObject(context)) != sender)
            continue;
        return true;
    }
    return false;
}
