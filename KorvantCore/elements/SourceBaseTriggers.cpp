// The source's triggers: the trigger objects whose values drive it in the trigger mode. The
// source registers with each of them, and every new value makes an entry of units at times
// drawn between now and the trigger's next change.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/elements/SourceParam.h"
#include "KorvantCore/events/DistributionKindTable.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ObjectColumn.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The trigger object the path names from the source's frame; null for any other.
NwTrigger* triggerNamed(const PathVar& path, NwObj* context) {
    // The path is resolved anew on each call and nothing is cached, so the result follows the
    // object the path leads to now. A path that leads nowhere or to an object of another kind
    // gives null, which the callers skip without a message.
    NwObj* object = path.resolveObject(context);
    return object && object->isKindOf(NwTrigger::Class()) ? static_cast<NwTrigger*>(object)
                                                          : nullptr;
}

} // namespace

void SourceBase::registerWithTriggers() {
    for (auto it = triggers_.rbegin(); it != triggers_.rend(); ++it)
        if (NwTrigger* trigger = triggerNamed(*it, location()))
            trigger->trigger().registerTriggeredObject(*this);
}

// Finds the triggers by resolving the stored paths again, since no pointers from the registration
// are kept. It therefore has to run while triggers_ and the source's location are still those used
// for registering.
void SourceBase::unregisterFromTriggers() {
    for (const PathVar& path : triggers_)
        if (NwTrigger* trigger = triggerNamed(path, location()))
            trigger->trigger().unregisterTriggeredObject(*this);
}

// The list comes by value, so a caller may pass triggers_ itself or another source's list: the
// copy is complete before the member is replaced.
void SourceBase::setTriggers(TriggerList triggers) {
    const bool driven = timeOfGeneration_ == timingTrigger;
    // The old paths are the only record of where the source is registered, so this must come
    // before the assignment below. In the other timing modes the list is only stored.
    if (driven)
        unregisterFromTriggers();
    triggers_ = std::move(triggers);
    flags_ |= ownTriggers | replanNeeded;
    if (driven)
        registerWithTriggers();
    // Derived sources receive the paths, but ownTriggers is not set on them here, so the list
    // still counts as inherited there.
    handDown(ownTriggers, [this](SourceBase& derived) {
        derived.triggers_ = triggers_;
        derived.flags_ |= replanNeeded;
    });
}

// With `own` set, a list replaces the triggers, and a null list turns the inherited ones into the
// source's own without changing them. With `own` cleared, the source goes back to its origin's
// triggers, provided it has its own now and the origin is a source.
void SourceBase::setTriggersFromList(const List* list, bool own) {
    if (own) {
        if (list) {
            const std::vector<PathVar> paths = ObjectColumn::read(*list);
            setTriggers(TriggerList(paths.begin(), paths.end()));
        } else if (!owns(ownTriggers)) {
            setTriggers(triggers_);
        }
        return;
    }
    const NwObj* from = origin();
    if (!owns(ownTriggers) || !from || !from->isKindOf(Class()))
        return;
    setTriggers(static_cast<const SourceBase*>(from)->triggers_);
    // setTriggers has just set this flag, so it can be cleared only afterwards; otherwise the list
    // taken from the origin would count as the source's own.
    flags_ &= ~ownTriggers;
}

void SourceBase::onTriggerValue(Trigger& trigger, const TransientObject& value, double duration) {
    EventCtl* controller = getEventCtl();
    const char* text = value.getString();
    // An empty text or a single space makes no entry and reports nothing, so a trigger can hold
    // such a value for a phase without creations.
    if (!controller || !text || !*text || std::string_view(text) == " ")
        return;
    // Count, unit path, distribution and its parameters, split at the first three commas.
    const std::string line = std::string(text) + ",";
    // For example "5,.A.Part,K,2,8" leaves "5", ".A.Part" and "K" in the parts, and `from` at the
    // rest, "2,8,". The comma added above also closes the third field when no parameters follow
    // it.
    std::string parts[3];
    std::size_t from = 0;
    for (std::string& part : parts) {
        const std::size_t comma = line.find(',', from);
        if (comma == std::string::npos) {
            from = std::string::npos;
            break;
        }
        part = line.substr(from, comma - from);
        from = comma + 1;
    }
    // npos means that fewer than three fields were found. It is turned into kind 0 here, so a
    // short text and an unknown distribution name share the report below, and substr is never
    // reached with npos.
    const int kind =
        from == std::string::npos ? 0 : DistributionKindTable::findByName(parts[2].c_str());
    if (kind == 0) {
        const NwObj* holder = trigger.holder();
        const std::string triggerName =
            holder ? holder->getPath().value_or(std::string()) : std::string();
        ResMessage::loadUtf8With2(triggerValueMessage, MsgArg::fromString(getName()),
                                  MsgArg::fromString(triggerName.c_str()))
            .reportErrorUtf8();
        return;
    }
    // The times lie between now and the trigger's next change.
    char bounds[48];
    // The bounds go behind the text's own parameters: "2,8," with a duration of 60 becomes
    // "2,8,0,60", and without parameters just "0,60". Seventeen significant digits let the double
    // be read back unchanged.
    std::snprintf(bounds, sizeof bounds, "0,%.17G", duration);
    const std::string parameters = line.substr(from) + bounds;
    // A count field that does not begin with a number gives 0.
    const auto count = static_cast<std::int32_t>(std::strtol(parts[0].c_str(), nullptr, 10));
    admin().addEntry(SourceParam::fromTriggerValue(*this, count, parts[1].c_str(), kind,
                                                   parameters.c_str(), blockingMode()),
                     controller->absoluteTime());
    // By now the entry is in the admin, so the creation is scheduled with it present.
    scheduleCreation(true);
}

// Serves the trigger member (id 11), for reading and assigning, and the two list methods; an id
// other than 11 and 12 writes the triggers into the given list. Errors are put into the result,
// and the call still returns true.
bool SourceBase::accessTriggerMember(std::int32_t id, MemberAccess& request) {
    constexpr std::int32_t rowTrigger = 11;
    constexpr std::int32_t rowSetTriggerList = 12;
    TransientObject& result = *request.result;
    if (id == rowTrigger) {
        if (request.mode != MemberAccess::assignment) {
            result.setArray(TransientObject::kindPathVar,
                            static_cast<std::int32_t>(triggers_.size()), 0, false);
            auto* elements = static_cast<PathVar*>(result.elementBlock());
            // The reader gets the objects the paths lead to at this moment, not the paths
            // themselves.
            for (std::size_t i = 0; i < triggers_.size(); ++i)
                elements[i].assignObject(triggers_[i].resolveObject(location()));
            request.ownership = owns(ownTriggers) ? 1 : 0;
            return true;
        }
        const TransientObject& value = *request.assigned;
        const std::uint8_t elementKind = value.elementKind();
        // Both array forms are accepted, path variables and plain objects; the loop below reads
        // the element block according to this kind.
        if (value.getKind() != TransientObject::kindArray ||
            (elementKind != TransientObject::kindPathVar &&
             elementKind != TransientObject::kindObject)) {
            result.setErrorId(incompatibleMessage);
            return true;
        }
        TriggerList triggers;
        for (std::int32_t i = 0; i < value.elementCount(); ++i) {
            if (elementKind == TransientObject::kindPathVar) {
                const PathVar& element = static_cast<const PathVar*>(value.elementBlock())[i];
                // Void elements, like null objects in the other branch, are left out, so an array
                // of three with one void element gives two triggers.
                if (!element.isVoid())
                    triggers.push_back(element);
            } else if (NwObj* object = static_cast<NwObj* const*>(value.elementBlock())[i]) {
                triggers.emplace_back().assignObject(object);
            }
        }
        setTriggers(std::move(triggers));
        return true;
    }
    // The list methods: the list's column 1 holds objects.
    auto* list = static_cast<List*>(request.arguments[0]->getPointer());
    // Checked for both methods, since one reads objects from column 1 and the other writes them
    // there.
    if (list->cellFormatType(1, 1) != ldtObject) {
        result.setErrorIdArgs2(wrongListTypeMessage, MsgArg::fromString("list"),
                               MsgArg::fromString("object"));
        return true;
    }
    if (id == rowSetTriggerList) {
        setTriggersFromList(list, true);
        return true;
    }
    // The old content goes first, so no rows of a longer earlier list remain behind the triggers.
    // The stored paths are written, not the resolved objects.
    MatCarrier::clearUnitTable(*list);
    ObjectColumn::write(*list, triggers_.size(), [&](std::size_t i) { return triggers_[i]; });
    return true;
}
