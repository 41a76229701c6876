// The object path that a line of the console names at a column, as a double click opens it: a
// path begins at a full stop followed by a letter (a character from 'A' on) and runs to an
// opening parenthesis (the line number follows it: ".Models.Frame.Method(12)"), to a character
// below '-' such as a blank (the line number is the run of digits before the next colon:
// ".Models.Frame.Method line 12: ..."), to a colon (digits after it belong to the path) or to
// the end of the line. The click must lie after the path's full stop and before its end.
#pragma once

#include <QString>

#include <optional>

class ConsolePathLink {
public:
    struct Link {
        QString path;
        int line = 0;
        friend bool operator==(const Link&, const Link&) = default;
    };

    static std::optional<Link> at(const QString& line, int column);

private:
    // The path that begins at the full stop at `start`, and its line number.
    static Link candidateAt(const QString& line, qsizetype start);
};
