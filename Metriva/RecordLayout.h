#pragma once

#include "JsonData.h"
#include "MetrivaValue.h"
#include "TypedValue.h"

#include <string>

// The members of one record, in the order the collection service reads them.
namespace Metriva {

struct RecordHeader {
    std::string productName;
    std::string productVersion;
    std::string endpointIdentifier;
};

// "pn", "pv", "pp", "tv" and "ep"; returns their size estimate.
std::int32_t addRecordHeader(JsonData& json, const RecordHeader& header);

// One element of "rt": takes the event's properties into the record.
void addEventObject(JsonData& json, MetrivaEvent_s& event, const std::string& queuedTimeStamp,
                    const TypedValueMap* sessionEnvironment);

} // namespace Metriva
