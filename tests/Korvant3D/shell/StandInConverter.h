// A stand-in for a converter program: a script put where the program would lie, which writes
// its folder and its arguments (one a line) and the search path it got to files beside it,
// copies a JT file to the output path it is given, and ends with a chosen exit code.
#pragma once

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

class StandInConverter {
public:
    // `outputArgument` is the position of the output path among the arguments (from 1); a JT
    // source that is empty copies nothing.
    StandInConverter(const std::filesystem::path& program, int outputArgument,
                     const std::filesystem::path& jtSource, int exitCode,
                     const std::string& before = "")
        : program_(program) {
        std::filesystem::create_directories(program.parent_path());
        std::ostringstream script;
        script << "#!/bin/sh\n"
               << "{ pwd; printf '%s\\n' \"$0\" \"$@\"; } > " << quoted(argumentsFile()) << "\n"
               << "printf '%s' \"$PATH\" > " << quoted(searchPathFile()) << "\n"
               << before;
        if (!jtSource.empty())
            script << "cp " << quoted(jtSource) << " \"$" << outputArgument << "\"\n";
        script << "exit " << exitCode << "\n";
        TempFolder::write(program, script.str());
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    // The folder it ran in, then its program path and arguments; empty when it did not run.
    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        std::istringstream text(TempFolder::read(argumentsFile()));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }
    std::string searchPath() const { return TempFolder::read(searchPathFile()); }

private:
    std::filesystem::path argumentsFile() const { return program_.string() + ".arguments"; }
    std::filesystem::path searchPathFile() const { return program_.string() + ".path"; }
    static std::string quoted(const std::filesystem::path& path) {
        std::string text = "'";
        for (char c : path.string())
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return text + "'";
    }

    std::filesystem::path program_;
};
