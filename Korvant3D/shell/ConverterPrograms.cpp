/*
 * Builds the paths and arguments of the two converter programs, runs them in their own folders and
 * answers whether they succeeded. The mesh conversion blocks until its program ends, while the
 * solid conversion polls its program so that the caller can show progress and cancel.
 */
#include "Korvant3D/shell/ConverterPrograms.h"

#include "platform/paths/ModuleFiles.h"
#include "platform/process/ProcessLauncher.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds pollInterval{20};

fs::path programFolder() {
    return ModuleFiles::executable().parent_path();
}

} // namespace

ConverterPrograms::ConverterPrograms() : ConverterPrograms(programFolder(), programFolder()) {}

ConverterPrograms::ConverterPrograms(fs::path programFolder, fs::path applicationDirectory)
    : programFolder_(std::move(programFolder)),
      applicationDirectory_(std::move(applicationDirectory)) {}

fs::path ConverterPrograms::meshConverter() const {
    return programFolder_ / "Meshvert" / "Meshvert";
}

fs::path ConverterPrograms::solidConverter() const {
    return programFolder_ / "Solvert" / "Solvert";
}

bool ConverterPrograms::runMeshvert(const std::string& input, const std::string& output) const {
    const fs::path program = meshConverter();
    // The working directory is the converter's folder, where the relative name JT.config is looked
    // up.
    auto converter = ProcessLauncher::Child::start(
        {program.string(), "-z", "JT.config", "-o", output, input}, program.parent_path().string());
    return converter && converter->wait().succeeded();
}

bool ConverterPrograms::runSolvert(const std::string& input, const std::string& output,
                                   ConversionProgress* progress) const {
    const fs::path program = solidConverter();
    const char* searchPath = std::getenv("PATH");
    // The application's folder goes in front of the inherited PATH, so that it is searched first.
    const std::vector<std::string> environment = ProcessLauncher::environmentWith(
        "PATH", applicationDirectory_.string() + ":" + (searchPath ? searchPath : ""));
    auto converter =
        ProcessLauncher::Child::start({program.string(), input, "-output", output, "-monolithicJT"},
                                      program.parent_path().string(), &environment);
    if (!converter)
        return false;
    if (progress)
        progress->step();
    // An outcome with started() true means here that the converter has ended. That is asked before
    // the cancel, so a conversion that ended in the meantime still counts by its own result.
    for (;;) {
        const ProcessLauncher::Outcome outcome = converter->poll();
        if (outcome.started())
            return outcome.succeeded();
        if (progress && progress->cancelled()) {
            converter->kill();
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
        if (progress)
            progress->step();
    }
}
