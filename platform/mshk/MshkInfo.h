// The toolkit interface's message streams: 1 and 16 carry errors, 256 warnings and 4096 trace
// lines. A filter selects the streams that are shown; a message to any other goes nowhere.
// Errors go to standard error, the rest to standard output, unless a caller sends them
// elsewhere.
#pragma once

#include "platform/mshk/MshkExport.h"

#include <iosfwd>

class MSHK_API MshkInfo {
public:
    enum Stream : int { ERROR_STREAM = 1, BUILD_ERROR = 16, WARNING = 256, TRACE = 4096 };
    static constexpr int defaultFilter = ERROR_STREAM | BUILD_ERROR;

    // The stream to write a message to.
    static std::ostream& post(int stream);
    // The streams shown, as the sum of their codes.
    static void setFilter(int streams);
    static int filter();
    // Where shown errors and other messages go; null restores standard error and output.
    static void setOutput(std::ostream* errors, std::ostream* messages);
};
