// Starts another program with its arguments as a list, looked up on the search path like a
// shell would but without one, so that no argument is ever interpreted; waits for its end.
// The program gets the standard streams and no other descriptor of this process.
#pragma once

#include "platform/PlatformExport.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class KORVANT_PLATFORM_API ProcessLauncher {
public:
    // How the program ended.
    struct Outcome {
        enum class Ending { notStarted, exited, killed };
        Ending ending = Ending::notStarted;
        int code = 0; // the exit code, or the number of the signal that ended the program

        bool started() const { return ending != Ending::notStarted; }
        bool succeeded() const { return ending == Ending::exited && code == 0; }
        // "exit code 3", "killed by signal 9 (Killed)" or "not started".
        std::string describe() const;
    };

    static Outcome run(const std::vector<std::string>& arguments);
    // A command line for the shell, "/bin/sh -c" and the line as one argument.
    static Outcome runCommandLine(const std::string& commandLine);
    // Starts the program of a command line split into words at blanks, double quotes grouping,
    // without a shell; waits for its end when asked, else it is reaped when it ends. The
    // process identifier, 0 when the program could not be started.
    static int start(const std::string& commandLine, bool wait);
    // Starts the program without waiting; the flag turns true once it has ended (it is reaped
    // in the background). Null when it could not be started.
    using EndFlag = std::shared_ptr<const std::atomic<bool>>;
    static EndFlag startWatched(const std::vector<std::string>& arguments);

    // A started program that the caller polls, waits for or ends; one still running when the
    // object goes is killed and reaped.
    class KORVANT_PLATFORM_API Child {
    public:
        // The program file is the first argument as given (not looked up), run in the working
        // folder (the current one when empty) with the environment ("NAME=value" entries; null:
        // this process's). Null when it could not be started.
        static std::unique_ptr<Child> start(const std::vector<std::string>& arguments,
                                            const std::string& workingFolder,
                                            const std::vector<std::string>* environment = nullptr);
        Child(const Child&) = delete;
        Child& operator=(const Child&) = delete;
        ~Child();

        // How it ended, or notStarted while it still runs.
        Outcome poll();
        Outcome wait();
        // Kills it and waits for its end.
        Outcome kill();

    private:
        explicit Child(int pid) : pid_(pid) {}
        int pid_;
        bool reaped_ = false;
        Outcome outcome_;
    };
    // The process's own environment with the variable set to the value.
    static std::vector<std::string> environmentWith(const std::string& name,
                                                    const std::string& value);
};
