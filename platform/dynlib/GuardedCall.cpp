#include "platform/dynlib/GuardedCall.h"

#include <cfenv>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <memory>
#include <pthread.h>

namespace {

// Not a code of the system's: an access violation that ran off the end of the stack.
constexpr int stackOverflowDetail = -1000;
// How far below the stack's lowest address a fault still counts as running off its end: the
// guard pages, and a frame that jumped past them.
constexpr std::uintptr_t stackOverrunReach = 1 << 20;
// The signal handler's own stack, for a fault with no stack left to run it on.
constexpr std::size_t handlerStackSize = 64 * 1024;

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
    {SIGSEGV, stackOverflowDetail, "Stack Overflow", 0xC00000FD},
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
// The lowest address of the thread's stack; 0 when the system does not tell it.
thread_local std::uintptr_t stackLow = 0;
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

bool ranOffTheStack(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return stackLow != 0 && at < stackLow + handlerStackSize && at + stackOverrunReach >= stackLow;
}

// A thread's first guarded call learns its stack and gives the handler a stack of its own,
// unless the thread has one already.
void prepareThread() {
    if (stackLow != 0)
        return;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* low = nullptr;
        std::size_t size = 0;
        if (pthread_attr_getstack(&attributes, &low, &size) == 0)
            stackLow = reinterpret_cast<std::uintptr_t>(low);
        pthread_attr_destroy(&attributes);
    }
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        thread_local std::unique_ptr<char[]> handlerStack(new char[handlerStackSize]);
        stack_t own{};
        own.ss_sp = handlerStack.get();
        own.ss_size = handlerStackSize;
        sigaltstack(&own, nullptr);
    }
}

void onFault(int signal, siginfo_t* info, void*) {
    if (!activeReturn) {
        for (std::size_t i = 0; i < std::size(guardedSignals); ++i)
            if (guardedSignals[i] == signal)
                sigaction(signal, &previous[i], nullptr);
        raise(signal);
        return;
    }
    const int detail =
        signal == SIGSEGV && ranOffTheStack(info->si_addr) ? stackOverflowDetail : info->si_code;
    recorded = faultOf(signal, detail, info->si_addr);
    siglongjmp(*activeReturn, 1);
}

} // namespace

std::optional<GuardedCall::Fault> GuardedCall::run(Body body, void* context) {
    prepareThread();
    std::fenv_t floatingPoint;
    std::fegetenv(&floatingPoint);
    struct sigaction guard {};
    guard.sa_sigaction = onFault;
    guard.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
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
