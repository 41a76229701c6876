// While it lives, the toolkit's log stream writes into a string the test reads.
#pragma once

#include "platform/jt/JtLogStreamMgr.h"

#include <sstream>
#include <string>

class ScopedLogStream {
public:
    ScopedLogStream() : previous_(Jt::LogStreamMgr::s_pOStream) {
        Jt::LogStreamMgr::s_pOStream = &text_;
    }
    ScopedLogStream(const ScopedLogStream&) = delete;
    ScopedLogStream& operator=(const ScopedLogStream&) = delete;
    ~ScopedLogStream() { Jt::LogStreamMgr::s_pOStream = previous_; }

    std::string text() const { return text_.str(); }

private:
    std::ostream* previous_;
    std::ostringstream text_;
};
