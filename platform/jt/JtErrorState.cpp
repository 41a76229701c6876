#include "platform/jt/JtErrorState.h"

#include <string>
#include <string_view>
#include <utility>

namespace {
thread_local bool keepErrors = false;
thread_local std::optional<Jt::StdException> lastError;

// Some reports give the function with its class already ("JtWinPipeParam::setPipeParam"); the
// class text is put in front only of a bare function name.
std::string qualifiedFunction(std::string_view className, std::string_view function) {
    if (function.find("::") != std::string_view::npos)
        return std::string(function);
    return std::string(className) + "::" + std::string(function);
}
} // namespace

void JtErrorState::throwStdError(const char* className, const char* function, const char* condition,
                                 std::int32_t code) {
    Jt::StdException error =
        Jt::makeStdException(qualifiedFunction(className, function), condition, code);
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
