#include "platform/process/ProcessLauncher.h"

#include <QProcess>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// The standard streams stay; every other descriptor closes in the child before it runs the
// program, also those opened without close-on-exec.
constexpr int firstClosed = 3;

// The child's identifier, 0 when it could not be started.
pid_t spawn(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return 0;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return 0;
    pid_t child = 0;
    if (posix_spawn_file_actions_addclosefrom_np(&actions, firstClosed) != 0 ||
        posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child = 0;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

ProcessLauncher::Outcome waitFor(pid_t child) {
    using Ending = ProcessLauncher::Outcome::Ending;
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
    pid_t child = spawn(arguments);
    return child ? waitFor(child) : Outcome{};
}

ProcessLauncher::Outcome ProcessLauncher::runCommandLine(const std::string& commandLine) {
    return run({"/bin/sh", "-c", commandLine});
}

int ProcessLauncher::start(const std::string& commandLine, bool wait) {
    std::vector<std::string> arguments;
    for (const QString& word : QProcess::splitCommand(QString::fromStdString(commandLine)))
        arguments.push_back(word.toStdString());
    pid_t child = spawn(arguments);
    if (!child)
        return 0;
    if (wait)
        waitFor(child);
    else
        std::thread([child] { waitFor(child); }).detach();
    return child;
}

ProcessLauncher::EndFlag ProcessLauncher::startWatched(const std::vector<std::string>& arguments) {
    pid_t child = spawn(arguments);
    if (!child)
        return nullptr;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread([child, ended] {
        waitFor(child);
        ended->store(true);
    }).detach();
    return ended;
}
