#include "KorvantCore/comm/HttpReply.h"

#include "KorvantCore/comm/HtmlPageText.h"

#include <array>
#include <cstdio>

namespace {

struct Reason {
    int code;
    const char* text;
};

constexpr std::array reasons{
    Reason{200, "OK"},        Reason{204, "No Content"},   Reason{403, "Forbidden"},
    Reason{404, "Not Found"}, Reason{414, "URI Too Long"}, Reason{501, "Not implemented"},
};

constexpr std::string_view bodyStart = "<BODY>\n";
constexpr std::string_view quotedBodyStart = "<BODY>\n'";
constexpr std::string_view pageEnd = "\n</BODY>\n</HTML>\n";

} // namespace

const char* HttpReply::reasonOf(int code) {
    for (const Reason& reason : reasons)
        if (reason.code == code)
            return reason.text;
    return "Unknown";
}

std::string HttpReply::statusBlock(int code) {
    char block[96];
    std::snprintf(block, sizeof block, "HTTP/1.1 %d %s\nConnection: close\n\n", code,
                  reasonOf(code));
    return block;
}

std::string HttpReply::pageAround(std::string_view body) {
    std::string page;
    HtmlPageText::appendHtmlHead(page);
    page.append(bodyStart).append(body).append(pageEnd);
    return page;
}

HttpReply HttpReply::none() {
    return HttpReply();
}

HttpReply HttpReply::status(int code) {
    HttpReply reply;
    reply.sends_ = true;
    reply.bytes_ = statusBlock(code);
    return reply;
}

HttpReply HttpReply::body(std::string_view bytes) {
    HttpReply reply = status(200);
    reply.bytes_.append(bytes);
    return reply;
}

HttpReply HttpReply::page(std::string_view text) {
    return body(pageAround(text));
}

HttpReply HttpReply::notFoundPage(std::string_view text) {
    HttpReply reply = status(404);
    HtmlPageText::appendHtmlHead(reply.bytes_);
    reply.bytes_.append(quotedBodyStart).append(text).append(notFoundEnding).append(pageEnd);
    return reply;
}

HttpReply HttpReply::failurePage(std::string_view text, std::string_view ending) {
    std::string page;
    HtmlPageText::appendHtmlHead(page);
    page.append(quotedBodyStart).append(text).append(ending).append(pageEnd);
    return body(page);
}

HttpReply HttpReply::file(const std::filesystem::path& path) {
    auto opened = std::make_shared<std::ifstream>(path, std::ios::binary);
    std::error_code error;
    if (!*opened || std::filesystem::is_directory(path, error))
        return notFoundPage(path.string());
    HttpReply reply = status(200);
    reply.file_ = std::move(opened);
    return reply;
}

HttpReply HttpReply::refusal(int code, std::string_view text) {
    HttpReply reply = status(code);
    reply.bytes_.append(pageAround(text));
    return reply;
}
