// The output file of the chart writer: opened truncated with the UTF-8 byte-order mark, it
// writes typed values, tabs and blanks; a text is written unchanged, so every record stays on
// its line. Lines end with CR LF.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

namespace gantt {

class ValueWriter {
public:
    enum Type : int {
        intType = 0,
        longType = 1,
        floatType = 2,
        doubleType = 3,
        lineType = 4,
        textType = 5,
        byteType = 6,
    };
    using Value = std::variant<long long, double, std::string_view, bool>;

    ValueWriter() = default;
    ~ValueWriter();
    ValueWriter(const ValueWriter&) = delete;
    ValueWriter& operator=(const ValueWriter&) = delete;

    bool open(const std::string& path);
    // False when a write or the closing failed; true when nothing was open.
    bool close();
    bool isOpen() const { return file_ != nullptr; }

    // A type other than 0 to 6 is a defect of the caller: the process ends with exit code -1.
    void putValue(int type, const Value& value);
    void tab();
    void blank();

private:
    std::FILE* file_ = nullptr;
};

} // namespace gantt
