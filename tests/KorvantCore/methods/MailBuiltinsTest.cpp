// A mail sent to a server the test runs on 127.0.0.1: the dialogue and the mail's lines, the
// encoded header texts and the body whole however long, and each failure as the console lines
// it prints, with the connection always ended by QUIT.
#include "KorvantCore/methods/MailText.h"
#include "KorvantCore/methods/SmtpMail.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/network/HostIdentity.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/methods/FakeMailServer.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MailBuiltinsTest : public ScriptRunTest {
protected:
    // The port, the time-out and the console text outlast a single test. Output is cleared after
    // the base set-up so that the comparisons of the whole console text see nothing but the mail's
    // own lines.
    void SetUp() override {
        ScriptRunTest::SetUp();
        UiApplication::ensure();
        console.output.clear();
    }
    void TearDown() override {
        // Port and time-out are static settings of SmtpMail, so a value left behind would reach
        // the next test of the same process.
        SmtpMail::setPort(SmtpMail::standardPort);
        SmtpMail::setTimeout(SmtpMail::standardTimeoutMilliseconds);
        ScriptRunTest::TearDown();
    }

    // The receiver as an expression of the method, so that it can hold control characters.
    RunOutcome sendTo(int port, const std::string& receiver, const std::string& subject = "s",
                      const std::string& body = "b") {
        // The port must be set before the script runs, since the script's call names just the
        // server. Subject and body are placed between quotes as they are, so a quote or line break
        // in them would break the script's source, while the receiver brings its own quotes.
        SmtpMail::setPort(port);
        return runSource("-> boolean\nreturn sendSMTPMail(\"127.0.0.1\", " + receiver + ", \"" +
                         subject + "\", \"" + body + "\")\n");
    }
    RunOutcome send(const FakeMailServer& server, const std::string& receiver,
                    const std::string& subject = "s", const std::string& body = "b") {
        return sendTo(server.port(), "\"" + receiver + "\"", subject, body);
    }

    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The lines of the mail's text, between the empty line after the headers and ".".
    static std::string bodyText(const std::vector<std::string>& lines) {
        // The first empty line divides headers from text. From "To:...", "", "SGFsbG8=", ".",
        // "QUIT" the result is "SGFsbG8=\r\n": the line ends are put back because the received
        // lines are held without them and MailText::base64Lines has them.
        auto empty = std::find(lines.begin(), lines.end(), "");
        std::string text;
        for (auto line = empty + 1; line < lines.end() && *line != "."; ++line)
            text += *line + "\r\n";
        return text;
    }
    ComputerAccessSwitch computerAccess;
};

TEST_F(MailBuiltinsTest, AMailGoesThroughTheWholeDialogue) {
    FakeMailServer server({});
    // The receiver has a display name and an address without a domain, so this one call covers
    // both the encoded name and the host's domain being added to "ann".
    RunOutcome outcome = send(server, "Ann <ann>", "Grü, x", "Hallo");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_TRUE(outcome.result->getBoolean());
    const std::string domain = HostIdentity::dnsDomain();
    const std::vector<std::string>& lines = server.received();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "HELO " + HostIdentity::fullyQualifiedName());
    EXPECT_EQ(lines[1].rfind("MAIL FROM:<", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "RCPT TO:<ann@" + domain + ">");
    EXPECT_EQ(lines[3], "DATA");
    EXPECT_TRUE(has(lines, "To:=?utf-8?Q?Ann?= <ann@" + domain + ">"));
    // In the Q encoding the two UTF-8 bytes of "ü" become =C3=BC, the comma becomes =2C and the
    // space an underscore, which keeps the header pure ASCII.
    EXPECT_TRUE(has(lines, "Subject:=?utf-8?Q?Gr=C3=BC=2C_x?="));
    EXPECT_TRUE(has(lines, "Content-Type: text/plain; charset=\"utf-8\""));
    EXPECT_TRUE(has(lines, "Content-Transfer-Encoding: base64"));
    // Five bytes of "Hallo" make eight base64 characters, the last of them one "=" of padding.
    EXPECT_EQ(bodyText(lines), "SGFsbG8=\r\n");
    EXPECT_EQ(lines.back(), "QUIT");
    EXPECT_EQ(console.output.find("sendSMTPMail - "), std::string::npos) << console.output;
}

// Neither a long body nor a long subject is cut or left out.
TEST_F(MailBuiltinsTest, ALongBodyAndSubjectAreSentWhole) {
    FakeMailServer server({});
    const std::string body(12000, 'k');
    const std::string subject(11000, 's');
    SmtpMail::setPort(server.port());
    // SmtpMail::send is called directly here, without a script, so its Outcome can be checked. The
    // 12000 bytes of body grow to 16000 base64 characters before line ends, and comparing with
    // base64Lines shows that no piece is missing between the lines.
    EXPECT_EQ(SmtpMail::send({"127.0.0.1", "bob@x.test", subject, body}),
              SmtpMail::Outcome::accepted);
    const std::vector<std::string>& lines = server.received();
    EXPECT_TRUE(has(lines, "Subject:=?utf-8?Q?" + subject + "?="));
    EXPECT_EQ(bodyText(lines), MailText::base64Lines(body));
}

TEST_F(MailBuiltinsTest, AnInvalidReceiverIsRefusedAfterHeloAndMailFrom) {
    const std::string invalid = "Invalid value in sendSMTPMail, argument 2.";
    // These are script expressions with their own quotes, so chr(10) and chr(13) reach the method
    // as real control characters. The four cases are an empty text, a name with an empty address,
    // a line feed that would start a header line of its own, and a trailing carriage return.
    for (const char* receiver : {"\"\"", "\"Ann <>\"", "\"ann\" + chr(10) + \"Bcc: eve@x.test\"",
                                 "\"ann@x.test\" + chr(13)"}) {
        FakeMailServer server({});
        RunOutcome outcome = sendTo(server.port(), receiver);
        // A bad receiver is an error of the script and leaves no result, unlike a wrong answer
        // from the server, where the method returns false and the script goes on.
        EXPECT_EQ(outcome.result, nullptr) << receiver;
        EXPECT_EQ(outcome.error, invalid) << receiver;
        const std::vector<std::string>& lines = server.received();
        // Exactly three lines mean that neither RCPT TO nor DATA was sent, yet the connection was
        // still closed in the orderly way.
        ASSERT_EQ(lines.size(), 3u) << receiver;
        EXPECT_EQ(lines[0].rfind("HELO ", 0), 0u);
        EXPECT_EQ(lines[1].rfind("MAIL FROM:<", 0), 0u);
        EXPECT_EQ(lines[2], "QUIT");
    }
    EXPECT_EQ(console.output.find("sendSMTPMail - "), std::string::npos) << console.output;
}

TEST_F(MailBuiltinsTest, AWrongAnswerEndsTheDialogueWithItsReason) {
    struct Case {
        // The script lists the server's answers in order, beginning with its greeting. The reason
        // text is chosen by the number at the front of the answer: 421 and 550 have texts of their
        // own, 299 falls back to "unknown status code".
        FakeMailServer::Script script;
        std::string lines;
    };
    const Case cases[] = {
        {{"421 fake.test closing", "250 ok"},
         "sendSMTPMail - Error while unknown action!\n"
         "sendSMTPMail - Wrong answer from server: \"421 fake.test closing\" (\"Domain service "
         "not available, closing transmission channel\" (421))\n"},
        {{"220 fake.test", "550 no such user"},
         "sendSMTPMail - Error while specifying MIME body!\n"
         "sendSMTPMail - Wrong answer from server: \"550 no such user\" (\"Requested action not "
         "taken: mailbox unavailable\" (550))\n"},
        {{"220 fake.test", "299 what"},
         "sendSMTPMail - Error while specifying MIME body!\n"
         "sendSMTPMail - Wrong answer from server: \"299 what\" (\"unknown status code\" "
         "(299))\n"},
    };
    for (const Case& c : cases) {
        // The output is compared whole, so the lines of the case before must go first.
        console.output.clear();
        FakeMailServer server(c.script);
        RunOutcome outcome = send(server, "ann@x.test");
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_FALSE(outcome.result->getBoolean());
        EXPECT_EQ(console.output, c.lines);
        EXPECT_EQ(server.received().back(), "QUIT");
    }
}

// A server that never answers holds the method only for the time-out.
TEST_F(MailBuiltinsTest, ASilentServerEndsInTheTimeOut) {
    // The shorter time-out, in milliseconds, has to be in place before the mail is sent.
    SmtpMail::setTimeout(200);
    FakeMailServer::Script silent;
    silent.silent = true;
    FakeMailServer server(silent);
    RunOutcome outcome = send(server, "ann@x.test");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_FALSE(outcome.result->getBoolean());
    // Searching backwards from position 0 tests for a prefix. The socket's own message at the end
    // is left open, and the missing answer shows as an empty text with an empty code.
    EXPECT_EQ(console.output.rfind("sendSMTPMail - Error while unknown action!\n"
                                   "sendSMTPMail - Wrong answer from server: \"\" (\"unknown "
                                   "status code\" ())\n"
                                   "sendSMTPMail - socket layer error message: \"",
                                   0),
              0u)
        << console.output;
}

TEST_F(MailBuiltinsTest, AServerNobodyRunsIsAConnectionError) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // The system picks a free port for the probe. It is read before closing, because a QTcpServer
    // that no longer listens reports port 0; afterwards nothing listens there and the connection
    // is refused.
    const int closedPort = probe.serverPort();
    probe.close();
    SmtpMail::setTimeout(200);
    RunOutcome outcome = sendTo(closedPort, "\"ann@x.test\"");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_FALSE(outcome.result->getBoolean());
    EXPECT_EQ(console.output,
              "sendSMTPMail - Error while connecting to \"127.0.0.1\": \"Connection refused\"\n");
}

TEST_F(MailBuiltinsTest, TheSettingRefusesMailBeforeAnyConnection) {
    Interpreter::setComputerAccessProhibited(true);
    // No test server runs for this call. Had a connection been tried, its failure would have
    // printed a "sendSMTPMail - " line, so the last check shows that the setting was looked at
    // first.
    RunOutcome outcome = sendTo(1, "\"ann@x.test\"");
    EXPECT_EQ(outcome.result, nullptr);
    EXPECT_EQ(outcome.error,
              std::string("Error in 'sendSMTPMail':\n") + loadResourceStringUtf8(9811));
    EXPECT_EQ(console.output.find("sendSMTPMail - "), std::string::npos) << console.output;
}

} // namespace
