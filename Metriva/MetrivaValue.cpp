#include "MetrivaValue.h"

#include "HandleRegistry.h"
#include "MetrivaLog.h"

#include <jansson.h>

namespace Metriva {

EventSizeBases& eventSizeBases() {
    static EventSizeBases bases;
    return bases;
}

} // namespace Metriva

MetrivaValue_s::MetrivaValue_s(std::int32_t valueKind, std::string valueName)
    : kind(valueKind), name(std::move(valueName)) {
    Metriva::handleRegistry().add(this, Metriva::HandleType::value);
}

MetrivaValue_s::~MetrivaValue_s() {
    Metriva::handleRegistry().remove(this);
    tag = 0;
    if (content != nullptr)
        json_decref(content);
}

MetrivaEvent_s::MetrivaEvent_s(std::string eventName, std::string session, std::int32_t eventKind)
    : MetrivaValue_s(eventKind, std::move(eventName)), sessionIdentifier(std::move(session)) {}

namespace Metriva {
namespace {

std::int32_t length(const std::string& text) {
    return static_cast<std::int32_t>(text.size());
}

// False when the property does not fit: the event is then discarded with its warning.
std::int32_t propertyCost(const MetrivaEvent_s& event, std::int32_t base) {
    return event.content == nullptr ? base + 6 : base;
}

bool makeRoom(MetrivaEvent_s& event, const char* operation, std::int32_t add) {
    const std::int32_t maximum = eventSizeBases().maximumEventSize;
    if (event.sizeEstimate + add <= maximum)
        return true;
    event.discarded = true;
    logWarn("JD: %s: discarding '%s'. Current size = %d, size to add = %d, max size = %d",
            operation, event.name.c_str(), event.sizeEstimate, add, maximum);
    return false;
}

bool setMember(json_t*& object, const std::string& name, json_t* value) {
    if (object == nullptr)
        object = json_object();
    return json_object_set_new(object, name.c_str(), value) == 0;
}

} // namespace

MetrivaEvent_s* makeEvent(const std::string& name, const std::string& sessionIdentifier,
                          std::int32_t kind) {
    auto* event = new MetrivaEvent_s(name, sessionIdentifier, kind);
    event->sizeEstimate = length(name) + eventSizeBases().perEvent + 7;
    if (kind == namedEventKind)
        event->sizeEstimate += eventSizeBases().sessionEnvironment;
    return event;
}

MetrivaValue_s* makeMapValue() {
    auto* value = new MetrivaValue_s(mapKind, std::string());
    value->content = json_object();
    return value;
}

MetrivaValue_s* makeListValue() {
    auto* value = new MetrivaValue_s(listKind, std::string());
    value->content = json_object();
    return value;
}

void addTextProperty(MetrivaEvent_s& event, const std::string& name, const std::string& text) {
    if (event.discarded)
        return;
    const std::int32_t add = propertyCost(event, length(name) + length(text) + 6);
    if (!makeRoom(event, "AddMetrivaEvent", add))
        return;
    if (!setMember(event.content, name, json_stringn(text.data(), text.size()))) {
        logWarn("JsonData: AddMetrivaEvent - Error adding constructed event data for %s",
                name.c_str());
        return;
    }
    event.sizeEstimate += add;
}

void addNumberProperty(MetrivaEvent_s& event, const std::string& name, double number) {
    if (event.discarded)
        return;
    const std::int32_t add = propertyCost(event, length(name) + (number >= 1000 ? 10 : 3) + 4);
    if (!makeRoom(event, "AddNumericMetrivaEvent", add))
        return;
    if (!setMember(event.content, name, json_real(number))) {
        logError("JsonData: AddNumericMetrivaEvent - Error adding constructed event data");
        return;
    }
    event.sizeEstimate += add;
}

void addMapText(MetrivaValue_s& value, const std::string& name, const std::string& text) {
    setMember(value.content, name, json_stringn(text.data(), text.size()));
}

void addMapNumber(MetrivaValue_s& value, const std::string& name, double number) {
    setMember(value.content, name, json_real(number));
}

void addListItem(MetrivaValue_s& value, const std::string& item) {
    setMember(value.content, item, json_string(""));
}

void mergeProductValue(TypedValueMap& information, const std::string& key,
                       const MetrivaValue_s& value) {
    const bool isList = value.kind == listKind;
    const std::string prefix = key + (isList ? ":" : ".");
    std::erase_if(information,
                  [&prefix](const auto& entry) { return entry.first.starts_with(prefix); });
    const char* member = nullptr;
    json_t* memberValue = nullptr;
    json_object_foreach(value.content, member, memberValue) {
        information[prefix + member] =
            isList ? TypedValue::ofText(std::string()) : TypedValue::fromJson(memberValue);
    }
}

void freeValue(MetrivaValue_s* value) {
    if (value == nullptr || (value->tag != valueLiveTag && value->tag != valueHandedOverTag))
        return;
    if (value->content != nullptr)
        logDebug("Metriva data was not passed to AddObject method");
    delete value;
}

void disposeValue(MetrivaValue_s* value) {
    if (value == nullptr || (value->tag != valueLiveTag && value->tag != valueHandedOverTag))
        return;
    delete value;
}

} // namespace Metriva
