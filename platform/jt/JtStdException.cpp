#include "platform/jt/JtStdException.h"

Jt::StdException::StdException(std::string function, std::string condition, std::int32_t code)
    : std::runtime_error(function + ": " + condition + " (code " + std::to_string(code) + ")"),
      function_(std::move(function)), condition_(std::move(condition)), code_(code) {}

Jt::StdException Jt::makeStdException(const std::string& function, const std::string& condition,
                                      std::int32_t code) {
    return StdException(function, condition, code);
}
