#include "KorvantCore/methods/SmtpMail.h"

#include "KorvantCore/methods/MailText.h"
#include "KorvantCore/methods/SmtpStatus.h"
#include "KorvantCore/util/Console.h"
#include "platform/network/HostIdentity.h"
#include "platform/network/LineSocket.h"

#include <optional>
#include <string>

namespace {

constexpr std::size_t replyLimit = 10239;
constexpr const char* linePrefix = "sendSMTPMail - ";
constexpr const char* anonymousSender = "Korvant";

int serverPort = SmtpMail::standardPort;
int timeoutMilliseconds = SmtpMail::standardTimeoutMilliseconds;

void report(const std::string& text) {
    consoleWriteLine((linePrefix + text).c_str(), consoleMessage);
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "\"name\" <address>" or "<address>".
std::string named(const std::optional<std::string>& name, std::string_view address) {
    std::string angled = "<" + std::string(address) + ">";
    return name ? inQuotes(*name) + " " + angled : angled;
}

// A header line: with a display name its encoded word first.
std::string headerLine(const char* field, const std::optional<std::string>& name,
                       std::string_view address) {
    std::string line = field;
    if (name)
        line += MailText::encodedWord(*name) + " ";
    return line + "<" + std::string(address) + ">";
}

std::string trimmedReply(std::string reply) {
    std::size_t end = reply.find_last_not_of("\r\n\t ");
    reply.resize(end == std::string::npos ? 0 : end + 1);
    return reply;
}

class Dialogue {
public:
    explicit Dialogue(LineSocket& socket) : socket(socket) {}

    // Sends the line, then judges the one reply by its first three characters.
    bool exchange(std::string actionText, std::string_view line, std::string_view code) {
        action = std::move(actionText);
        return socket.sendLine(line) && replyIs(code);
    }
    bool replyIs(std::string_view code) {
        std::optional<std::string> received = socket.receive(replyLimit);
        reply = received.value_or("");
        return received && reply.compare(0, 3, code) == 0;
    }
    bool tell(std::string actionText, std::string_view line) {
        action = std::move(actionText);
        return socket.sendLine(line);
    }
    void reportWrongAnswer() const {
        report("Error while " + action + "!");
        report("Wrong answer from server: " + inQuotes(trimmedReply(reply)) + " (" +
               SmtpStatus::printed(reply) + ")");
    }

private:
    LineSocket& socket;
    std::string action = "unknown action";
    std::string reply;
};

// The steps from the greeting to the server's answer to the body; false at the first that
// fails. An invalid receiver stops the dialogue with `invalidReceiver` set.
bool converse(Dialogue& dialogue, const SmtpMail::Letter& letter, bool& invalidReceiver) {
    const std::string host = HostIdentity::fullyQualifiedName();
    const std::string sender = HostIdentity::userPrincipalName().value_or(anonymousSender);
    const std::optional<std::string> senderName = HostIdentity::userDisplayName();
    if (!dialogue.replyIs("220") ||
        !dialogue.exchange("initiating connection from " + inQuotes(host), "HELO " + host, "250") ||
        !dialogue.exchange("initiating mail from <" + sender + ">", "MAIL FROM:<" + sender + ">",
                           "250"))
        return false;
    std::optional<MailText::Receiver> receiver =
        MailText::parseReceiver(letter.receiver, HostIdentity::dnsDomain());
    if (!receiver) {
        invalidReceiver = true;
        return false;
    }
    std::string body = MailText::base64Lines(letter.body);
    // The last line's CR LF comes with the line itself.
    body.resize(body.empty() ? 0 : body.size() - 2);
    return dialogue.exchange("specifying receiver " +
                                 named(receiver->displayName, receiver->address),
                             "RCPT TO:<" + receiver->address + ">", "250") &&
           dialogue.exchange("specifying mail data", "DATA", "354") &&
           dialogue.tell("specifying MIME 'FROM' " + named(senderName, sender),
                         headerLine("From:", senderName, sender)) &&
           dialogue.tell("specifying MIME 'TO' " + named(receiver->displayName, receiver->address),
                         headerLine("To:", receiver->displayName, receiver->address)) &&
           dialogue.tell("specifying MIME 'SUBJECT' " + inQuotes(letter.subject),
                         "Subject:" + MailText::encodedWord(letter.subject)) &&
           dialogue.tell("specifying MIME body", "Content-Type: text/plain; charset=\"utf-8\"") &&
           dialogue.tell("specifying MIME body", "Content-Transfer-Encoding: base64") &&
           dialogue.tell("specifying MIME body", "") &&
           dialogue.tell("specifying MIME body", body) &&
           dialogue.exchange("specifying MIME body", ".", "250");
}

} // namespace

SmtpMail::Outcome SmtpMail::send(const Letter& letter) {
    LineSocket socket(timeoutMilliseconds);
    if (!socket.connect(letter.server, serverPort)) {
        report("Error while connecting to " + inQuotes(letter.server) + ": " +
               inQuotes(socket.failure()));
        return Outcome::notAccepted;
    }
    Dialogue dialogue(socket);
    bool invalidReceiver = false;
    bool accepted = converse(dialogue, letter, invalidReceiver);
    if (!accepted && !invalidReceiver)
        dialogue.reportWrongAnswer();
    std::string failure = socket.failure();
    if (!failure.empty())
        report("socket layer error message: " + inQuotes(failure));
    socket.sendLine("QUIT");
    socket.close();
    if (invalidReceiver)
        return Outcome::invalidReceiver;
    return accepted ? Outcome::accepted : Outcome::notAccepted;
}

void SmtpMail::setPort(int port) {
    serverPort = port;
}

int SmtpMail::port() {
    return serverPort;
}

void SmtpMail::setTimeout(int milliseconds) {
    timeoutMilliseconds = milliseconds;
}
