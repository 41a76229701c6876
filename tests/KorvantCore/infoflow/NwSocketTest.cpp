// The socket object in a running model, against a peer on the loopback address: the echo model,
// frames in parts, the session limit, binary data, long frames, the computer-access setting and
// the settings kept in the model file.
#include "KorvantCore/infoflow/NwSocket.h"

#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwQueue.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/sockets/SocketCall.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/infoflow/LoopbackPeer.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

class NwSocketTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        port = LoopbackPeer::freePort();
        ASSERT_GT(port, 0);
        server = add<NwSocket>("Srv");
        server->setPort(static_cast<std::uint16_t>(port));
        last = add<NwData>("Last");
        ASSERT_TRUE(last->setDataType("string"));
        add<Method>("Recv")->core().setSource(
            "param index: integer, data: string\n.Model.Last.Value := data\n"
            ".Model.Srv.writeString(index, data)");
        setCallback(*server, "Recv");
    }
    void TearDown() override {
        Interpreter::setCallChainLimit(10000);
        ModelTest::TearDown();
    }
    static void setCallback(NwSocket& socket, const char* path) {
        TransientObject text;
        text.setString(path);
        socket.setCallback(text);
    }
    // A datagram object that only sends, switched on from its menu. The system picks its port:
    // one chosen beforehand may be held by another datagram socket by then, and the object
    // would stay off.
    static void switchOnToSend(NwSocket& socket) {
        socket.setTcp(false);
        socket.setPort(0);
        ASSERT_TRUE(socket.handleMenuCommand(NwSocket::menuSwitchOn));
        ASSERT_TRUE(socket.isOn());
    }
    // The peer connects and the server takes the session.
    void connectPeer(LoopbackPeer& peer, std::int32_t sessions = 1) {
        ASSERT_TRUE(peer.connect(port));
        ASSERT_TRUE(LoopbackPeer::pumpUntil(
            [&] { return server && server->activeConnections() == sessions; }));
    }
    // Waits until the received data queued this many calls, then runs them.
    Lines runCalls(std::size_t calls) {
        EXPECT_TRUE(LoopbackPeer::pumpUntil([&] { return Interpreter::pendingCount() >= calls; }))
            << Interpreter::pendingCount() << " calls queued";
        return runQueuedCalls();
    }
    std::string lastValue() {
        const Lines lines = runText("print .Model.Last.Value");
        return lines.empty() ? "" : lines.back();
    }

    int port = 0;
    NwSocket* server = nullptr;
    NwData* last = nullptr;
    ComputerAccessSwitch computerAccess;
};

TEST_F(NwSocketTest, TheEchoModelAnswersEachMessageInItsOwnFrame) {
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    ASSERT_TRUE(peer.send("one\0two\0"s));
    runCalls(2);
    EXPECT_EQ(lastValue(), "two");
    EXPECT_EQ(peer.receive(20), ">SOM3<one\0>SOM3<two\0"s);
}

TEST_F(NwSocketTest, CallsRunInTheOrderOfTheData) {
    add<Method>("Log")->core().setSource("param index: integer, data: string\nprint index, data");
    setCallback(*server, "Log");
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    ASSERT_TRUE(peer.send("one\0two\0three\0"s));
    const Lines lines = runCalls(3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 4), "0one");
    EXPECT_EQ(lines[1].substr(0, 4), "0two");
    EXPECT_EQ(lines[2].substr(0, 6), "0three");
}

TEST_F(NwSocketTest, AFrameInThreePartsGivesOneCall) {
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    const std::string data(5000, 'x');
    const std::string frame = ">SOM1388<" + data + '\0';
    for (std::size_t start = 0; start < frame.size(); start += 2000) {
        ASSERT_TRUE(peer.send(frame.substr(start, 2000)));
        LoopbackPeer::turn();
        if (start + 2000 < frame.size()) {
            EXPECT_EQ(Interpreter::pendingCount(), 0u) << "part from " << start;
        }
    }
    runCalls(1);
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    EXPECT_EQ(lastValue(), data);
    EXPECT_EQ(peer.receive(frame.size()), frame);
}

TEST_F(NwSocketTest, EachSessionPutsTogetherItsOwnFrames) {
    add<Method>("Log")->core().setSource("param index: integer, data: string\nprint index, data");
    setCallback(*server, "Log");
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer first;
    connectPeer(first);
    LoopbackPeer second;
    connectPeer(second, 2);
    // The text before the half frame tells that the server has the half frame.
    ASSERT_TRUE(first.send("a\0>SOM6<abc"s));
    EXPECT_EQ(runCalls(1), (Lines{"0a@0"}));
    ASSERT_TRUE(second.send("hello\0"s));
    EXPECT_EQ(runCalls(1), (Lines{"1hello@0"}));
    ASSERT_TRUE(first.send("def\0"s));
    EXPECT_EQ(runCalls(1), (Lines{"0abcdef@0"}));

    // A session closed in the middle of a frame leaves nothing to the next one in its slot.
    ASSERT_TRUE(first.send("b\0>SOM6<abc"s));
    EXPECT_EQ(runCalls(1), (Lines{"0b@0"}));
    first.close();
    ASSERT_TRUE(LoopbackPeer::pumpUntil([&] { return server->activeConnections() == 1; }));
    LoopbackPeer third;
    connectPeer(third, 2);
    ASSERT_TRUE(third.send("next\0"s));
    EXPECT_EQ(runCalls(1), (Lines{"0next@0"}));
}

TEST_F(NwSocketTest, ASavedModelAnswersAgainOnceSwitchedOn) {
    ASSERT_TRUE(server->setOn(true));
    {
        LoopbackPeer peer;
        connectPeer(peer);
        ASSERT_TRUE(peer.send("first\0"s));
        runCalls(1);
        EXPECT_EQ(peer.receive(12), ">SOM5<first\0"s);
    }
    const std::string text = reload();
    server = dynamic_cast<NwSocket*>(frame->findChild("Srv"));
    ASSERT_NE(server, nullptr) << text;
    EXPECT_FALSE(server->isOn()) << "the on state is not saved";
    EXPECT_EQ(server->port(), port);
    EXPECT_EQ(lastValue(), "first");
    EXPECT_TRUE(server->handleMenuCommand(NwSocket::menuSwitchOn));
    ASSERT_TRUE(server->isOn());
    LoopbackPeer peer;
    connectPeer(peer);
    ASSERT_TRUE(peer.send("second\0"s));
    runCalls(1);
    EXPECT_EQ(lastValue(), "second");
    EXPECT_EQ(peer.receive(13), ">SOM6<second\0"s);
}

TEST_F(NwSocketTest, TheBlockKeepsOnlyOwnSettingsAndNeverTheOnState) {
    auto* derived = static_cast<NwSocket*>(server->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_EQ(derived->ownMarks(), 0);
    EXPECT_EQ(runText(".Model.Derived.ClientPort := 4000\nprint .Model.Derived.Port"),
              Lines{std::to_string(port)});
    ASSERT_TRUE(server->setOn(true));
    const std::string first = reload();
    const std::size_t block = first.find("Name \"Derived\"");
    ASSERT_NE(block, std::string::npos);
    const std::string derivedPart = first.substr(block, first.find('}', block) - block);
    EXPECT_NE(derivedPart.find("clientPort 4000"), std::string::npos) << derivedPart;
    EXPECT_EQ(derivedPart.find("port " + std::to_string(port)), std::string::npos) << derivedPart;
    EXPECT_EQ(first.find("\non "), std::string::npos);
    server = dynamic_cast<NwSocket*>(frame->findChild("Srv"));
    derived = dynamic_cast<NwSocket*>(frame->findChild("Derived"));
    ASSERT_TRUE(server && derived);
    EXPECT_FALSE(server->isOn());
    EXPECT_EQ(derived->origin(), server);
    EXPECT_EQ(derived->ownMarks(), NwSocket::ownClientPort);
    EXPECT_EQ(derived->port(), port);
    EXPECT_EQ(reload(), first);
    server = dynamic_cast<NwSocket*>(frame->findChild("Srv"));
    derived = dynamic_cast<NwSocket*>(frame->findChild("Derived"));
    ASSERT_TRUE(server && derived);
    server->setMaxConnections(9);
    server->propagateToDerivatives();
    EXPECT_EQ(derived->maxConnections(), 9);
}

// A peer that takes nothing more fills the buffers: the send waits for it a while, then fails
// with the line "send" instead of holding the thread for ever; the session stays.
TEST_F(NwSocketTest, ASendToAPeerThatReadsNothingFailsInsteadOfHanging) {
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    const int session = server->selectSocket(0);
    ASSERT_NE(session, -1);
    ASSERT_TRUE(
        SocketCall::setIntOption(session, SocketCall::socketLevel, SocketCall::sendBuffer, 4096));
    const int stallBefore = NwSocket::sendStallMilliseconds;
    NwSocket::sendStallMilliseconds = 100;
    ConsoleRecorder console;
    const bool sent = server->sendData(session, std::string(64 << 20, 'x'), false, false);
    NwSocket::sendStallMilliseconds = stallBefore;
    EXPECT_FALSE(sent);
    EXPECT_EQ(console.output.rfind("send - ", 0), 0u) << console.output;
    EXPECT_TRUE(server->sessionOpen(0));
}

// Buffer sizes over the whole integer range reach the session's socket, which keeps what the
// system allows; without a session each getter answers -1 with its own name on the console.
TEST_F(NwSocketTest, BufferSizesGoToTheSessionOrFailWithTheMembersName) {
    ASSERT_TRUE(server->setOn(true));
    for (const std::string getter : {"getSendBufferSize", "getReceiveBufferSize"}) {
        const Lines lines = runText("print .Model.Srv." + getter + "(0)");
        ASSERT_EQ(lines.size(), 2u) << getter;
        EXPECT_EQ(lines[0].rfind(getter + " - ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1], "-1");
    }
    LoopbackPeer peer;
    connectPeer(peer);
    for (const std::string option : {"SendBufferSize", "ReceiveBufferSize"})
        for (const std::string size : {"1", "4096", "2147483647"}) {
            const Lines lines = runText("print .Model.Srv.set" + option + "(0, " + size +
                                        ")\nprint .Model.Srv.get" + option + "(0) > 0");
            EXPECT_EQ(lines, (Lines{"true", "true"})) << option << " " << size;
        }
}

TEST_F(NwSocketTest, TheSessionLimitClosesClientsBeyondItAndFreesTheSlot) {
    server->setMaxConnections(1);
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer first;
    connectPeer(first);
    LoopbackPeer second;
    ASSERT_TRUE(second.connect(port));
    EXPECT_TRUE(second.closedByOtherEnd());
    EXPECT_EQ(server->activeConnections(), 1);
    first.close();
    ASSERT_TRUE(LoopbackPeer::pumpUntil([&] { return server->activeConnections() == 0; }));
    EXPECT_FALSE(server->sessionOpen(0));
    LoopbackPeer third;
    connectPeer(third);
    EXPECT_TRUE(server->sessionOpen(0));
    EXPECT_EQ(server->sessionNames().size(), 1u);
    EXPECT_EQ(server->sessionNames()[0].rfind("127.0.0.1:", 0), 0u) << server->sessionNames()[0];
}

TEST_F(NwSocketTest, MaxConnectionsIsLimitedNotRefused) {
    EXPECT_EQ(runText(".Model.Srv.MaxConnections := 5000\nprint .Model.Srv.MaxConnections\n"
                      ".Model.Srv.MaxConnections := -1\nprint .Model.Srv.MaxConnections\n"
                      ".Model.Srv.MaxConnections := 7\nprint .Model.Srv.MaxConnections"),
              (Lines{"2000", "2000", "7"}));
}

TEST_F(NwSocketTest, WhatOnlyLooksLikeAFrameArrivesAsItIs) {
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    ASSERT_TRUE(peer.send(">SOMZZ\0"s));
    runCalls(1);
    EXPECT_EQ(lastValue(), ">SOMZZ");
}

TEST_F(NwSocketTest, AListParameterTakesTheBytesAsIntegers) {
    add<Method>("Bytes")->core().setSource(
        "param index: integer, data: list\nprint data.Dim\nfor local i := 1 to data.Dim "
        "loop\n  print data.read(i)\nnext");
    setCallback(*server, "Bytes");
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    ASSERT_TRUE(peer.send("\0\xFF\n"s));
    const Lines lines = runCalls(1);
    ASSERT_EQ(lines.size(), 4u) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0].substr(0, 1), "3");
    EXPECT_EQ(lines[1].substr(0, 1), "0");
    EXPECT_EQ(lines[2].substr(0, 3), "255");
    EXPECT_EQ(lines[3].substr(0, 2), "10");
}

TEST_F(NwSocketTest, ALongStringGoesInOneFrameOfTheLongestLength) {
    add<Method>("Long")->core().setSource(
        "param index: integer, data: string\nlocal text: string\n"
        "for local i := 1 to 7000 loop\n  text := text + \"abcdefghij\"\nnext\n"
        "print .Model.Srv.writeString(index, text)");
    setCallback(*server, "Long");
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    ASSERT_TRUE(peer.send("go\0"s));
    const Lines lines = runCalls(1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(0, 4), "true");
    const std::string reply = peer.receive(9 + 65535 + 1);
    ASSERT_EQ(reply.size(), 9u + 65535u + 1u);
    EXPECT_EQ(reply.substr(0, 9), ">SOMFFFF<");
    EXPECT_EQ(reply.substr(9, 10), "abcdefghij");
    EXPECT_EQ(reply[9 + 65534], 'e');
    EXPECT_EQ(reply.back(), '\0');
}

TEST_F(NwSocketTest, WithoutComputerAccessAMethodCannotSwitchOnButTheMenuCan) {
    Interpreter::setComputerAccessProhibited(true);
    const Lines lines = runText(".Model.Srv.On := true");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(loadResourceStringUtf8(9811)), std::string::npos) << lines.back();
    EXPECT_FALSE(server->isOn());
    EXPECT_TRUE(server->handleMenuCommand(NwSocket::menuSwitchOn));
    EXPECT_TRUE(server->isOn());
    EXPECT_TRUE(server->handleMenuCommand(NwSocket::menuSwitchOff));
    EXPECT_FALSE(server->isOn());
}

TEST_F(NwSocketTest, ARefusedConnectFromChangesNothing) {
    Interpreter::setComputerAccessProhibited(true);
    const Lines lines = runText(".Model.Srv.connectFrom(\"127.0.0.1\", 4000)");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(loadResourceStringUtf8(9811)), std::string::npos) << lines.back();
    EXPECT_FALSE(server->isClient());
    EXPECT_FALSE(server->isOn());
    EXPECT_EQ(runText("print .Model.Srv.ClientPort"), Lines{"0"});
}

TEST_F(NwSocketTest, AnArrayOfBytesToAnotherPortAlsoNeedsComputerAccess) {
    LoopbackPeer receiver;
    const int target = receiver.bindDatagram();
    ASSERT_GT(target, 0);
    List& bytes = *add<NwQueue>("Bytes")->list();
    bytes.setDataType(ldtInteger);
    bytes.setCellInteger(1, 1, 65);
    bytes.setCellInteger(2, 1, 66 + 256);
    ASSERT_NO_FATAL_FAILURE(switchOnToSend(*server));
    Interpreter::setComputerAccessProhibited(true);
    const std::string send =
        "print .Model.Srv.writeArray(" + std::to_string(target) + ", .Model.Bytes)";
    const Lines lines = runText(send);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(loadResourceStringUtf8(9811)), std::string::npos) << lines.back();
    EXPECT_EQ(receiver.receive(2), "");
    Interpreter::setComputerAccessProhibited(false);
    EXPECT_EQ(runText(send), Lines{"true"});
    EXPECT_EQ(receiver.receive(2), "AB");
}

// Not-a-number lies within no range: as a session index it is refused, as a byte it is 0.
TEST_F(NwSocketTest, NotANumberIsNoSessionIndexAndSendsTheByteZero) {
    List& bytes = *add<NwQueue>("Bytes")->list();
    bytes.setDataType(ldtReal);
    bytes.setCellReal(1, 1, std::numeric_limits<double>::quiet_NaN());
    bytes.setCellReal(2, 1, 65.5);
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    const std::string nan = "var nan: real := 1e308 * 10 - 1e308 * 10\n";
    for (const char* call : {"write(nan, \"a\")", "writeArray(nan, .Model.Bytes)"}) {
        const Lines lines = runText(nan + "print .Model.Srv." + call);
        ASSERT_FALSE(lines.empty()) << call;
        EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << call << ": " << lines.back();
        EXPECT_NE(lines.back().find("integer"), std::string::npos) << call << ": " << lines.back();
    }
    EXPECT_EQ(runText("print .Model.Srv.writeArray(0, .Model.Bytes)"), Lines{"true"});
    EXPECT_EQ(peer.receive(2), "\0A"s);
}

// A destination port beyond 16 bits is refused, instead of the datagram going to the port the
// number cut to 16 bits names.
TEST_F(NwSocketTest, AnArrayToAPortBeyondSixteenBitsIsRefused) {
    LoopbackPeer receiver;
    const int target = receiver.bindDatagram();
    ASSERT_GT(target, 0);
    List& bytes = *add<NwQueue>("Bytes")->list();
    bytes.setDataType(ldtInteger);
    bytes.setCellInteger(1, 1, 65);
    ASSERT_NO_FATAL_FAILURE(switchOnToSend(*server));
    const std::string outOfRange = loadResourceStringUtf8(8634);
    for (const int wrong : {target + 65536, -1}) {
        const std::string send =
            "print .Model.Srv.writeArray(" + std::to_string(wrong) + ", .Model.Bytes)";
        const Lines lines = runText(send);
        ASSERT_FALSE(lines.empty()) << wrong;
        EXPECT_NE(lines.back().find(outOfRange), std::string::npos)
            << wrong << ": " << lines.back();
    }
    bytes.setCellInteger(1, 1, 66);
    EXPECT_EQ(runText("print .Model.Srv.writeArray(" + std::to_string(target) + ", .Model.Bytes)"),
              Lines{"true"});
    EXPECT_EQ(receiver.receive(1), "B");
}

// A port takes 16 bits: a wider number is refused with the range message and the port stays,
// instead of being cut to another port; the greatest port is taken.
TEST_F(NwSocketTest, APortBeyondSixteenBitsIsRefusedAndThePortStays) {
    const std::string outOfRange = loadResourceStringUtf8(8634);
    const std::string serverPort = std::to_string(port);
    struct Case {
        const char* write;
        const char* read;
        std::string readBack;
    };
    const Case cases[] = {
        {".Model.Srv.Port := 70000", "print .Model.Srv.Port", serverPort},
        {".Model.Srv.Port := -1", "print .Model.Srv.Port", serverPort},
        {".Model.Srv.ClientPort := 65536", "print .Model.Srv.ClientPort", "0"},
        {".Model.Srv.connectFrom(\"127.0.0.1\", 70000)", "print .Model.Srv.ClientPort", "0"},
    };
    for (const Case& c : cases) {
        const Lines lines = runText(c.write);
        ASSERT_FALSE(lines.empty()) << c.write;
        EXPECT_NE(lines.back().find(outOfRange), std::string::npos)
            << c.write << ": " << lines.back();
        EXPECT_EQ(runText(c.read), Lines{c.readBack}) << c.write;
    }
    EXPECT_FALSE(server->isClient());
    EXPECT_FALSE(server->isOn());
    EXPECT_EQ(runText(".Model.Srv.Port := 65535\nprint .Model.Srv.Port"), Lines{"65535"});
}

// A damaged file's port beyond 16 bits is noted as a read error and the socket keeps its default
// port, instead of reading the number cut to another port.
TEST_F(NwSocketTest, ADamagedFilesPortBeyondSixteenBitsIsNotedAndTheDefaultStays) {
    ASSERT_EQ(runText(".Model.Srv.ClientPort := 4000"), Lines{});
    struct Case {
        const char* keyword;
        const char* damaged;
        std::uint8_t ownMark;
        const char* read;
        const char* defaultPort;
    };
    const Case cases[] = {
        {"port", "70000", NwSocket::ownPort, "print .Model.Srv.Port", "30000"},
        {"clientPort", "-1", NwSocket::ownClientPort, "print .Model.Srv.ClientPort", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        console.output.clear();
        reload([&](std::string& text) {
            const std::string line = "\n"s + c.keyword + " ";
            const std::size_t at = text.find(line);
            ASSERT_NE(at, std::string::npos) << text;
            const std::size_t value = at + line.size();
            text.replace(value, text.find('\n', value) - value, c.damaged);
        });
        const std::string notes = console.output;
        server = dynamic_cast<NwSocket*>(frame->findChild("Srv"));
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->ownMarks() & c.ownMark, 0);
        EXPECT_NE(notes.find("Read error. Last Keyword was "s + c.keyword + "\n"),
                  std::string::npos)
            << notes;
        EXPECT_EQ(runText(c.read), Lines{c.defaultPort});
    }
}

TEST_F(NwSocketTest, ANewSocketIsAServerOnTheLoopbackThatOwnsEverything) {
    auto* fresh = add<NwSocket>("Fresh");
    EXPECT_EQ(fresh->ownMarks(), NwSocket::ownAll);
    EXPECT_EQ(runText("print .Model.Fresh.Host\nprint .Model.Fresh.Port\nprint "
                      ".Model.Fresh.MaxConnections\nprint .Model.Fresh.ServerSocket\nprint "
                      ".Model.Fresh.TCP\nprint .Model.Fresh.On\n.Model.Fresh.ClientPort := "
                      "4000\nprint .Model.Fresh.ClientPort\nprint .Model.Fresh.Port"),
              (Lines{"127.0.0.1", "30000", "5", "true", "true", "false", "4000", "30000"}));
}

TEST_F(NwSocketTest, CallsBeyondTheChainLimitAreStoppedWithTheirError) {
    add<Method>("Log")->core().setSource("param index: integer, data: string\nprint data");
    setCallback(*server, "Log");
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    Interpreter::setCallChainLimit(2);
    ASSERT_TRUE(peer.send("a\0b\0c\0"s));
    const Lines lines = runCalls(3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 1), "a");
    EXPECT_EQ(lines[1].substr(0, 1), "b");
    EXPECT_NE(lines[2].find(loadResourceStringUtf8(8572)), std::string::npos) << lines[2];
}

TEST_F(NwSocketTest, ADatagramReachesTheMethodWithItsSender) {
    add<Method>("FromPeer")
        ->core()
        .setSource("param host: string, data: string, port: integer\nprint host, \" \", data, \" "
                   "\", port");
    add<Method>("NoPort")->core().setSource("param host: string, data: string\nprint data");
    server->setTcp(false);
    port = LoopbackPeer::freeDatagramPort();
    ASSERT_GT(port, 0);
    server->setPort(static_cast<std::uint16_t>(port));
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    const int peerPort = peer.bindDatagram();
    ASSERT_GT(peerPort, 0);
    const struct {
        const char* method;
        std::string expected;
    } cases[] = {
        {"FromPeer", "127.0.0.1 hello " + std::to_string(peerPort)},
        {"NoPort", "hello"},
    };
    for (const auto& c : cases) {
        setCallback(*server, c.method);
        ASSERT_TRUE(peer.sendTo(port, "hello\0tail"s));
        const Lines lines = runCalls(1);
        ASSERT_EQ(lines.size(), 1u) << c.method;
        EXPECT_EQ(lines[0].substr(0, c.expected.size()), c.expected) << c.method;
    }
}

// A datagram to a host that does not resolve ends the call with the system's reason, through
// the object's own host as through the host given to the call.
TEST_F(NwSocketTest, ADatagramToAHostThatDoesNotResolveTellsWhy) {
    server->setTcp(false);
    // No interface has this name: the name fails on this computer, without asking the network.
    server->setHost("::1%nosuchif");
    for (const char* call : {"writeString(\"x\")", "write(\"x\")", "writeArray(makeArray(65))"}) {
        const Lines lines = runText(std::string("print .Model.Srv.") + call);
        ASSERT_FALSE(lines.empty()) << call;
        EXPECT_EQ(lines.back().rfind("error: Error in ", 0), 0u) << call << ": " << lines.back();
    }
}

TEST_F(NwSocketTest, AServerSwitchedToClientModeConnectsToItsHost) {
    ASSERT_TRUE(server->setOn(true));
    const Lines switched = runText(".Model.Srv.ServerSocket := false\nprint .Model.Srv.On");
    ASSERT_EQ(switched.size(), 2u);
    EXPECT_EQ(switched[0].rfind("connect - WSAGetLastError = ", 0), 0u)
        << "its own listening socket closed first, so nobody answers: " << switched[0];
    EXPECT_EQ(switched[1], "false");
    EXPECT_TRUE(server->isClient());
    auto* listener = add<NwSocket>("Listener");
    listener->setPort(static_cast<std::uint16_t>(LoopbackPeer::freePort()));
    ASSERT_TRUE(listener->setOn(true));
    server->setPort(listener->port());
    EXPECT_EQ(runText(".Model.Srv.On := true\nprint .Model.Srv.On\n"
                      "print .Model.Srv.ServerSocket"),
              (Lines{"true", "false"}));
    EXPECT_TRUE(LoopbackPeer::pumpUntil([&] { return listener->activeConnections() == 1; }));
    listener->setOn(false);
    EXPECT_TRUE(LoopbackPeer::pumpUntil([&] { return !server->isOn(); }))
        << "the client goes off when its server closes the connection";
    server->setTcp(false);
    EXPECT_FALSE(server->setOn(true)) << "a UDP object cannot connect";
    EXPECT_FALSE(server->isOn());
}

TEST_F(NwSocketTest, TheMemberListLeavesOutWhatASocketDoesNotOffer) {
    const std::unique_ptr<MemberList> list = server->memberTable();
    for (const char* hidden : {"CloseCtrl", "FailCtrl", "statistics", "setAniPoint", "createAttr",
                               "getAttrNo", "connectFrom", "setTCPNoDelay"})
        EXPECT_EQ(list->findByName(hidden), nullptr) << hidden;
    for (const char* offered : {"Name", "Host", "On", "writeString", "getActiveConnections"})
        EXPECT_NE(list->findByName(offered), nullptr) << offered;
}

TEST_F(NwSocketTest, TheWriteMembersSendTheirBytesWithoutAFrame) {
    add<Method>("Send")->core().setSource(
        "param index: integer, data: string\n"
        "print .Model.Srv.write(index, \"\"), .Model.Srv.writeNullByte(index, \"\"), "
        ".Model.Srv.writeByte(index, 65), .Model.Srv.writeByte(index, 0), "
        ".Model.Srv.writeByte(index, 256), .Model.Srv.write(index, \"ab\"), "
        ".Model.Srv.broadcast(\"cd\")");
    setCallback(*server, "Send");
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    ASSERT_TRUE(peer.send("go\0"s));
    const Lines lines = runCalls(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 28), "truetruetruetruetruetruetrue");
    EXPECT_EQ(peer.receive(8), "\0A\0\0abcd"s);
    EXPECT_EQ(runText("print .Model.Srv.write(\"x\")").back().rfind("error: ", 0), 0u)
        << "a server needs the session index";
    EXPECT_EQ(runText("print .Model.Srv.write(7, \"x\")"), Lines{"false"})
        << "no session in that slot";
}

// While on, the green lamp in the third place; the callback counts as the object's control.
TEST_F(NwSocketTest, TheLampShowsTheOnStateAndTheCallbackIsAControl) {
    const auto lamp = [this] {
        DeviceContext image(30, 10, 0xFFFFFF);
        server->drawStatusLamp(image, {0, 0}, 6);
        return image.pixel(15, 3);
    };
    constexpr DeviceContext::Color none = 0xFFFFFF;
    constexpr DeviceContext::Color green = 245 << 8;
    EXPECT_EQ(lamp(), none);
    ASSERT_TRUE(server->setOn(true));
    EXPECT_EQ(lamp(), green);
    DeviceContext second(30, 10, 0xFFFFFF);
    server->drawStatusLamp(second, {0, 0}, 6);
    EXPECT_EQ(second.pixel(9, 3), none) << "the second place stays empty";
    ASSERT_TRUE(server->setOn(false));
    EXPECT_EQ(lamp(), none);

    std::uint64_t state[2] = {};
    server->getControlsState(state);
    EXPECT_EQ(state[0] & NwSocket::callbackControlInUse, NwSocket::callbackControlInUse);
    auto* target = add<Method>("Linked");
    TransientObject linked;
    linked.setObject(target);
    server->setCallback(linked);
    server->getControlsState(state);
    EXPECT_NE(state[0] & NwSocket::callbackControlInUse, 0u);
    target->destroyNow();
    server->getControlsState(state);
    EXPECT_EQ(state[0] & NwSocket::callbackControlInUse, 0u) << "a lost link is no control";
    TransientObject none_;
    server->setCallback(none_);
    server->getControlsState(state);
    EXPECT_EQ(state[0] & NwSocket::callbackControlInUse, 0u);
    EXPECT_EQ(server->interfaceKind(), NwSocket::socketInterfaceKind);
    EXPECT_EQ(last->interfaceKind(), 0);
}

// writeArray takes an array as it takes a list: each value's low eight bits.
TEST_F(NwSocketTest, AnArrayIsSentAsItsBytes) {
    add<Method>("SendArray")
        ->core()
        .setSource("param index: integer, data: string\n"
                   "print .Model.Srv.writeArray(index, makeArray(65, 256 + 66, 0, 67))");
    setCallback(*server, "SendArray");
    ASSERT_TRUE(server->setOn(true));
    LoopbackPeer peer;
    connectPeer(peer);
    ASSERT_TRUE(peer.send("go\0"s));
    const Lines lines = runCalls(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 4), "true");
    EXPECT_EQ(peer.receive(4), "AB\0C"s);
    const Lines texts = runText("print .Model.Srv.writeArray(0, makeArray(\"a\", \"b\"))");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "error: "s + loadResourceStringUtf8(9447)) << "no integers";
    const Lines other = runText("print .Model.Srv.writeArray(0, \"ab\")");
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(other.back().rfind("error: ", 0), 0u);
    EXPECT_NE(other.back().find("array"), std::string::npos) << other.back();
}

} // namespace
