#include "gantt/ValueWriter.h"

#include <cstdlib>
#include <iostream>

namespace gantt {

namespace {

template <class T> T as(const ValueWriter::Value& value) {
    if (const long long* number = std::get_if<long long>(&value))
        return static_cast<T>(*number);
    if (const double* real = std::get_if<double>(&value))
        return static_cast<T>(*real);
    if (const bool* flag = std::get_if<bool>(&value))
        return static_cast<T>(*flag);
    return T{};
}

} // namespace

ValueWriter::~ValueWriter() {
    close();
}

bool ValueWriter::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        return false;
    std::fputs("\xEF\xBB\xBF", file_);
    return true;
}

bool ValueWriter::close() {
    if (!file_)
        return true;
    // A write that failed (a full disk, say) shows in the stream's error mark or in the
    // flushing of the last buffer as the file is closed.
    const bool written = std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return written && closed;
}

void ValueWriter::putValue(int type, const Value& value) {
    if (type < intType || type > byteType) {
        std::cerr << "Unknown type in PutValue\n";
        std::exit(-1);
    }
    if (!file_)
        return;
    switch (type) {
    case intType:
        std::fprintf(file_, "%d", as<int>(value));
        break;
    case longType:
        std::fprintf(file_, "%ld", as<long>(value));
        break;
    case floatType:
        std::fprintf(file_, "%.7G", as<float>(value));
        break;
    case doubleType:
        std::fprintf(file_, "%.17lG", as<double>(value));
        break;
    case byteType:
        std::fputs(as<bool>(value) ? "true" : "false", file_);
        break;
    default: {
        const std::string_view* text = std::get_if<std::string_view>(&value);
        if (text && !text->empty())
            std::fwrite(text->data(), 1, text->size(), file_);
        if (type == lineType)
            std::fputs("\r\n", file_);
        break;
    }
    }
}

void ValueWriter::tab() {
    if (file_)
        std::fputc('\t', file_);
}

void ValueWriter::blank() {
    if (file_)
        std::fputc(' ', file_);
}

} // namespace gantt
