// A request judged by its first read: GET and its decoded path, anything else, and a request
// line cut off by the read's limit; the fields of a command's arguments.
#include "KorvantCore/comm/HttpRequest.h"

#include "KorvantCore/comm/HttpAccessRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = HttpRequest::Kind;

TEST(HttpRequest, OnlyAGetWithItsPathBeforeTheFirstBlankIsARequest) {
    struct Case {
        std::string bytes;
        Kind kind;
        std::string path;
    };
    const Case cases[] = {
        {"", Kind::nothing, ""},
        {"POST / HTTP/1.1\r\n\r\n", Kind::notGet, ""},
        {"get / HTTP/1.1\r\n\r\n", Kind::notGet, ""},
        {"GET", Kind::notGet, ""},
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", Kind::get, "/"},
        {"GET /KQ_Execute:return%20%22a%22 HTTP/1.1\r\n\r\n", Kind::get,
         "/KQ_Execute:return \"a\""},
        {"GET /no-version", Kind::get, "/no-version"},
        {"GET /a%7Cb HTTP/1.0\r\n", Kind::get, "/a|b"},
    };
    for (const Case& c : cases) {
        const HttpRequest request = HttpRequest::parse(c.bytes);
        EXPECT_EQ(request.kind, c.kind) << c.bytes;
        EXPECT_EQ(request.path, c.path) << c.bytes;
    }
}

// Header lines beyond the read do not matter; a path that does not end within it would run a
// command on a part of what was sent.
TEST(HttpRequest, ARequestLineCutOffByTheReadIsTooLong) {
    std::string longHeaders = "GET /KQ_File:a.txt HTTP/1.1\r\n";
    longHeaders.append(HttpRequest::readLimit, 'h');
    longHeaders.resize(HttpRequest::readLimit);
    const HttpRequest judged = HttpRequest::parse(longHeaders);
    EXPECT_EQ(judged.kind, Kind::get);
    EXPECT_EQ(judged.path, "/KQ_File:a.txt");

    std::string longPath = "GET /KQ_Execute:";
    longPath.resize(HttpRequest::readLimit, 'x');
    EXPECT_EQ(HttpRequest::parse(longPath).kind, Kind::tooLong);
    longPath.pop_back();
    EXPECT_EQ(HttpRequest::parse(longPath).kind, Kind::get);
}

TEST(HttpRequest, FieldsAreNeverEmpty) {
    struct Case {
        std::string arguments;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"", {}},
        {"|||", {}},
        {"a", {"a"}},
        {"a|b", {"a", "b"}},
        {"|a||b|", {"a", "b"}},
        {".M.m| 7 |x", {".M.m", " 7 ", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpRequest::fields(c.arguments), c.fields) << c.arguments;
}

TEST(HttpAccessRule, APeerOnTheServersAddressOrMatchingTheRuleIsAdmitted) {
    struct Case {
        const char* rule;
        const char* peer;
        bool admitted;
    };
    const Case cases[] = {
        {"", "127.0.0.1", true},
        {"", "10.0.0.7", false},
        {"*", "10.0.0.7", true},
        {"10.0.0.", "10.0.0.7", true},
        {"10.0.0.", "10.0.1.7", false},
        // A plain prefix of the text: the rule 10.1 admits 10.10.0.5 too.
        {"10.1", "10.10.0.5", true},
        {"10.0.0.7.1", "10.0.0.7", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpAccessRule::admits(c.rule, c.peer, "127.0.0.1"), c.admitted)
            << c.rule << " " << c.peer;
}

} // namespace
