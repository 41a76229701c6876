/*
 * Starts, awaits and stops an outside client through its command-line tool. One static state holds
 * the tool's path, the child process and the time of the last start, and all calls share it.
 * Errors come back as text, so an empty result means that nothing failed, not that a process was
 * started.
 */
#include "KorvantCore/links/DorhavenFileClient.h"

#include "KorvantCore/util/MessageBox.h"
#include "platform/environment/Environment.h"
#include "platform/process/ProcessLauncher.h"

#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct FileClientState {
    std::optional<std::string> tool;
    std::unique_ptr<ProcessLauncher::Child> process;
    std::optional<Clock::time_point> lastStart;
};

FileClientState& fileClient() {
    static FileClientState state;
    return state;
}

// A child counts as running until poll() returns a result that reports started(); without a child
// the answer is false.
bool startProcessRuns() {
    auto& process = fileClient().process;
    return process && !process->poll().started();
}

} // namespace

std::optional<std::string> DorhavenFileClient::statusToolPath() {
    FileClientState& state = fileClient();
    if (!state.tool) {
        const std::optional<std::string> home = Environment::value(homeVariable);
        // An empty variable counts as undefined, and the miss is not kept, so the next call looks
        // again.
        if (!home || home->empty())
            return std::nullopt;
        state.tool = *home + statusTool;
    }
    return state.tool;
}

std::optional<std::string> DorhavenFileClient::start() {
    FileClientState& state = fileClient();
    // The limit belongs to the pause: exactly 180 seconds after a start the call still does
    // nothing.
    if (state.lastStart && Clock::now() - *state.lastStart <= restartPause)
        return std::nullopt;
    if (startProcessRuns())
        return std::nullopt;
    const std::optional<std::string> tool = statusToolPath();
    if (!tool)
        return std::string(homeMissing);
    state.process = ProcessLauncher::Child::start({*tool, "-start"}, std::string());
    if (!state.process)
        return std::string(startFailed);
    // Noted only after a successful launch, so a failed one can be repeated at once.
    state.lastStart = Clock::now();
    return std::nullopt;
}

std::optional<std::string> DorhavenFileClient::waitForStart() {
    constexpr std::chrono::milliseconds step{100};
    while (startProcessRuns()) {
        const Clock::time_point until = Clock::now() + responseWait;
        while (startProcessRuns() && Clock::now() < until)
            std::this_thread::sleep_for(step);
        // Polled again, so that no question appears when the process ended just at the deadline.
        if (startProcessRuns() &&
            showMessageUtf8(notResponding, buttonsYesNo, iconQuestion) != answerYes)
            return std::string(startFailed);
    }
    return std::nullopt;
}

void DorhavenFileClient::stop() {
    FileClientState& state = fileClient();
    if (const std::optional<std::string> tool = statusToolPath())
        ProcessLauncher::startWatched({*tool, "-stop"});
    // With both forgotten, the next start reads the variable anew and is not held back by the
    // pause.
    state.tool.reset();
    state.lastStart.reset();
}
