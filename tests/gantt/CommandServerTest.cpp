// The command server with real clients on the loopback address: commands cut at their NUL
// bytes and completed when a segment ends inside one, the client count and the end of the
// viewer when the last client goes, the full socket table, and the bounds that keep a client
// from holding the viewer or its memory.
#include "gantt/CommandServer.h"

#include "gantt/CommandTransport.h"
#include "gantt/RemoteCommands.h"
#include "platform/sockets/SocketCall.h"
#include "tests/gantt/LoopbackClient.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace gantt {
namespace {

// Connects real loopback clients to a CommandServer and checks how their bytes become commands.
// The server accepts, reads and runs commands inside pollSockets, so the tests drive it by polling
// in loops with a limit. Finished commands go to this recorder, which stores them in order and
// answers with an echo, so that both order and replies can be compared. The fixture also counts
// the calls of the quit handler, which is due when the last client has gone.
class RecordingCommands : public RemoteCommands {
public:
    // Records and answers before whileModal runs, so a command that arrives during the nested
    // polling stands behind Modal in the list. The view is copied into a string, as it owns no
    // text itself.
    void executeRemoteCommand(int clientSocket, std::string_view command) override {
        received.emplace_back(command);
        CommandTransport::sendText(clientSocket, "ok:" + std::string(command));
        if (command == "Modal" && whileModal)
            whileModal();
    }
    std::vector<std::string> received;
    // Runs inside the command "Modal", as a modal box runs its own event loop.
    std::function<void()> whileModal;
};

class CommandServerTest : public testing::Test {
protected:
    void SetUp() override {
        server.setRemoteCommands(&commands);
        // Counting instead of quitting lets a test tell no call, one call and several calls apart.
        server.setQuit([this] { ++quits; });
        ASSERT_TRUE(server.startServices(0));
        ASSERT_TRUE(server.listening());
        port = server.listeningPort();
        ASSERT_NE(port, 0);
    }

    // Polls until the server has accepted so many clients.
    void acceptClients(int count) {
        // Stops after 200 passes of 5 milliseconds, about a second. The assertion at the end
        // leaves this helper but not the test that called it.
        for (int pass = 0; pass < 200 && server.clientCount() < count; ++pass) {
            server.pollSockets();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(server.clientCount(), count);
    }
    // Polls until the commands have arrived (or the time is out).
    void pollFor(std::size_t commandCount, int passes = 200) {
        // Running out of passes is no failure here; the caller compares the list. A test can
        // therefore also use this to wait and show that nothing arrived.
        for (int pass = 0; pass < passes && commands.received.size() < commandCount; ++pass) {
            server.pollSockets();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Declared before server, which keeps a pointer to it and is therefore destroyed first.
    RecordingCommands commands;
    CommandServer server;
    int quits = 0;
    unsigned short port = 0;
};

TEST_F(CommandServerTest, TheListenerIsBoundToTheLoopbackAddressOnly) {
    std::string host;
    int boundPort = 0;
    // The address is asked of the socket itself, so the check does not rest on what the server
    // says about it.
    ASSERT_TRUE(SocketCall::localAddress(server.listenSocket(), host, boundPort));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(boundPort, port);
    // -1 means that no client has come yet, unlike the 0 that is left when the last one has gone.
    EXPECT_EQ(server.clientCount(), -1);
}

TEST_F(CommandServerTest, CommandsOfOneSegmentRunInOrderAndAreAnsweredInOrder) {
    Client client(port);
    ASSERT_TRUE(client.connected());
    acceptClients(1);
    // The length is given because a string made from the bare literal would end at the first NUL:
    // 5 bytes for Help and 15 for CreateChart(a), terminators included.
    client.send(std::string("Help\0CreateChart(a)\0", 20));
    pollFor(2);
    EXPECT_EQ(commands.received, (std::vector<std::string>{"Help", "CreateChart(a)"}));
    EXPECT_EQ(client.receive(300), std::string("ok:Help\0ok:CreateChart(a)\0", 26));
}

TEST_F(CommandServerTest, ALoneNulIsAnEmptyCommand) {
    Client client(port);
    acceptClients(1);
    client.send(std::string(1, '\0'));
    pollFor(1);
    EXPECT_EQ(commands.received, (std::vector<std::string>{""}));
}

TEST_F(CommandServerTest, ACommandCutByTheSegmentIsCompletedInTheSameCall) {
    Client client(port);
    acceptClients(1);
    // Twelve bytes without a NUL, so the server has to wait for more before it can run anything.
    client.send("Chart(a).Add");
    // The rest follows while the server already reads the first part.
    std::thread rest([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        client.send(std::string("Item(x)\0", 8));
    });
    // The first pass that sees the bytes completes the command.
    pollFor(1);
    // Joined before the test ends, because the thread uses the local client and destroying a
    // running std::thread terminates the program.
    rest.join();
    EXPECT_EQ(commands.received, (std::vector<std::string>{"Chart(a).AddItem(x)"}));
    EXPECT_EQ(client.receive(300), std::string("ok:Chart(a).AddItem(x)\0", 23));
}

TEST_F(CommandServerTest, TheLastClientThatGoesEndsTheViewerAndNoOtherDoes) {
    auto first = std::make_unique<Client>(port);
    auto second = std::make_unique<Client>(port);
    acceptClients(2);
    first->close();
    for (int pass = 0; pass < 100 && server.clientCount() != 1; ++pass) {
        server.pollSockets();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.clientCount(), 1);
    // One client is left, so the viewer must stay open; the quit handler is called once the count
    // falls to 0.
    EXPECT_EQ(quits, 0);
    second->close();
    for (int pass = 0; pass < 100 && server.clientCount() != 0; ++pass) {
        server.pollSockets();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.clientCount(), 0);
    EXPECT_EQ(quits, 1);
}

TEST_F(CommandServerTest, ATwentiethConnectionIsClosedAtOnceAndTheOthersStay) {
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 19; ++i) {
        clients.push_back(std::make_unique<Client>(port));
        // Each client is accepted before the next one connects, so none of them is left waiting in
        // the backlog.
        acceptClients(i + 1);
    }
    Client extra(port);
    ASSERT_TRUE(extra.connected()); // the system accepts into the backlog
    bool closed = false;
    for (int pass = 0; pass < 50 && !closed; ++pass) {
        server.pollSockets();
        extra.receive(10, &closed);
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(extra.reset); // closed sockets reset their connections at once
    EXPECT_EQ(server.clientCount(), 19);
    // The newest of the nineteen is still served, so refusing the extra connection did not disturb
    // the table.
    clients.back()->send(std::string("Help\0", 5));
    pollFor(1);
    EXPECT_EQ(commands.received, (std::vector<std::string>{"Help"}));
    EXPECT_EQ(quits, 0);
}

TEST_F(CommandServerTest, ACommandLongerThanTheBufferIsRefusedAndItsClientDropped) {
    Client client(port);
    acceptClients(1);
    client.send(std::string("Help\0", 5));
    // Contains no NUL and is 5000 bytes longer than the buffer, so it can never become a whole
    // command.
    client.send(std::string(CommandServer::receiveBufferSize + 5000, 'x'));
    bool closed = false;
    std::string answer;
    for (int pass = 0; pass < 100 && !closed; ++pass) {
        server.pollSockets();
        answer += client.receive(10, &closed);
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(commands.received, (std::vector<std::string>{"Help"}));
    // The complete command in front is run and answered first; the refusal follows, and then the
    // connection closes.
    EXPECT_EQ(answer, std::string("ok:Help\0", 8) + CommandServer::commandTooLong + '\0');
    EXPECT_EQ(server.clientCount(), 0);
}

TEST_F(CommandServerTest, AClientThatStopsInsideACommandGetsAnErrorAndStays) {
    Client client(port);
    acceptClients(1);
    client.send("Chart(a).DeleteAll(");
    for (int pass = 0; pass < 20 && client.receive(0).empty(); ++pass) {
        // The server waits a limited time for the missing end, then gives up on the command but
        // keeps the client.
        server.pollSockets();
        const std::string answer = client.receive(50);
        if (!answer.empty()) {
            EXPECT_EQ(answer, std::string(CommandServer::commandIncomplete) + '\0');
            break;
        }
    }
    EXPECT_TRUE(commands.received.empty());
    EXPECT_EQ(server.clientCount(), 1);
    // The late rest of the refused command is not run as a command of its own.
    client.send(std::string("Item)\0", 6));
    // 40 passes of 5 milliseconds allow at least 200 for a wrong execution to show itself.
    pollFor(1, 40);
    EXPECT_TRUE(commands.received.empty());
    // Discarding stops at the NUL that ends the late rest, so the next command is read normally.
    client.send(std::string("Help\0", 5));
    pollFor(1);
    EXPECT_EQ(commands.received, (std::vector<std::string>{"Help"}));
}

TEST_F(CommandServerTest, ManyShortCommandsSentTogetherAllRunWhateverTheirTotalLength) {
    Client client(port);
    acceptClients(1);
    std::string bytes;
    std::vector<std::string> sent;
    // The numbers make every command different, so a lost, doubled or swapped one shows in the
    // comparison. Together they fill the buffer more than three times, which is allowed because
    // the limit applies to a single command.
    for (int item = 0; bytes.size() < 3 * CommandServer::receiveBufferSize; ++item) {
        sent.push_back("Chart(a).AddItem(" + std::to_string(item) + ")");
        bytes += sent.back() + '\0';
    }
    client.send(bytes);
    pollFor(sent.size());
    EXPECT_EQ(commands.received, sent);
    EXPECT_EQ(server.clientCount(), 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(CommandServerTest, APollInsideACommandLeavesTheRestOfTheOuterBatchIntact) {
    Client client(port);
    acceptClients(1);
    commands.whileModal = [&] {
        client.send(std::string("Chart(a).DeleteAll()\0", 21));
        // Waits for two because Modal itself is already in the list.
        pollFor(2);
    };
    // Help is in the server's hands before Modal starts, yet runs last: the nested poll handles
    // the newly arrived command first and must not overwrite the waiting rest.
    client.send(std::string("Modal\0Help\0", 11));
    pollFor(3);
    EXPECT_EQ(commands.received,
              (std::vector<std::string>{"Modal", "Chart(a).DeleteAll()", "Help"}));
}

TEST(CommandServerPort, APortInUseLeavesTheViewerWithoutCommandServer) {
    CommandServer first;
    ASSERT_TRUE(first.startServices(0));
    CommandServer second;
    // A port already in use does not count as a failed start, so the caller has to ask listening()
    // whether commands can arrive.
    EXPECT_TRUE(second.startServices(first.listeningPort()));
    EXPECT_FALSE(second.listening());
    second.pollSockets(); // nothing to poll
    EXPECT_EQ(second.clientCount(), -1);
}

TEST(CommandServerStop, StoppingClosesTheListener) {
    CommandServer server;
    ASSERT_TRUE(server.startServices(0));
    // Read while the server still listens, as the port is needed after the stop to show that a
    // connection is now refused.
    const unsigned short port = server.listeningPort();
    server.stopServices();
    EXPECT_FALSE(server.listening());
    Client client(port);
    EXPECT_FALSE(client.connected());
}

} // namespace
} // namespace gantt
