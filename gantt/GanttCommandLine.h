// The viewer's command line as the core's Gantt link and a user give it: "-p<port>" (digits
// right behind the letter), "-r" (started by the core's link), "-l <language code>",
// "-CodePage <n>", "-f <chart file>" and "-v" (show the drawing library's version). Every other
// argument is accepted and ignored.
#pragma once

#include <string>
#include <vector>

namespace gantt {

struct LanguageChoice {
    int messageColumn; // 0 German, 1 English
    // The folder below the program's that holds the language library, empty for none.
    std::string folder;
};

struct GanttCommandLine {
    static constexpr unsigned short defaultPort = 30100;
    static constexpr const char* resourceLibrary = "ganttRes.so";

    unsigned short port = defaultPort;
    int languageCode = 2;
    unsigned codePage = 0;
    // In the order given.
    std::vector<std::string> chartFiles;
    bool showVersion = false;
    // A viewer started by the core's link is of no use without its listener: another
    // program's viewer may have taken the port first, and the link starts another.
    bool startedByLink = false;

    // The arguments after the program's name.
    static GanttCommandLine parse(const std::vector<std::string>& arguments);
    static LanguageChoice languageOf(int languageCode);
};

} // namespace gantt
