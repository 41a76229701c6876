/*
 * Works on the message in place, with a position that moves behind each filled text so that the
 * next call goes on from there.
 */
#include "Korvant3D/shell/PlaceholderMessage.h"

#include <cstring>

void PlaceholderMessage::insert(std::string& message, int& position, const char* text) {
    if (position < 0)
        return;
    for (std::size_t at = message.find('%', static_cast<std::size_t>(position));
         at != std::string::npos; at = message.find('%', at)) {
        if (at + 1 < message.size() && message[at + 1] == '%') {
            message.erase(at, 1);
            // Steps over the percent sign that stays, or it would be taken for a placeholder next.
            ++at;
            continue;
        }
        if (at + 1 >= message.size())
            return;
        const std::size_t length = text ? std::strlen(text) : 0;
        message.replace(at, 1, text ? text : "", length);
        // Percent signs inside the text are thus not filled: "% of % parts" with "5%" and "9"
        // gives "5% of 9 parts".
        position = static_cast<int>(at + length);
        return;
    }
}

void PlaceholderMessage::finish(std::string& message, int& position) {
    if (position < 0)
        return;
    for (std::size_t at = message.find('%', static_cast<std::size_t>(position));
         at != std::string::npos; at = message.find('%', at + 1))
        if (at + 1 < message.size() && message[at + 1] == '%')
            message.erase(at + 1, 1);
    // Later calls with this position do nothing.
    position = -1;
}

std::string PlaceholderMessage::fill(std::string message,
                                     std::initializer_list<const char*> texts) {
    int position = 0;
    for (const char* text : texts)
        insert(message, position, text);
    finish(message, position);
    return message;
}
