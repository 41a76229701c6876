#include "platform/jt/JtErrorState.h"

#include <utility>

namespace {
thread_local bool keepErrors = false;
thread_local std::optional<Jt::StdException> lastError;
} // namespace

void JtErrorState::throwStdError(const char* className, const char* function, const char* condition,
                                 std::int32_t code) {
    Jt::StdException error =
        Jt::makeStdException(std::string(className) + "::" + function, condition, code);
    if (!keepErrors)
        throw error;
    lastError = std::move(error);
}

void JtErrorState::rethrowError(const Jt::StdException& error) {
    if (!keepErrors)
        throw error;
    lastError = error;
}

void JtErrorState::setKeepErrors(bool keep) {
    keepErrors = keep;
}

bool JtErrorState::keepsErrors() {
    return keepErrors;
}

std::optional<Jt::StdException> JtErrorState::takeLastError() {
    return std::exchange(lastError, std::nullopt);
}

void JtErrorState::restoreLastError(std::optional<Jt::StdException> error) {
    lastError = std::move(error);
}
