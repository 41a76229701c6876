#include "RecordLayout.h"

#include "MetrivaLog.h"

#include <jansson.h>

namespace Metriva {
namespace {
constexpr const char* productPlatform = "win-x64";
constexpr int recordFormatVersion = 3;
} // namespace

std::int32_t addRecordHeader(JsonData& json, const RecordHeader& header) {
    return json.addText("pn", header.productName) + json.addText("pv", header.productVersion) +
           json.addText("pp", productPlatform) + json.addInteger("tv", recordFormatVersion) +
           json.addText("ep", header.endpointIdentifier);
}

void addEventObject(JsonData& json, MetrivaEvent_s& event, const std::string& queuedTimeStamp,
                    const TypedValueMap* sessionEnvironment) {
    json.addObject(std::string());
    json.addText("t", queuedTimeStamp);
    json.addText("s", event.sessionIdentifier);
    const bool named = event.kind == namedEventKind;
    json.addText(named ? "m" : "g", event.name);
    if (event.content != nullptr) {
        json.add("v", event.content, false);
        event.content = nullptr;
    }
    if (named && sessionEnvironmentSize(sessionEnvironment) > 0) {
        json.addObject("se");
        for (const auto& [key, value] : *sessionEnvironment) {
            if (value.type == TypedValue::none)
                logError("SM: SessionEnv - invalid data type %d (key: %s)",
                         static_cast<int>(value.type), key.c_str());
            else
                json.add(key, value.toJson(), false);
        }
        json.up();
    }
    json.up();
}

} // namespace Metriva
