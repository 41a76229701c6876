// The process's fatal faults (invalid memory access, bus errors, illegal instructions,
// arithmetic faults) handed to one handler, on an alternate stack so that a stack overflow can
// still be reported. Each fault is told as the exception code the crash report names, with the
// faulting address and whether the user-interface (main) thread failed.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>

class KORVANT_PLATFORM_API FatalSignal {
public:
    // The exception codes a fault is told as.
    static constexpr std::uint32_t datatypeMisalignment = 0x80000002;
    static constexpr std::uint32_t accessViolation = 0xC0000005;
    static constexpr std::uint32_t inPageError = 0xC0000006;
    static constexpr std::uint32_t illegalInstruction = 0xC000001D;
    static constexpr std::uint32_t arrayBoundsExceeded = 0xC000008C;
    static constexpr std::uint32_t floatDivideByZero = 0xC000008E;
    static constexpr std::uint32_t floatInexactResult = 0xC000008F;
    static constexpr std::uint32_t floatInvalidOperation = 0xC0000090;
    static constexpr std::uint32_t floatOverflow = 0xC0000091;
    static constexpr std::uint32_t floatUnderflow = 0xC0000093;
    static constexpr std::uint32_t integerDivideByZero = 0xC0000094;
    static constexpr std::uint32_t integerOverflow = 0xC0000095;
    static constexpr std::uint32_t privilegedInstruction = 0xC0000096;
    static constexpr std::uint32_t stackOverflow = 0xC00000FD;

    struct Fault {
        int signal;
        std::uint32_t exceptionCode;
        const void* instruction; // where the fault happened; null when the system does not say
        bool onMainThread;
    };
    using Handler = void (*)(const Fault& fault);

    // Installs the handler for every fatal fault. It runs once: a fault inside it, or a second
    // one, ends the process at once with the system's default action.
    static void install(Handler handler);
    // The exception code of a signal and its reason code (si_code); stack overflow when the
    // faulting address lies at the end of the main thread's stack.
    static std::uint32_t exceptionCodeOf(int signal, int reason, const void* address);
    // Ends the process as the signal would have without a handler.
    [[noreturn]] static void endWith(int signal);
    // Every fatal fault acts as it would without a handler again.
    static void restoreDefaultActions();
    // Whether the calling thread is the process's main thread.
    static bool onMainThread();

    // The return addresses of the calling thread's stack, innermost first, from the frame of
    // `from` on when it is among them (the handler's own frames left out); the count.
    static int captureStack(void** addresses, int capacity, const void* from);
    // What is known of a code address: its symbol (demangled when possible) and the offset
    // into it, or else its module file and the offset into the module. False when not even
    // the module is known.
    struct CodePlace {
        char symbol[512];
        std::uintptr_t symbolOffset;
        char module[512];
        std::uintptr_t moduleOffset;
    };
    static bool describe(const void* address, CodePlace& place);
};
