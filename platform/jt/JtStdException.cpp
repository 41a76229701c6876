/*
 * Builds the toolkit's error and, for a Reported one, writes it to the log stream while
 * constructing it, or nothing when no stream is set.
 */
#include "platform/jt/JtStdException.h"

#include "platform/jt/JtLogStreamMgr.h"

#include <ostream>

// The base is initialised first, so the message is joined before both strings are moved into the
// members.
Jt::StdException::StdException(std::string function, std::string condition, std::int32_t code)
    : std::runtime_error(function + ": " + condition + " (code " + std::to_string(code) + ")"),
      function_(std::move(function)), condition_(std::move(condition)), code_(code) {}

Jt::StdException::StdException(Reported, std::string source, std::string text, std::int32_t code)
    : StdException(std::move(source), std::move(text), code) {
    // The delegated constructor has moved the parameters away, so the members are read from here
    // on.
    if (std::ostream* log = LogStreamMgr::s_pOStream) {
        *log << function_ << " (code " << code_ << "): " << condition_;
        if (condition_.empty() || condition_.back() != '\n')
            *log << '\n';
        log->flush();
    }
}

Jt::StdException Jt::makeStdException(const std::string& function, const std::string& condition,
                                      std::int32_t code) {
    return StdException(function, condition, code);
}
