#include "platform/dynlib/GuardedCall.h"

#include <cfenv>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <iterator>

namespace {

struct FaultRow {
    int signal;
    int detail; // si_code; 0 for any other
    const char* name;
    std::uint32_t code;
};

// clang-format off
constexpr FaultRow faultRows[] = {
    {SIGFPE, FPE_INTDIV, "Integer Divide by Zero", 0xC0000094},
    {SIGFPE, FPE_INTOVF, "Integer Overflow", 0xC0000095},
    {SIGFPE, FPE_FLTDIV, "Float Divide by Zero", 0xC000008E},
    {SIGFPE, FPE_FLTOVF, "Float Overflow", 0xC0000091},
    {SIGFPE, FPE_FLTUND, "Float Underflow", 0xC0000093},
    {SIGFPE, FPE_FLTRES, "Float Inexact Result", 0xC000008F},
    {SIGFPE, FPE_FLTINV, "Float Invalid Operation", 0xC0000090},
    {SIGFPE, FPE_FLTSUB, "Array Bounds Exceeded", 0xC000008C},
    {SIGSEGV, 0, "Access Violation", 0xC0000005},
    {SIGBUS, BUS_ADRALN, "Datatype Misalignment", 0x80000002},
    {SIGBUS, 0, "In Page Error", 0xC0000006},
    {SIGILL, ILL_PRVOPC, "Privileged Instruction", 0xC0000096},
    {SIGILL, 0, "Illegal Instruction", 0xC000001D},
};
// clang-format on

constexpr int guardedSignals[] = {SIGFPE, SIGSEGV, SIGBUS, SIGILL};

// The call under way on this thread; a fault elsewhere goes to the handlers from before.
thread_local sigjmp_buf* activeReturn = nullptr;
thread_local GuardedCall::Fault recorded{};
struct sigaction previous[std::size(guardedSignals)];

GuardedCall::Fault faultOf(int signal, int detail, const void* address) {
    const FaultRow* general = nullptr;
    for (const FaultRow& row : faultRows) {
        if (row.signal != signal)
            continue;
        if (row.detail == detail)
            return {row.name, row.code, address};
        if (row.detail == 0)
            general = &row;
    }
    if (general)
        return {general->name, general->code, address};
    return {"Unknown Exception", 0, address};
}

void onFault(int signal, siginfo_t* info, void*) {
    if (!activeReturn) {
        for (std::size_t i = 0; i < std::size(guardedSignals); ++i)
            if (guardedSignals[i] == signal)
                sigaction(signal, &previous[i], nullptr);
        raise(signal);
        return;
    }
    recorded = faultOf(signal, info->si_code, info->si_addr);
    siglongjmp(*activeReturn, 1);
}

} // namespace

std::optional<GuardedCall::Fault> GuardedCall::run(Body body, void* context) {
    std::fenv_t floatingPoint;
    std::fegetenv(&floatingPoint);
    struct sigaction guard {};
    guard.sa_sigaction = onFault;
    guard.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&guard.sa_mask);
    struct sigaction before[std::size(guardedSignals)];
    for (std::size_t i = 0; i < std::size(guardedSignals); ++i) {
        sigaction(guardedSignals[i], &guard, &before[i]);
        // A nested call finds the guard installed: the handlers to fall back on stay.
        if (!activeReturn)
            previous[i] = before[i];
    }
    sigjmp_buf returnPoint;
    sigjmp_buf* outer = activeReturn;
    std::optional<Fault> fault;
    if (sigsetjmp(returnPoint, 1) == 0) {
        activeReturn = &returnPoint;
        body(context);
    } else {
        fault = recorded;
    }
    activeReturn = outer;
    for (std::size_t i = 0; i < std::size(guardedSignals); ++i)
        sigaction(guardedSignals[i], &before[i], nullptr);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetenv(&floatingPoint);
    return fault;
}
