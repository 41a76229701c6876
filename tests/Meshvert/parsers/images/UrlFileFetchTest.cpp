// Fetching an "http://" address into a file from a server on this computer: the request, the
// body behind any header, and failures that end in -1 instead of a wait without end.
#include "Meshvert/parsers/images/UrlFileFetch.h"

#include "tests/Meshvert/parsers/images/LoopbackHttpServer.h"
#include "tests/Meshvert/parsers/images/TestPictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace meshvert {
namespace {

using test::LoopbackHttpServer;

// Limits short enough that a test waits for them only briefly.
const FetchLimits quickLimits{300, 5000, 4096};

// A port of this computer on which nothing listens: bound, then closed again.
int closedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

class UrlFileFetchTest : public testing::Test {
protected:
    std::string target() const { return (folder / "fetched.png").string(); }

    TempFolder folder;
};

TEST_F(UrlFileFetchTest, TheBodyBehindTheHeaderBecomesTheFile) {
    // 100 bytes, which is no multiple of any block size, with every byte value once at most.
    std::string body;
    for (int i = 0; i < 100; ++i)
        body += static_cast<char>(i * 37 % 256);
    body[10] = '\r';
    body[11] = '\n';
    LoopbackHttpServer server(LoopbackHttpServer::okReply(body));
    test::writeFile(target(), "an older file of the same name");
    ASSERT_EQ(fetchUrlToFile(server.url("/tex/wood.png"), target()), 1);
    EXPECT_EQ(test::readFile(target()), body);
    EXPECT_EQ(server.request(), "GET " + server.url("/tex/wood.png") + " HTTP/1.0\r\n\r\n\r\n");
}

TEST_F(UrlFileFetchTest, TheHeaderIsSkippedWhateverItSays) {
    const std::string replies[] = {
        "HTTP/1.0 404 Not Found\r\n\r\nno such file",
        "\r\n\r\nno such file",
        "HTTP/1.1 200 OK\r\nX: \r\n\r\r\n\r\nno such file",
    };
    for (const std::string& reply : replies) {
        LoopbackHttpServer server(reply);
        ASSERT_EQ(fetchUrlToFile(server.url("/a.gif"), target()), 1) << reply;
        EXPECT_EQ(test::readFile(target()), "no such file") << reply;
    }
    LoopbackHttpServer empty("HTTP/1.0 204 No Content\r\n\r\n");
    ASSERT_EQ(fetchUrlToFile(empty.url("/a.gif"), target()), 1);
    EXPECT_EQ(test::readFile(target()), "");
}

TEST_F(UrlFileFetchTest, ASilentServerEndsTheFetchAfterItsTime) {
    LoopbackHttpServer server("", true);
    EXPECT_EQ(fetchUrlToFile(server.url("/wood.png"), target(), quickLimits), -1);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(UrlFileFetchTest, AServerThatStopsInsideItsHeaderOrSendsTooMuchFails) {
    {
        LoopbackHttpServer server("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n");
        EXPECT_EQ(fetchUrlToFile(server.url("/wood.png"), target(), quickLimits), -1);
    }
    {
        LoopbackHttpServer server(LoopbackHttpServer::okReply(std::string(5000, 'x')));
        EXPECT_EQ(fetchUrlToFile(server.url("/wood.png"), target(), quickLimits), -1);
    }
    LoopbackHttpServer server(LoopbackHttpServer::okReply(std::string(4000, 'x')));
    EXPECT_EQ(fetchUrlToFile(server.url("/wood.png"), target(), quickLimits), 1);
}

TEST_F(UrlFileFetchTest, AddressesWithoutAServerFail) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort()) + "/a.png";
    const std::string addresses[] = {
        refused,
        "http:///a.png",
        "http://127.0.0.1:/a.png",
        "http://127.0.0.1:99999/a.png",
        "http://127.0.0.1:8x/a.png",
        "ftp://127.0.0.1/a.png",
        "wood.png",
    };
    for (const std::string& address : addresses)
        EXPECT_EQ(fetchUrlToFile(address, target(), quickLimits), -1) << address;
}

TEST_F(UrlFileFetchTest, AFileThatCannotBeWrittenFails) {
    LoopbackHttpServer server(LoopbackHttpServer::okReply("body"));
    EXPECT_EQ(
        fetchUrlToFile(server.url("/a.png"), (folder / "no" / "folder.png").string(), quickLimits),
        -1);
}

} // namespace
} // namespace meshvert
