// The message-text service: a German message key turned into the text of the user-interface
// language (German or English), formatted printf-style with the caller's arguments, and the
// message boxes that show such texts with the application title.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace gantt {

// One argument of a message: a number or a UTF-8 text ("%s" and "%S" take texts).
using MessageArgument = std::variant<long long, double, std::string_view>;

class MessageTexts {
public:
    enum Column : int { german = 0, english = 1 };

    static void setMessageColumn(int column);
    static int messageColumn();

    // The key's text in the message column, formatted with the arguments; a key that is not in
    // the table gives itself unformatted and a warning line on the standard error stream. A
    // conversion whose argument is missing or of the wrong kind is written as it stands.
    static std::string messageText(std::string_view key,
                                   std::initializer_list<MessageArgument> arguments = {});

    // The text in a box with the application title as caption and an OK button; the button
    // pressed (1 OK).
    static int showConvertedMessage(std::string_view key,
                                    std::initializer_list<MessageArgument> arguments = {});
    // The text in a box with the caption (UTF-8, at most 254 characters) and the box type, as
    // MessageBoxWindow's styles: Yes/No, Yes/No/Cancel, an icon; the button pressed.
    static int askConvertedMessage(std::string_view caption, std::uint32_t type,
                                   std::string_view key,
                                   std::initializer_list<MessageArgument> arguments = {});
    // Every box of the viewer goes through here: to the installed answerer when there is one,
    // else to the user. Where no user can see a box (the offscreen platform), the text goes to
    // the standard error stream and the box gives the answer that changes nothing, so that
    // nothing is done that nobody confirmed.
    static int messageBox(std::string_view text, std::string_view caption, std::uint32_t type);
    // Answers boxes in place of the user (caption, text, type as MessageBoxWindow's styles;
    // the button pressed); empty gives the boxes back to the user.
    using BoxAnswerer =
        std::function<int(std::string_view caption, std::string_view text, std::uint32_t type)>;
    static void setBoxAnswerer(BoxAnswerer answerer);

    // "day.month.year" as the user's language writes it: "%4u/%2u/%2u" (year/month/day, blanks
    // as 0) in English, unchanged in German.
    static std::string localDateText(std::string_view text);
};

// The printf-style format with its arguments; only the conversions d, i, u, x, f, g, e, s, S,
// c and %% are taken.
std::string formatMessage(std::string_view format,
                          std::initializer_list<MessageArgument> arguments);

} // namespace gantt
