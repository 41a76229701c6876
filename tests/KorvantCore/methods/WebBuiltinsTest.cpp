// Reading the text behind a web address from a server the test runs on this computer, the
// addresses refused before any connection, and the computer-access check before a read.
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Answers every GET with one page and closes the connection; it runs on the test's thread,
// served while the reader waits in its event loop.
class LocalWebServer {
public:
    explicit LocalWebServer(QByteArray page) : page(std::move(page)) {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                serve(socket);
        });
    }

    std::string address(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(server.serverPort()) + path;
    }
    bool listening() const { return server.isListening(); }
    const QByteArray& lastRequest() const { return request; }

private:
    void serve(QTcpSocket* socket) {
        auto answer = [this, socket] {
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                          QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n");
            socket->write(page);
            socket->disconnectFromHost();
        };
        QObject::connect(socket, &QTcpSocket::readyRead, socket, answer);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The request may have come with the connection.
        if (socket->bytesAvailable() > 0)
            answer();
    }

    QTcpServer server;
    QByteArray page;
    QByteArray request;
};

class WebBuiltinsTest : public ScriptRunTest {
protected:
    // The server's sockets need the application before they are made.
    void SetUp() override {
        ScriptRunTest::SetUp();
        UiApplication::ensure();
    }

    RunOutcome read(const std::string& address) {
        return runSource("-> string\nreturn readStringFromURL(\"" + address + "\")\n");
    }
    ComputerAccessSwitch computerAccess;
};

TEST_F(WebBuiltinsTest, APageIsReadUpToItsFirstZeroByte) {
    struct Case {
        QByteArray page;
        std::string text;
    };
    const Case cases[] = {
        {"<p>Grüße</p>", "<p>Grüße</p>"},
        {QByteArray("ab\0cd", 5), "ab"},
        {"", ""},
    };
    for (const Case& c : cases) {
        LocalWebServer server(c.page);
        ASSERT_TRUE(server.listening());
        RunOutcome outcome = read(server.address("/index.html"));
        ASSERT_NE(outcome.result, nullptr) << c.text << ": " << outcome.error;
        EXPECT_EQ(std::string(outcome.result->getString()), c.text);
        EXPECT_TRUE(server.lastRequest().startsWith("GET /index.html HTTP/1.1\r\n"));
        EXPECT_TRUE(server.lastRequest().contains("User-Agent: Quandrel Korvant\r\n"));
    }
}

TEST_F(WebBuiltinsTest, AnOverlongPageGivesItsFirst300000Bytes) {
    QByteArray page(300001, 'x');
    page[299999] = 'y';
    LocalWebServer server(page);
    RunOutcome outcome = read(server.address("/long"));
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    std::string text = outcome.result->getString();
    EXPECT_EQ(text.size(), 300000u);
    EXPECT_EQ(text.back(), 'y');
}

TEST_F(WebBuiltinsTest, TheEmptyAddressReadsNothing) {
    RunOutcome outcome = read("");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_STREQ(outcome.result->getString(), "");
}

// A bad address fails before any connection; a port nobody listens on fails as refused.
TEST_F(WebBuiltinsTest, AnAddressThatCannotBeReadIsAnError) {
    std::string closedPort;
    {
        LocalWebServer gone("");
        closedPort = gone.address("/");
    }
    struct Case {
        std::string address;
        std::string error;
    };
    const Case cases[] = {
        {"no address", "The address no address is not a web address."},
        {"ftp://127.0.0.1/x", "The address ftp://127.0.0.1/x is not a web address."},
        {"http:///x", "The address http:///x is not a web address."},
        {closedPort, closedPort + ": Connection refused"},
    };
    for (const Case& c : cases) {
        RunOutcome outcome = read(c.address);
        EXPECT_EQ(outcome.result, nullptr) << c.address;
        EXPECT_EQ(outcome.error, c.error);
    }
}

TEST_F(WebBuiltinsTest, TheSettingRefusesReadingBeforeAnyConnection) {
    LocalWebServer server("page");
    Interpreter::setComputerAccessProhibited(true);
    for (const std::string& address : {server.address("/"), std::string()}) {
        RunOutcome outcome = read(address);
        EXPECT_EQ(outcome.result, nullptr);
        EXPECT_EQ(outcome.error,
                  std::string("Error in 'readStringFromURL':\n") + loadResourceStringUtf8(9811));
    }
    EXPECT_TRUE(server.lastRequest().isEmpty());
}

} // namespace
