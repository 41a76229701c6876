// The viewer's one process-wide object: the drawing library it draws through, the one open
// chart with the chart and client counts, and the command server that listens on the loopback
// address for the core's commands. The server is polled from the main frame's timer; every
// command runs on the user-interface thread.
#pragma once

#include "gantt/GanttStrings.h"
#include "gantt/SocketTable.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace gantt {

class GanttChart;
class RemoteCommands;
class VectorLibrary;

class CommandServer : public SocketEventHandler {
public:
    // The receive buffer of one handler call; the first read takes at most firstRead bytes and
    // the rest of a command cut by it is completed byte by byte into the remainder.
    static constexpr std::size_t receiveBufferSize = 20000;
    static constexpr std::size_t firstRead = 19000;
    // How long the completion of a cut command waits for its next bytes.
    static constexpr int completionWaitMilliseconds = 1000;

    // Replies to a client whose command does not fit the receive buffer (its connection is
    // then dropped) and to one that stopped sending in the middle of a command.
    static constexpr const char* commandTooLong = "ERROR: command too long";
    static constexpr const char* commandIncomplete = "ERROR: incomplete command";

    // While one lives, the remote commands that arrive wait. A command of the main frame or of
    // a client may open a box whose nested event loop polls the server, and a close or create
    // run there would free the chart, its window and its commands under the running command.
    // The waiting commands run in order when the last of them ends.
    class RunningCommand {
    public:
        explicit RunningCommand(CommandServer& server);
        ~RunningCommand();
        RunningCommand(const RunningCommand&) = delete;
        RunningCommand& operator=(const RunningCommand&) = delete;

    private:
        CommandServer& server_;
    };

    static CommandServer& instance();

    CommandServer();
    ~CommandServer();
    CommandServer(const CommandServer&) = delete;
    CommandServer& operator=(const CommandServer&) = delete;

    // Opens the drawing library, resets the counts and opens and registers the listener on the
    // port; false when the drawing library cannot be opened. A listener that cannot be opened
    // leaves the viewer running without command server.
    bool startServices(unsigned short port);
    // Closes the open chart, the listener, the clients and the drawing library.
    void stopServices();

    // One poll of the watched sockets (nothing without a listener).
    void pollSockets();
    void handleSocketEvent(int socket) override;

    // Closes and frees the open chart; nothing without one.
    void closeChart();
    // Makes the chart the open one and counts it.
    void adoptChart(std::unique_ptr<GanttChart> chart);

    void setMainWindow(QWidget* window) { mainWindow_ = window; }
    QWidget* mainWindow() const { return mainWindow_; }
    void setRemoteCommands(RemoteCommands* commands) { commands_ = commands; }
    // What ends the viewer once its last client has gone: by default a 1-second pause, then
    // the quit message of the event loop (exit code 0).
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }
    // Ends the viewer that way (also when the user closed the core's chart).
    void quitViewer();

    VectorLibrary* library() const { return library_.get(); }
    GanttChart* chart() const { return chart_.get(); }
    int chartCount() const { return chartCount_; }
    int clientCount() const { return clientCount_; }
    int listenSocket() const { return listenSocket_; }
    bool listening() const { return listenSocket_ >= 0; }
    // The port the listener is bound to, 0 without one.
    unsigned short listeningPort() const;
    // The code page of the chart files the viewer reads (0: UTF-8 as written by the core).
    unsigned codePage() const { return codePage_; }
    void setCodePage(unsigned codePage) { codePage_ = codePage; }
    const std::string& applicationName() const { return applicationName_; }
    const std::string& libraryText() const { return libraryText_; }

private:
    void acceptClient();
    void receiveFromClient(int socket);
    void dropClient(int socket);
    void executeBatch(int socket, const char* bytes, std::size_t length);
    void runRemoteCommand(int socket, std::string_view text);
    void runWaitingCommands();

    std::unique_ptr<VectorLibrary> library_;
    QWidget* mainWindow_ = nullptr;
    std::string applicationName_{GanttStrings::applicationName};
    std::string libraryText_;
    std::unique_ptr<GanttChart> chart_;
    int chartCount_ = 0;
    unsigned codePage_ = 0;
    int clientCount_ = -1;
    int listenSocket_ = -1;
    SocketTable sockets_;
    RemoteCommands* commands_ = nullptr;
    std::function<void()> quit_;
    // Clients whose last command was refused as incomplete: their bytes up to the next NUL are
    // the rest of it and are dropped.
    std::vector<int> discardingTails_;
    struct WaitingCommand {
        int socket;
        std::string text;
    };
    std::deque<WaitingCommand> waiting_;
    int runningCommands_ = 0;
};

} // namespace gantt
