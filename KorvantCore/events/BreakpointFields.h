// The fields of a breakpoint's edit form: texts as the user types them, and the event type's
// code (0: any).
#pragma once

#include <cstdint>
#include <string>

struct BreakpointFields {
    std::string receiver;
    std::string sender;
    std::string startTime;
    std::string stopTime;
    std::int32_t type = 0;
    std::string condition;
    std::string traceFile;
};
