#include "KorvantCore/comm/HttpRequest.h"

#include "KorvantCore/comm/HtmlPageText.h"

namespace {

constexpr std::string_view getPrefix = "GET ";

} // namespace

HttpRequest HttpRequest::parse(std::string_view firstRead) {
    HttpRequest request;
    if (firstRead.empty())
        return request;
    if (!firstRead.starts_with(getPrefix)) {
        request.kind = Kind::notGet;
        return request;
    }
    const std::string_view rest = firstRead.substr(getPrefix.size());
    const std::size_t blank = rest.find(' ');
    // A read that filled the buffer without the blank behind the path has cut the path off: a
    // command run on the part that came would run a text that was never sent.
    if (blank == std::string_view::npos && firstRead.size() >= readLimit) {
        request.kind = Kind::tooLong;
        return request;
    }
    request.kind = Kind::get;
    request.path = HtmlPageText::percentDecode(rest.substr(0, blank));
    return request;
}

std::vector<std::string> HttpRequest::fields(std::string_view arguments) {
    std::vector<std::string> result;
    std::size_t from = 0;
    while (from < arguments.size()) {
        const std::size_t bar = arguments.find('|', from);
        const std::size_t end = bar == std::string_view::npos ? arguments.size() : bar;
        if (end > from)
            result.emplace_back(arguments.substr(from, end - from));
        from = end + 1;
    }
    return result;
}
