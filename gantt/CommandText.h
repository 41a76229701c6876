// One command of the viewer's command language: a name, then optionally an argument in
// parentheses and a rest. Inside the argument a backslash makes the next character part of it
// (also '(' , ')' and '\'); the first ')' not escaped ends it, else it runs to the end.
#pragma once

#include <string>
#include <string_view>

namespace gantt {

struct CommandText {
    std::string name;
    std::string argument;
    std::string rest;

    static CommandText parse(std::string_view text);
};

} // namespace gantt
