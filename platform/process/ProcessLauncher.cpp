#include "platform/process/ProcessLauncher.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

int ProcessLauncher::run(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return cannotStart;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return cannotStart;
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return cannotStart;
    return WIFEXITED(status) ? WEXITSTATUS(status) : cannotStart;
}
