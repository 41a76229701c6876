#include "platform/process/ProcessLauncher.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// The standard streams stay; every other descriptor closes in the child before it runs the
// program, also those opened without close-on-exec.
constexpr int firstClosed = 3;

// Spawns and waits; the file actions are the caller's.
ProcessLauncher::Outcome spawnAndWait(char* const* argv, posix_spawn_file_actions_t& actions) {
    using Ending = ProcessLauncher::Outcome::Ending;
    pid_t child = 0;
    if (posix_spawn_file_actions_addclosefrom_np(&actions, firstClosed) != 0 ||
        posix_spawnp(&child, argv[0], &actions, nullptr, argv, environ) != 0)
        return {};
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return {};
    if (WIFEXITED(status))
        return {Ending::exited, WEXITSTATUS(status)};
    if (WIFSIGNALED(status))
        return {Ending::killed, WTERMSIG(status)};
    return {};
}

} // namespace

std::string ProcessLauncher::Outcome::describe() const {
    switch (ending) {
    case Ending::exited:
        return "exit code " + std::to_string(code);
    case Ending::killed: {
        std::string text = "killed by signal " + std::to_string(code);
        if (const char* name = sigdescr_np(code))
            text += std::string(" (") + name + ")";
        return text;
    }
    case Ending::notStarted:
        break;
    }
    return "not started";
}

ProcessLauncher::Outcome ProcessLauncher::run(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return {};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return {};
    Outcome outcome = spawnAndWait(argv.data(), actions);
    posix_spawn_file_actions_destroy(&actions);
    return outcome;
}

ProcessLauncher::Outcome ProcessLauncher::runCommandLine(const std::string& commandLine) {
    return run({"/bin/sh", "-c", commandLine});
}
