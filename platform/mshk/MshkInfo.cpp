#include "platform/mshk/MshkInfo.h"

#include <iostream>
#include <streambuf>

namespace {

// A stream that takes every message and keeps none.
class Discard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

struct Streams {
    int filter = MshkInfo::defaultFilter;
    std::ostream* errors = nullptr;
    std::ostream* messages = nullptr;
    Discard discardBuffer;
    std::ostream discard{&discardBuffer};
};

// The converter runs single-threaded: the settings are the process's.
Streams& streams() {
    static Streams instance;
    return instance;
}

} // namespace

std::ostream& MshkInfo::post(int stream) {
    Streams& s = streams();
    if ((stream & s.filter) == 0)
        return s.discard;
    if (stream == ERROR_STREAM || stream == BUILD_ERROR)
        return s.errors ? *s.errors : std::cerr;
    return s.messages ? *s.messages : std::cout;
}

void MshkInfo::setFilter(int streams) {
    ::streams().filter = streams;
}

int MshkInfo::filter() {
    return streams().filter;
}

void MshkInfo::setOutput(std::ostream* errors, std::ostream* messages) {
    streams().errors = errors;
    streams().messages = messages;
}
