// How the toolkit reports a broken condition on this thread: by throwing Jt::StdException (the
// default) or, while a caller has asked for it, by keeping the error for the caller to read, in
// which case the failing operation goes on to answer its failure.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtStdException.h"

#include <optional>

class JT_API JtErrorState {
public:
    // Throws unless this thread keeps errors; then keeps it and returns.
    static void throwStdError(const char* className, const char* function, const char* condition,
                              std::int32_t code);

    // An error caught on its way: raised again, or kept as throwStdError keeps one.
    static void rethrowError(const Jt::StdException& error);

    static void setKeepErrors(bool keep);
    static bool keepsErrors();
    // The error kept last on this thread, cleared by reading.
    static std::optional<Jt::StdException> takeLastError();
    // Puts an error taken before back as the one kept last (none: nothing is kept), so that
    // an operation that kept errors of its own for a while leaves its caller's as they were.
    static void restoreLastError(std::optional<Jt::StdException> error);
};
