#include "platform/crash/FatalSignal.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
// A guard region below the stack: faults this close to its end are taken as its overflow.
constexpr std::uintptr_t stackGuardReach = 64 * 1024;

FatalSignal::Handler installedHandler = nullptr;
std::uintptr_t mainStackLow = 0;

void noteMainStack() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return;
    void* low = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attributes, &low, &size) == 0) {
        mainStackLow = reinterpret_cast<std::uintptr_t>(low);
    }
    pthread_attr_destroy(&attributes);
}

const void* instructionOf(const void* context) {
#if defined(__x86_64__)
    return reinterpret_cast<const void*>(
        static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<const void*>(static_cast<const ucontext_t*>(context)->uc_mcontext.pc);
#else
    return nullptr;
#endif
}

void onSignal(int signal, siginfo_t* info, void* context) {
    // SA_RESETHAND has restored the default action: a fault from here on ends the process.
    FatalSignal::Fault fault{signal,
                             FatalSignal::exceptionCodeOf(signal, info->si_code, info->si_addr),
                             instructionOf(context), FatalSignal::onMainThread()};
    if (installedHandler)
        installedHandler(fault);
    FatalSignal::endWith(signal);
}

} // namespace

void FatalSignal::install(Handler handler) {
    installedHandler = handler;
    noteMainStack();
    // The first walk loads the unwinder, which must not happen inside a failing thread.
    void* warmUp[1];
    backtrace(warmUp, 1);
    // Kept for the process's life: the report of a stack overflow runs on it.
    static char alternateStack[256 * 1024];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : fatalSignals)
        sigaction(signal, &action, nullptr);
}

std::uint32_t FatalSignal::exceptionCodeOf(int signal, int reason, const void* address) {
    switch (signal) {
    case SIGSEGV: {
        auto at = reinterpret_cast<std::uintptr_t>(address);
        bool nearStackEnd = mainStackLow != 0 && at + stackGuardReach >= mainStackLow &&
                            at < mainStackLow + stackGuardReach;
        return nearStackEnd ? stackOverflow : accessViolation;
    }
    case SIGBUS:
        return reason == BUS_ADRALN ? datatypeMisalignment : inPageError;
    case SIGILL:
        return reason == ILL_PRVOPC || reason == ILL_PRVREG ? privilegedInstruction
                                                            : illegalInstruction;
    case SIGFPE:
        switch (reason) {
        case FPE_INTDIV:
            return integerDivideByZero;
        case FPE_INTOVF:
            return integerOverflow;
        case FPE_FLTDIV:
            return floatDivideByZero;
        case FPE_FLTOVF:
            return floatOverflow;
        case FPE_FLTUND:
            return floatUnderflow;
        case FPE_FLTRES:
            return floatInexactResult;
        case FPE_FLTSUB:
            return arrayBoundsExceeded;
        default:
            return floatInvalidOperation;
        }
    default:
        return 0;
    }
}

void FatalSignal::endWith(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
    // A signal whose default action does not end the process (none of ours) still ends it.
    _exit(128 + signal);
}

void FatalSignal::restoreDefaultActions() {
    for (int signal : fatalSignals)
        std::signal(signal, SIG_DFL);
}

bool FatalSignal::onMainThread() {
    return syscall(SYS_gettid) == getpid();
}

int FatalSignal::captureStack(void** addresses, int capacity, const void* from) {
    void* all[64];
    int count = backtrace(all, 64);
    int first = 0;
    while (first < count && all[first] != from)
        ++first;
    if (first == count)
        first = 0;
    int taken = 0;
    for (int i = first; i < count && taken < capacity; ++i)
        addresses[taken++] = all[i];
    return taken;
}

bool FatalSignal::describe(const void* address, CodePlace& place) {
    place = CodePlace{};
    Dl_info info{};
    if (dladdr(address, &info) == 0)
        return false;
    auto at = reinterpret_cast<std::uintptr_t>(address);
    if (info.dli_fname)
        std::snprintf(place.module, sizeof place.module, "%s", info.dli_fname);
    place.moduleOffset = at - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    if (info.dli_sname) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        std::snprintf(place.symbol, sizeof place.symbol, "%s",
                      status == 0 && demangled ? demangled : info.dli_sname);
        std::free(demangled);
        place.symbolOffset = at - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
    }
    return true;
}
