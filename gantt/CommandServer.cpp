#include "gantt/CommandServer.h"

#include "gantt/CommandTransport.h"
#include "gantt/GanttChart.h"
#include "gantt/MessageTexts.h"
#include "gantt/RemoteCommands.h"
#include "gantt/VectorLibrary.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <string_view>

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

CommandServer::RunningCommand::RunningCommand(CommandServer& server) : server_(server) {
    ++server_.runningCommands_;
}

CommandServer::RunningCommand::~RunningCommand() {
    if (--server_.runningCommands_ == 0)
        server_.runWaitingCommands();
}

CommandServer::CommandServer() : quit_(quitAfterASecond) {}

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
    waiting_.clear();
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
    // Local to the call: a command that opens a modal box runs a nested event loop whose poll
    // reads into a buffer of its own while this call still hands out views into this one.
    char buffer[receiveBufferSize + 1];
    const long received = CommandTransport::receiveText(socket, buffer, firstRead);
    if (received <= 0) {
        dropClient(socket);
        return;
    }
    std::size_t length = static_cast<std::size_t>(received);
    std::size_t start = 0;
    if (std::erase(discardingTails_, socket) != 0) {
        // The rest of a command already refused as incomplete is not a command of its own.
        const char* end = static_cast<const char*>(std::memchr(buffer, '\0', length));
        if (!end) {
            discardingTails_.push_back(socket);
            return;
        }
        start = static_cast<std::size_t>(end - buffer) + 1;
        if (start == length)
            return;
    }
    // A command cut by the first read is completed at once, byte by byte so that the commands
    // sent behind it stay for the next poll, within the buffer and the wait: a client that
    // never ends its command must not hold the viewer or its memory.
    while (buffer[length - 1] != '\0') {
        if (length == receiveBufferSize) {
            const std::size_t lastEnd = std::string_view(buffer, length).rfind('\0');
            if (lastEnd == std::string_view::npos) {
                CommandTransport::sendText(socket, commandTooLong);
                dropClient(socket);
                return;
            }
            // Only the command being completed has to fit: the ones before it run now.
            const std::size_t tail = lastEnd + 1;
            executeBatch(socket, buffer + start, tail - start);
            std::memmove(buffer, buffer + tail, length - tail);
            length -= tail;
            start = 0;
        }
        const long more =
            CommandTransport::receiveWithin(socket, buffer + length, 1, completionWaitMilliseconds);
        if (more < 0) {
            // Gone in the middle of a command: what it ended is still done.
            executeBatch(socket, buffer + start, length - start);
            dropClient(socket);
            return;
        }
        if (more == 0) {
            executeBatch(socket, buffer + start, length - start);
            CommandTransport::sendText(socket, commandIncomplete);
            discardingTails_.push_back(socket);
            return;
        }
        ++length;
    }
    executeBatch(socket, buffer + start, length - start);
}

// Every NUL-terminated text of the bytes, also an empty one, in order; an unterminated rest is
// left out.
void CommandServer::executeBatch(int socket, const char* bytes, std::size_t length) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < length; ++at) {
        if (bytes[at] != '\0')
            continue;
        runRemoteCommand(socket, std::string_view(bytes + start, at - start));
        start = at + 1;
    }
}

void CommandServer::runRemoteCommand(int socket, std::string_view text) {
    if (runningCommands_ > 0) {
        waiting_.push_back({socket, std::string(text)});
        return;
    }
    const RunningCommand running(*this);
    if (commands_)
        commands_->executeRemoteCommand(socket, text);
}

// Called as the count of running commands falls to 0. Each command runs counted, so that what
// arrives meanwhile joins the queue instead of nesting.
void CommandServer::runWaitingCommands() {
    while (!waiting_.empty()) {
        const WaitingCommand next = std::move(waiting_.front());
        waiting_.pop_front();
        ++runningCommands_;
        if (commands_)
            commands_->executeRemoteCommand(next.socket, next.text);
        --runningCommands_;
    }
}

void CommandServer::dropClient(int socket) {
    std::erase(discardingTails_, socket);
    // What it sent before it went still runs, but its replies must not reach a later client
    // given the same socket number.
    for (WaitingCommand& command : waiting_)
        if (command.socket == socket)
            command.socket = CommandTransport::noSocket;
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
