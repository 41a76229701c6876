// The toolkit's error: the function that failed, the condition it found broken and a code.
#pragma once

#include "platform/jt/JtExport.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Jt {

class JT_API StdException : public std::runtime_error {
public:
    StdException(std::string function, std::string condition, std::int32_t code);
    // A report from a source (a driver, say) rather than a broken condition: building it writes
    // the source, the code and the text to the toolkit's log stream.
    struct Reported {};
    StdException(Reported, std::string source, std::string text, std::int32_t code);

    const std::string& function() const { return function_; }
    const std::string& condition() const { return condition_; }
    std::int32_t code() const { return code_; }

private:
    std::string function_;
    std::string condition_;
    std::int32_t code_;
};

JT_API StdException makeStdException(const std::string& function, const std::string& condition,
                                     std::int32_t code);

} // namespace Jt
