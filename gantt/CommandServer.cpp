#include "gantt/CommandServer.h"

#include "gantt/CommandTransport.h"
#include "gantt/GanttChart.h"
#include "gantt/MessageTexts.h"
#include "gantt/RemoteCommands.h"
#include "gantt/VectorLibrary.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cstring>

namespace gantt {

namespace {

void quitAfterASecond() {
    QThread::msleep(1000);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
}

} // namespace

CommandServer& CommandServer::instance() {
    static CommandServer server;
    return server;
}

CommandServer::CommandServer()
    : quit_(quitAfterASecond), receiveBuffer_(std::make_unique<char[]>(receiveBufferSize + 1)) {}

CommandServer::~CommandServer() {
    stopServices();
}

bool CommandServer::startServices(unsigned short port) {
    library_ = std::make_unique<VectorLibrary>(applicationName_, libraryText_);
    library_->setOption(VectorLibrary::updatesOption, 1);
    library_->setErrorReporter([](int number, std::string_view text) {
        MessageTexts::showConvertedMessage("Es ist ein Fehler aufgetreten mit der Nummer %d, %s",
                                           {static_cast<long long>(number), text});
        return number;
    });
    library_->setOption(VectorLibrary::errorReporting, 1);
    library_->setOption(VectorLibrary::printOption, 0);
    clientCount_ = -1;
    chartCount_ = 0;
    chart_.reset();
    listenSocket_ = CommandTransport::openListener(port);
    if (listening() && sockets_.registerSocket(listenSocket_, *this) == 0) {
        CommandTransport::close(listenSocket_);
        listenSocket_ = CommandTransport::noSocket;
    }
    return true;
}

void CommandServer::stopServices() {
    closeChart();
    for (int socket : sockets_.sockets()) {
        sockets_.unregisterSocket(socket);
        CommandTransport::close(socket);
    }
    listenSocket_ = CommandTransport::noSocket;
    library_.reset();
}

unsigned short CommandServer::listeningPort() const {
    return listening() ? CommandTransport::localPort(listenSocket_) : 0;
}

void CommandServer::pollSockets() {
    if (listening())
        sockets_.pollSockets();
}

void CommandServer::handleSocketEvent(int socket) {
    if (socket == listenSocket_)
        acceptClient();
    else
        receiveFromClient(socket);
}

void CommandServer::acceptClient() {
    const int client = CommandTransport::acceptClient(listenSocket_);
    if (client == CommandTransport::noSocket)
        return;
    if (sockets_.registerSocket(client, *this) == 0) {
        CommandTransport::close(client);
        return;
    }
    clientCount_ = clientCount_ < 0 ? 1 : clientCount_ + 1;
}

void CommandServer::receiveFromClient(int socket) {
    char* buffer = receiveBuffer_.get();
    long received = CommandTransport::receiveText(socket, buffer, firstRead);
    if (received <= 0) {
        dropClient(socket);
        return;
    }
    std::size_t length = static_cast<std::size_t>(received);
    // A command cut by the first read is completed at once, within the buffer and the wait:
    // a client that never ends its command must not hold the viewer or its memory.
    while (buffer[length - 1] != '\0') {
        if (length == receiveBufferSize) {
            executeBatch(socket, buffer, length);
            CommandTransport::sendText(socket, commandTooLong);
            dropClient(socket);
            return;
        }
        const long more = CommandTransport::receiveWithin(
            socket, buffer + length, receiveBufferSize - length, completionWaitMilliseconds);
        if (more < 0) {
            // Gone in the middle of a command: what it ended is still done.
            executeBatch(socket, buffer, length);
            dropClient(socket);
            return;
        }
        if (more == 0) {
            executeBatch(socket, buffer, length);
            CommandTransport::sendText(socket, commandIncomplete);
            return;
        }
        length += static_cast<std::size_t>(more);
    }
    executeBatch(socket, buffer, length);
}

// Every NUL-terminated text of the bytes, also an empty one, in order; an unterminated rest is
// left out.
void CommandServer::executeBatch(int socket, const char* bytes, std::size_t length) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < length; ++at) {
        if (bytes[at] != '\0')
            continue;
        if (commands_)
            commands_->executeRemoteCommand(socket, std::string_view(bytes + start, at - start));
        start = at + 1;
    }
}

void CommandServer::dropClient(int socket) {
    sockets_.unregisterSocket(socket);
    CommandTransport::close(socket);
    --clientCount_;
    if (clientCount_ == 0)
        quitViewer();
}

void CommandServer::quitViewer() {
    if (quit_)
        quit_();
}

void CommandServer::adoptChart(std::unique_ptr<GanttChart> chart) {
    chart_ = std::move(chart);
    ++chartCount_;
}

void CommandServer::closeChart() {
    if (!chart_)
        return;
    chart_.reset();
    --chartCount_;
}

} // namespace gantt
