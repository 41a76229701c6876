// A virtual X server of the test's own, started with a free display number and stopped with the
// object or its last client; started() is false where Xvfb is not installed.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class XvfbServer {
public:
    XvfbServer() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char program[] = "Xvfb";
        char displayFd[] = "-displayfd";
        char fd[] = "3";
        char screen[] = "-screen";
        char screenNumber[] = "0";
        char geometry[] = "64x64x24";
        char noTcp[] = "-nolisten";
        char tcp[] = "tcp";
        // Ends with its last client, so that a test that dies leaves no server behind.
        char terminate[] = "-terminate";
        char* arguments[] = {program,  displayFd, fd,  screen,    screenNumber,
                             geometry, noTcp,     tcp, terminate, nullptr};
        const bool spawned =
            posix_spawnp(&pid_, program, &actions, nullptr, arguments, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (!spawned) {
            pid_ = 0;
            close(pipeEnds[0]);
            return;
        }
        // Xvfb writes its display number once it accepts connections; end of file if it fails.
        char number[16] = {};
        std::size_t length = 0;
        while (length + 1 < sizeof number) {
            const ssize_t got = read(pipeEnds[0], number + length, 1);
            if (got != 1 || number[length] == '\n')
                break;
            ++length;
        }
        close(pipeEnds[0]);
        if (length > 0)
            display_ = ":" + std::string(number, length);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};
