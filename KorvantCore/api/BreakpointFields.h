// What the breakpoint dialogs and the core hand each other: the edit dialog's fields, texts as
// the user types them with the event type's code (0: any) and the types its type box offers,
// and a row of the list dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct BreakpointTypeChoice {
    std::int32_t code = 0;
    std::string name;
};

struct BreakpointFields {
    std::string receiver;
    std::string sender;
    std::string startTime;
    std::string stopTime;
    std::int32_t type = 0;
    std::string condition;
    std::string traceFile;
    // "*" for any type first, then every type an event can have, in code order.
    std::vector<BreakpointTypeChoice> typeChoices;
    // Set when the core did not accept the fields and keeps the form open: the message that
    // says why (a condition that does not compile).
    std::string refusal;
};

// Event type, start time, stop time, receiver, sender, condition and trace file.
using BreakpointRow = std::array<std::string, 7>;
