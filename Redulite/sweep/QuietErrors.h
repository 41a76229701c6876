// For a call whose failure the caller judges by its result alone: while it lives, the toolkit's
// errors on this thread are kept instead of raised, and when it goes they are dropped and the
// error the caller kept before is back.
#pragma once

#include "platform/jt/JtErrorState.h"

#include <optional>

namespace Jt {

class QuietErrors {
public:
    QuietErrors() : keeping_(JtErrorState::keepsErrors()), pending_(JtErrorState::takeLastError()) {
        JtErrorState::setKeepErrors(true);
    }
    ~QuietErrors() {
        JtErrorState::takeLastError();
        JtErrorState::setKeepErrors(keeping_);
        JtErrorState::restoreLastError(std::move(pending_));
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    bool keeping_;
    std::optional<Jt::StdException> pending_;
};

} // namespace Jt
