#include "gantt/CommandText.h"

namespace gantt {

CommandText CommandText::parse(std::string_view text) {
    CommandText command;
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos) {
        command.name = text;
        return command;
    }
    command.name = text.substr(0, open);
    std::size_t at = open + 1;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\\') {
            if (++at < text.size())
                command.argument += text[at];
            continue;
        }
        if (c == ')') {
            command.rest = text.substr(at + 1);
            return command;
        }
        command.argument += c;
    }
    return command;
}

} // namespace gantt
