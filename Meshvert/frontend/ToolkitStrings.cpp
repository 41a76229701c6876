#include "Meshvert/frontend/ToolkitStrings.h"

#include "platform/jt/JtString.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkString.h"

#include <stdexcept>

namespace meshvert {

namespace {

// The units the toolkit hands out, given back when the holder goes.
class ToolkitWideText {
public:
    explicit ToolkitWideText(const MshkString& text) {
        if (text.getString(units_, count_) != 1)
            throw std::runtime_error("");
    }
    ~ToolkitWideText() { MshkEntityFactory::deleteMemory(units_); }
    ToolkitWideText(const ToolkitWideText&) = delete;
    ToolkitWideText& operator=(const ToolkitWideText&) = delete;
    const char16_t* units() const { return units_; }

private:
    char16_t* units_ = nullptr;
    std::int32_t count_ = 0;
};

} // namespace

std::string toStdString(const MshkString& text) {
    if (text.isEmpty())
        return {};
    const ToolkitWideText wide(text);
    // Ends at an embedded NUL, as the narrow C string would.
    return JtString(wide.units()).toUtf8();
}

MshkString toMshkString(const std::string& text) {
    MshkString result;
    if (text.empty())
        return result;
    if (result.setString(text.c_str()) != 1)
        throw std::runtime_error("");
    return result;
}

} // namespace meshvert
