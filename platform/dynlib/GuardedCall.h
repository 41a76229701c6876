// Calls into code the program does not trust to behave, such as a user's library: a
// processor fault of the calling thread inside the call (a division by zero, an access
// violation, a bus error, an illegal instruction, running out of stack) abandons the call
// instead of ending the program, and is told by the names and status codes that users of such
// libraries know ("Integer Divide by Zero", 0xC0000094). The floating-point state is restored
// afterwards. A thread's first call gives the fault handler a stack of its own unless the
// thread has one, so that a call that used up the stack is caught too.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <optional>

class KORVANT_PLATFORM_API GuardedCall {
public:
    struct Fault {
        const char* name;
        std::uint32_t code;
        const void* address;
    };

    using Body = void (*)(void* context);

    // Runs the body; none when it returned normally. Objects the body's own frames made are
    // not destroyed when a fault abandons it, so the body calls plain functions only.
    static std::optional<Fault> run(Body body, void* context);
};
