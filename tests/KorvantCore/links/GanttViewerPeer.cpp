/*
 * Plays the viewer's end of the link with a real program file and a real loopback socket. The
 * constructor writes a shell script and starts a thread, which waits for the script's arguments,
 * listens at the port they name, accepts one connection and answers on it. Two marker files tie
 * script and thread together: the arguments file keeps the script waiting until the thread has
 * tried the port, and the listening file then keeps it running. The mutex guards the received
 * messages, the arguments and the window reply; the stop flag and the socket are atomics.
 */
#include "tests/KorvantCore/links/GanttViewerPeer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr auto longestWait = std::chrono::seconds(30);
constexpr int pollMilliseconds = 10;

bool timeLeft(std::chrono::steady_clock::time_point since) {
    return std::chrono::steady_clock::now() - since < longestWait;
}

// Returns -1 when the port is taken. The reuse option allows a port whose old connections are
// still closing, but not one that has a live listener.
int listenAt(int port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 5) != 0) {
        ::close(listener);
        return -1;
    }
    return listener;
}

// True for a waiting connection on a listener, and for bytes or a closed far end on a connection.
// It waits at most one poll interval, so loops around it soon notice the stop flag.
bool readable(int socket) {
    pollfd wanted{socket, POLLIN, 0};
    return ::poll(&wanted, 1, pollMilliseconds) > 0;
}

} // namespace

GanttViewerPeer::GanttViewerPeer(const std::filesystem::path& folder, bool portTakenFirst)
    : program_(folder / "gantt"), argumentsFile_(folder / "arguments"),
      listeningFile_(folder / "listening"), portTakenFirst_(portTakenFirst) {
    // The program tells its arguments, waits until the listener has taken them and stays while
    // it listens.
    std::ofstream(program_) << "#!/bin/sh\necho \"$@\" > '" << argumentsFile_.string()
                            << ".part'\nmv '" << argumentsFile_.string() << ".part' '"
                            << argumentsFile_.string() << "'\nwhile [ -e '"
                            << argumentsFile_.string() << "' ]; do sleep 0.05; done\nwhile [ -e '"
                            << listeningFile_.string() << "' ]; do sleep 0.05; done\n";
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    thread_ = std::thread([this] { serve(); });
}

// The thread is joined first because it may still open the other listener. Removing the arguments
// file releases a script that still waits for it.
GanttViewerPeer::~GanttViewerPeer() {
    end();
    std::error_code ignored;
    std::filesystem::remove(argumentsFile_, ignored);
    if (otherListener_ >= 0)
        ::close(otherListener_);
}

void GanttViewerPeer::end() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

std::vector<std::string> GanttViewerPeer::arguments() {
    std::lock_guard lock(mutex_);
    return arguments_;
}

// The system completes a connection to a listening socket without an accept, so a readable
// listener is proof enough.
bool GanttViewerPeer::otherListenerReached() {
    return otherListener_ >= 0 && readable(otherListener_);
}

std::vector<std::string> GanttViewerPeer::received() {
    std::lock_guard lock(mutex_);
    return received_;
}

// Searches all messages received so far, so one that came before the call counts too. The lock is
// dropped before the sleep to let the thread store new ones.
bool GanttViewerPeer::waitFor(const std::string& message) {
    const auto since = std::chrono::steady_clock::now();
    while (timeLeft(since)) {
        {
            std::lock_guard lock(mutex_);
            for (const std::string& got : received_)
                if (got == message)
                    return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMilliseconds));
    }
    return false;
}

bool GanttViewerPeer::send(const std::string& message) {
    return sendBytes(message + '\0');
}

bool GanttViewerPeer::sendBytes(const std::string& bytes) {
    // Copied once, because the thread may set the member to -1 between the test and the send.
    const int socket = socket_;
    return socket >= 0 && ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                              static_cast<ssize_t>(bytes.size());
}

void GanttViewerPeer::setWindowReply(const std::string& reply) {
    std::lock_guard lock(mutex_);
    windowReply_ = reply;
}

void GanttViewerPeer::serve() {
    const auto since = std::chrono::steady_clock::now();
    std::error_code ignored;
    int listener = -1;
    // Each start of the program that finds its port taken ends at once; the core may start it
    // again.
    while (listener < 0 && !stop_ && timeLeft(since)) {
        std::string line;
        while (!stop_ && timeLeft(since)) {
            std::ifstream file(argumentsFile_);
            if (std::getline(file, line))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(pollMilliseconds));
        }
        if (line.empty())
            return;
        {
            std::lock_guard lock(mutex_);
            arguments_.clear();
            std::istringstream words(line);
            for (std::string word; words >> word;)
                arguments_.push_back(word);
            if (!arguments_.empty() && arguments_[0].starts_with("-p"))
                port_ = std::stoi(arguments_[0].substr(2));
        }
        if (portTakenFirst_ && otherListener_ < 0)
            otherListener_ = listenAt(port_);
        // With the port taken first this fails on the first start. The arguments file then goes
        // without a listening file, the script ends, and the loop waits for another start.
        listener = listenAt(port_);
        // Must exist before the arguments file is removed, since the script looks for it right
        // after that.
        if (listener >= 0)
            std::ofstream(listeningFile_) << port_;
        std::filesystem::remove(argumentsFile_, ignored);
    }
    if (listener < 0)
        return;
    while (!stop_ && timeLeft(since) && !readable(listener)) {
    }
    if (!stop_ && timeLeft(since))
        socket_ = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    // Keeps an unfinished message between reads: "ab", zero byte, "c" yields "ab" and leaves "c"
    // waiting.
    std::string pending;
    char buffer[4096];
    while (!stop_ && socket_ >= 0) {
        if (!readable(socket_))
            continue;
        const ssize_t count = ::recv(socket_, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end; (end = pending.find('\0')) != std::string::npos;) {
            const std::string message = pending.substr(0, end);
            pending.erase(0, end + 1);
            {
                // Released before answering, because the answer may take the same mutex, which is
                // not recursive.
                std::lock_guard lock(mutex_);
                received_.push_back(message);
            }
            answer(message);
        }
    }
    const int socket = socket_.exchange(-1);
    if (socket >= 0)
        ::close(socket);
    std::filesystem::remove(listeningFile_, ignored);
}

// Runs only on the listener's thread, so the chart flag needs no lock. Other messages get no
// reply.
void GanttViewerPeer::answer(const std::string& message) {
    if (message.starts_with("CreateChart(")) {
        send(chartExists_ ? "ERROR: too many charts" : "ok");
        chartExists_ = true;
    } else if (message.starts_with("CloseChart(")) {
        chartExists_ = false;
        send("ok");
    } else if (message.ends_with(".inqWinPos()")) {
        std::string reply;
        {
            std::lock_guard lock(mutex_);
            reply = windowReply_;
        }
        if (!reply.empty())
            send(reply);
    }
}
