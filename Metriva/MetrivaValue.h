#pragma once

#include "TypedValue.h"

#include <cstdint>
#include <string>

typedef struct json_t json_t;

// The objects behind the event and value handles of the function table. Every handle's first
// data word is its tag.
namespace Metriva {
constexpr std::uint32_t valueLiveTag = 0x4D56414Cu; // events, maps and lists in the caller's hands
constexpr std::uint32_t valueHandedOverTag = 0x4D564844u; // ... once the library owns them
constexpr std::uint32_t sessionLiveTag = 0x4D53534Eu;
constexpr std::uint32_t sessionEndedTag = 0x4D534544u;

enum ValueKind : std::int32_t { placeKind = 0, namedEventKind = 1, mapKind = 2, listKind = 3 };

// The bases of the size estimates, set while a session manager runs.
struct EventSizeBases {
    std::int32_t perEvent = 0;
    std::int32_t sessionEnvironment = 0;
    std::int32_t maximumEventSize = 100000;
};
EventSizeBases& eventSizeBases();
} // namespace Metriva

struct MetrivaValue_s {
    std::uint32_t tag = Metriva::valueLiveTag;
    json_t* content = nullptr;
    std::int32_t kind = Metriva::mapKind;
    std::string name;

    MetrivaValue_s(std::int32_t valueKind, std::string valueName);
    MetrivaValue_s(const MetrivaValue_s&) = delete;
    MetrivaValue_s& operator=(const MetrivaValue_s&) = delete;
    virtual ~MetrivaValue_s();

    bool isLive() const { return tag == Metriva::valueLiveTag; }
};

struct MetrivaEvent_s : MetrivaValue_s {
    std::string sessionIdentifier;
    std::int32_t sizeEstimate = 0;
    bool discarded = false;

    MetrivaEvent_s(std::string eventName, std::string session, std::int32_t eventKind);
};

namespace Metriva {

MetrivaEvent_s* makeEvent(const std::string& name, const std::string& sessionIdentifier,
                          std::int32_t kind);
MetrivaValue_s* makeMapValue();
MetrivaValue_s* makeListValue();

// Add a property under the event size rule: an event that would outgrow the maximum event
// size is marked discarded and takes no more properties.
void addTextProperty(MetrivaEvent_s& event, const std::string& name, const std::string& text);
void addNumberProperty(MetrivaEvent_s& event, const std::string& name, double number);

void addMapText(MetrivaValue_s& value, const std::string& name, const std::string& text);
void addMapNumber(MetrivaValue_s& value, const std::string& name, double number);
void addListItem(MetrivaValue_s& value, const std::string& item);

// A map value becomes "key.member" entries, a list value "key:item" entries with empty texts;
// entries of an earlier value under the same key go.
void mergeProductValue(TypedValueMap& information, const std::string& key,
                       const MetrivaValue_s& value);

// Destroy a live or handed-over value; freeValue reports content that was never passed on.
void freeValue(MetrivaValue_s* value);
void disposeValue(MetrivaValue_s* value);

} // namespace Metriva
