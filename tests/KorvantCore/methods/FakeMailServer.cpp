/*
 * Plays the server's side of an SMTP conversation so that a test can read afterwards what the
 * client sent. The constructor starts the thread and waits until serve has published its port;
 * serve then records the client's lines and replies by the script. The recorded lines have no
 * lock, so they are read after the thread has been joined.
 */
#include "tests/KorvantCore/methods/FakeMailServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr int waitMilliseconds = 20000;

// The reply to a command line outside the mail's text.
std::string replyTo(const std::string& line) {
    if (line.rfind("DATA", 0) == 0)
        return "354 go ahead";
    return "250 ok";
}

} // namespace

FakeMailServer::FakeMailServer(Script script) : script(std::move(script)) {
    std::promise<int> port;
    std::future<int> listening = port.get_future();
    thread = std::thread([this, &port] { serve(port); });
    listeningPort = listening.get();
}

FakeMailServer::~FakeMailServer() {
    // Destroying a thread that is still joinable would end the program.
    if (thread.joinable())
        thread.join();
}

const std::vector<std::string>& FakeMailServer::received() {
    if (thread.joinable())
        thread.join();
    return lines;
}

void FakeMailServer::serve(std::promise<int>& port) {
    QTcpServer server;
    // No port is given, so the system picks a free one, known only after listen.
    server.listen(QHostAddress::LocalHost);
    port.set_value(server.serverPort());
    if (!server.waitForNewConnection(waitMilliseconds))
        return;
    QTcpSocket* client = server.nextPendingConnection();
    auto answer = [client](const std::string& reply) {
        client->write((reply + "\r\n").c_str());
        client->waitForBytesWritten(waitMilliseconds);
    };
    if (script.silent) {
        client->waitForDisconnected(waitMilliseconds);
        return;
    }
    answer(script.greeting);
    bool inText = false;
    while (client->state() == QAbstractSocket::ConnectedState) {
        if (!client->canReadLine() && !client->waitForReadyRead(waitMilliseconds))
            break;
        while (client->canReadLine()) {
            std::string line = client->readLine().toStdString();
            // QUIT with CR LF has 6 characters and loses 2; a bare LF loses 1.
            line.resize(line.size() - (line.size() >= 2 && line[line.size() - 2] == '\r' ? 2 : 1));
            lines.push_back(line);
            // The text is tested first, so a QUIT within the mail is recorded as text and ends
            // nothing.
            if (inText) {
                if (line == ".") {
                    inText = false;
                    answer(script.afterBody);
                }
            } else if (line == "QUIT") {
                client->disconnectFromHost();
            } else if (script.greeting.rfind("220", 0) == 0) {
                std::string reply = replyTo(line);
                inText = reply.rfind("354", 0) == 0;
                answer(reply);
            }
        }
    }
}
