#include "platform/process/ProcessLauncher.h"

#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// The standard streams stay; every other descriptor closes in the child before it runs the
// program, also those opened without close-on-exec.
constexpr int firstClosed = 3;

// The child's identifier, 0 when it could not be started. Without a folder (null) the program is
// looked up on the search path and gets this process's environment.
pid_t spawn(const std::vector<std::string>& arguments, const std::string* workingFolder = nullptr,
            char* const* environment = environ) {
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
    bool ready = posix_spawn_file_actions_addclosefrom_np(&actions, firstClosed) == 0;
    if (ready && workingFolder && !workingFolder->empty())
        ready = posix_spawn_file_actions_addchdir_np(&actions, workingFolder->c_str()) == 0;
    auto* const spawner = workingFolder ? posix_spawn : posix_spawnp;
    if (!ready || spawner(&child, argv[0], &actions, nullptr, argv.data(), environment) != 0)
        child = 0;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

using Ending = ProcessLauncher::Outcome::Ending;

ProcessLauncher::Outcome outcomeOf(int status) {
    if (WIFEXITED(status))
        return {Ending::exited, WEXITSTATUS(status)};
    if (WIFSIGNALED(status))
        return {Ending::killed, WTERMSIG(status)};
    return {};
}

ProcessLauncher::Outcome waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return {};
    return outcomeOf(status);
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

std::unique_ptr<ProcessLauncher::Child>
ProcessLauncher::Child::start(const std::vector<std::string>& arguments,
                              const std::string& workingFolder,
                              const std::vector<std::string>* environment) {
    std::vector<char*> entries;
    if (environment) {
        entries.reserve(environment->size() + 1);
        for (const std::string& entry : *environment)
            entries.push_back(const_cast<char*>(entry.c_str()));
        entries.push_back(nullptr);
    }
    pid_t child = spawn(arguments, &workingFolder, environment ? entries.data() : environ);
    return child ? std::unique_ptr<Child>(new Child(child)) : nullptr;
}

ProcessLauncher::Child::~Child() {
    if (!reaped_)
        kill();
}

ProcessLauncher::Outcome ProcessLauncher::Child::poll() {
    if (reaped_)
        return outcome_;
    int status = 0;
    pid_t answer;
    while ((answer = waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (answer == 0)
        return {};
    // A wait that failed for good leaves nothing to wait for either.
    reaped_ = true;
    outcome_ = answer == pid_ ? outcomeOf(status) : Outcome{};
    return outcome_;
}

ProcessLauncher::Outcome ProcessLauncher::Child::wait() {
    if (!reaped_) {
        outcome_ = waitFor(pid_);
        reaped_ = true;
    }
    return outcome_;
}

ProcessLauncher::Outcome ProcessLauncher::Child::kill() {
    if (!reaped_)
        ::kill(pid_, SIGKILL);
    return wait();
}

std::vector<std::string> ProcessLauncher::environmentWith(const std::string& name,
                                                          const std::string& value) {
    std::vector<std::string> environment;
    const std::string prefix = name + "=";
    for (char** entry = environ; *entry; ++entry)
        if (std::string_view(*entry).substr(0, prefix.size()) != prefix)
            environment.emplace_back(*entry);
    environment.push_back(prefix + value);
    return environment;
}
