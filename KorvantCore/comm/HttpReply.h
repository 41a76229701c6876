// What the HTTP command server answers to one request: no bytes at all (the connection just
// closes), a status block alone, or a status block with a body, which may be a file streamed
// behind it. The status block is "HTTP/1.1 <code> <reason>", "Connection: close" and a blank
// line, each ended by a single line feed; no other header is sent, the body ends with the
// connection.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

class KORVANT_CORE_API HttpReply {
public:
    static constexpr std::string_view okText = "OK";
    static constexpr std::string_view notFoundEnding = "' not found!";
    static constexpr std::string_view notAMethodEnding = "' not found or not a method!";
    static constexpr std::string_view notOpenedEnding = "' could not be opened!";

    static const char* reasonOf(int code);

    static HttpReply none();
    static HttpReply status(int code);
    // Status 200 and the bytes as they are.
    static HttpReply body(std::string_view bytes);
    // Status 200 and a page whose body is the text.
    static HttpReply page(std::string_view text);
    static HttpReply okPage() { return page(okText); }
    // Status 404 and a page naming the text as not found.
    static HttpReply notFoundPage(std::string_view text);
    // Status 200 and a page naming the text in quotes with the ending after it.
    static HttpReply failurePage(std::string_view text, std::string_view ending);
    // Status 200 and the file's bytes; the not-found page naming the path when it does not open.
    static HttpReply file(const std::filesystem::path& path);
    // The status with a page of the text: for refusals that say why.
    static HttpReply refusal(int code, std::string_view text);

    // Whether any byte goes out; false closes the connection without a reply.
    bool sends() const { return sends_; }
    // The status block and the body, or the status block alone before a file.
    const std::string& bytes() const { return bytes_; }
    // The file to send after the bytes; null for none.
    std::ifstream* fileBody() const { return file_.get(); }

private:
    HttpReply() = default;
    static std::string statusBlock(int code);
    static std::string pageAround(std::string_view body);

    bool sends_ = false;
    std::string bytes_;
    std::shared_ptr<std::ifstream> file_;
};
