// Fuzz target of the HTTP command server's request reader: the bytes are judged as a first
// read is, the path's command arguments split into fields, and every path and field must come
// back from its percent-encoded form unchanged. Clang's -fsanitize=fuzzer links this file with
// its own main; the replay program (tests/support/FuzzReplay.cpp) runs saved and mutated inputs
// through it.
#include "KorvantCore/comm/HtmlPageText.h"
#include "KorvantCore/comm/HttpRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void checkRoundTrip(const std::string& text) {
    for (bool blankSet : {false, true})
        if (HtmlPageText::percentDecode(HtmlPageText::percentEncode(text, blankSet, true)) != text)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data),
                                 std::min(size, HttpRequest::readLimit));
    const HttpRequest request = HttpRequest::parse(bytes);
    if (request.kind != HttpRequest::Kind::get) {
        if (!request.path.empty())
            std::abort();
        return 0;
    }
    if (request.path.size() > bytes.size())
        std::abort();
    checkRoundTrip(request.path);
    const std::size_t colon = request.path.find(':');
    if (colon == std::string::npos)
        return 0;
    for (const std::string& field : HttpRequest::fields(request.path.substr(colon + 1))) {
        if (field.empty() || field.find('|') != std::string::npos)
            std::abort();
        checkRoundTrip(field);
    }
    return 0;
}
