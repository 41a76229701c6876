/*
 * Starts or finds a viewer, connects a socket to it and exchanges zero-terminated texts over that
 * socket. Both ways of opening close the old connection first and end in connectTo(), which alone
 * sets the socket. After that, watch() registers the socket for notices, send() writes, and
 * receive() cuts the incoming bytes into messages, keeping an unfinished one in partial_ between
 * calls. ask() combines send() and receive() in a timed wait that keeps the window messages
 * running.
 */
#include "KorvantCore/links/GanttViewerConnection.h"

#include "KorvantCore/comm/SocketWindow.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/sockets/SocketAddress.h"
#include "platform/sockets/SocketCall.h"
#include "platform/ui/UiMailbox.h"

#include <chrono>
#include <netdb.h>
#include <thread>

namespace {

constexpr int listenBacklog = 1;
constexpr auto attemptPause = std::chrono::seconds(1);
constexpr auto replyPoll = std::chrono::milliseconds(10);

// Maps a primary language to the digit the viewer takes after "-l"; languages not in the table get
// "2".
struct LanguageDigit {
    int primaryLanguage; // the low ten bits of a language identifier
    const char* digit;
};
constexpr LanguageDigit languageDigits[] = {
    {0x07, "1"}, // German
    {0x11, "3"}, // Japanese
    {0x04, "4"}, // Chinese
    {0x19, "5"}, // Russian
    {0x0E, "9"}, // Hungarian
};

// A socket of the loopback address at the port, bound and listening; invalid when taken.
bool portIsFree(int port) {
    SocketAddress address;
    SocketAddress::Hints hints;
    hints.passive = true;
    if (!address.resolve(GanttViewerConnection::localHost, port, hints))
        return false;
    const int socket = SocketCall::open(*address.first());
    if (socket == SocketCall::invalid)
        return false;
    // The port is only probed, not reserved: the socket is closed again at once so that the viewer
    // can listen there. Another program can take the port in between, which startViewer() detects.
    const bool free =
        SocketCall::bind(socket, *address.first()) && SocketCall::listen(socket, listenBacklog);
    SocketCall::close(socket);
    return free;
}

} // namespace

GanttViewerConnection::~GanttViewerConnection() {
    close();
}

std::optional<int> GanttViewerConnection::findFreePort() {
    for (int port = firstLocalPort; port <= lastLocalPort; ++port)
        if (portIsFree(port))
            return port;
    return std::nullopt;
}

const char* GanttViewerConnection::languageDigit(int uiLanguage) {
    // The mask drops the sublanguage, so 0x0407 and 0x0807 both give 0x07 and "1", while 0x0409
    // gives 0x09, which has no entry, and so "2".
    for (const LanguageDigit& entry : languageDigits)
        if ((uiLanguage & 0x3FF) == entry.primaryLanguage)
            return entry.digit;
    return "2";
}

std::vector<std::string> GanttViewerConnection::viewerArguments(int port, int uiLanguage,
                                                                int codePage) {
    // Port 30101 with language 0x0407 and code page 1252 gives -p30101 -r -l 1 -CodePage 1252.
    return {"-p" + std::to_string(port), "-r",        "-l",
            languageDigit(uiLanguage),   "-CodePage", std::to_string(codePage)};
}

bool GanttViewerConnection::connectTo(const char* host, int port) {
    SocketAddress address;
    if (!address.resolve(host, port, SocketAddress::Hints{}))
        return false;
    const int socket = SocketCall::open(*address.first());
    if (socket == SocketCall::invalid)
        return false;
    // Non-blocking mode is set only once the connection stands; send() and receive() rely on it to
    // return instead of hanging.
    if (!SocketCall::connect(socket, *address.first(), false) ||
        !SocketCall::setNonBlocking(socket)) {
        SocketCall::close(socket);
        return false;
    }
    socket_ = socket;
    // The start of a message from an earlier connection must not be joined to the first bytes of
    // this one.
    partial_.clear();
    return true;
}

GanttViewerConnection::Failure
GanttViewerConnection::openLocal(const std::filesystem::path& program, int uiLanguage,
                                 int codePage) {
    close();
    std::error_code error;
    for (int start = 0; start < viewerStarts; ++start) {
        const std::optional<int> port = findFreePort();
        if (!port)
            return Failure::noFreePort;
        // The error code overload keeps a failed file check from throwing; it then counts as a
        // viewer that could not be started.
        if (!std::filesystem::is_regular_file(program, error))
            return Failure::notStarted;
        switch (startViewer(program, *port, uiLanguage, codePage)) {
        case Start::connected:
            return Failure::none;
        case Start::portTaken:
            // Only a taken port leads to another start, with a new search for a free port; after
            // the last start the result is notConnected.
            continue;
        case Start::notStarted:
            return Failure::notStarted;
        case Start::notConnected:
            return Failure::notConnected;
        }
    }
    return Failure::notConnected;
}

// Two programs may find the same port free at once; only one of their viewers can listen there,
// and the other ends. Whoever listens there then is not this program's viewer.
GanttViewerConnection::Start
GanttViewerConnection::startViewer(const std::filesystem::path& program, int port, int uiLanguage,
                                   int codePage) {
    std::vector<std::string> command{program.string()};
    for (std::string& argument : viewerArguments(port, uiLanguage, codePage))
        command.push_back(std::move(argument));
    const ProcessLauncher::EndFlag ended = ProcessLauncher::startWatched(command);
    if (!ended)
        return Start::notStarted;
    for (int attempt = 0; attempt < connectAttempts; ++attempt) {
        // The pause comes before the attempt because the viewer needs time to begin listening.
        // With 17 attempts, a viewer that keeps running but never listens costs at least 17
        // seconds.
        std::this_thread::sleep_for(attemptPause);
        if (!ended->load() && connectTo(localHost, port)) {
            // The flag is read again after connecting: if the viewer ended meanwhile, whoever
            // accepted may be another program's viewer, so the connection is dropped.
            if (!ended->load())
                return Start::connected;
            close();
        }
        // A viewer that ended will never listen: no need to wait out the other attempts.
        if (ended->load())
            return portIsFree(port) ? Start::notConnected : Start::portTaken;
    }
    return Start::notConnected;
}

GanttViewerConnection::Failure GanttViewerConnection::openRemote(const std::string& host) {
    close();
    return connectTo(host.c_str(), remotePort) ? Failure::none : Failure::notConnected;
}

bool GanttViewerConnection::watch(Handler handler, void* object) {
    // close() drops the registration, so each newly opened connection has to be watched again.
    return isOpen() && SocketWindow::instance().registerSocket(socket_, handler, object);
}

void GanttViewerConnection::close() {
    if (socket_ == SocketCall::invalid)
        return;
    // Unregistering comes before closing because the system may give the same socket number to the
    // next socket opened.
    SocketWindow::instance().unregisterSocket(socket_);
    SocketCall::close(socket_);
    socket_ = SocketCall::invalid;
    partial_.clear();
    partial_.shrink_to_fit();
}

bool GanttViewerConnection::send(std::string_view text) {
    if (!isOpen())
        return false;
    buffer_.assign(text).push_back('\0');
    std::size_t sent = 0;
    // A send may take only part of the buffer, so the loop goes on from the first unsent byte. The
    // stall limit applies to each wait, not to the whole message.
    while (sent < buffer_.size()) {
        const long count = SocketCall::send(socket_, buffer_.data() + sent, buffer_.size() - sent);
        if (count >= 0)
            sent += static_cast<std::size_t>(count);
        else if (!SocketCall::wouldBlock(SocketCall::lastError()) ||
                 !SocketCall::waitWritable(socket_, sendStallMilliseconds))
            return false;
    }
    return true;
}

bool GanttViewerConnection::receive(std::vector<std::string>& messages) {
    if (!isOpen())
        return false;
    buffer_.resize(receiveSize);
    const long count = SocketCall::receive(socket_, buffer_.data(), receiveSize);
    // Nothing to read yet is no failure: the result is true and no message is added.
    if (count < 0 && SocketCall::wouldBlock(SocketCall::lastError()))
        return true;
    if (count <= 0) {
        partial_.clear();
        return false;
    }
    const std::string_view read(buffer_.data(), static_cast<std::size_t>(count));
    std::size_t start = 0;
    // With "AB" waiting in partial_, a read of "C", zero, "D", zero, "E" adds the messages "ABC"
    // and "D" and leaves "E" waiting.
    for (std::size_t end = read.find('\0'); end != std::string_view::npos;
         start = end + 1, end = read.find('\0', start)) {
        partial_.append(read.substr(start, end - start));
        messages.push_back(std::move(partial_));
        // A moved-from string has no guaranteed content, so it is cleared before the next message
        // is gathered.
        partial_.clear();
    }
    partial_.append(read.substr(start));
    // A peer that never ends its message would fill the memory: it is taken as broken.
    if (partial_.size() > maxMessageSize) {
        close();
        return false;
    }
    return true;
}

std::optional<std::string> GanttViewerConnection::ask(std::string_view text,
                                                      std::string_view answer, int milliseconds) {
    if (!send(text))
        return std::nullopt;
    // Set before any window message is dispatched, so that a socket notice arriving during the
    // wait can leave the data to this loop.
    awaiting_ = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::optional<std::string> reply;
    std::vector<std::string> messages;
    // The connection is checked on each round because a handler run by the dispatch below may
    // close it.
    while (!reply && isOpen() && std::chrono::steady_clock::now() < until) {
        messages.clear();
        // A lost connection is left to the next notice, which handles it as a close.
        if (SocketCall::readable(socket_) && !receive(messages))
            break;
        // The first message with the right beginning wins; the others from the same read are
        // dropped, before or after it.
        for (std::string& message : messages)
            if (message.starts_with(answer)) {
                reply = std::move(message);
                break;
            }
        if (!reply) {
            UiMailbox::dispatchWindowMessages();
            std::this_thread::sleep_for(replyPoll);
        }
    }
    awaiting_ = false;
    return reply;
}
