// Fuzz target of icon files: the input, a whole keyword text (header included) or, when it
// begins with 1F 8B, a whole compressed stream, is saved as a file and read as an icon file; an
// icon read is written again and must read back. Clang's -fsanitize=fuzzer links this file
// with its own main; the replay program (tests/support/FuzzReplay.cpp) runs saved and mutated
// inputs through it.
#include "KorvantCore/graphics/IconFile.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/KorvantCore/util/FuzzTargetStart.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// The files of one process, removed when it ends.
class FuzzFiles {
public:
    FuzzFiles()
        : folder_(std::filesystem::temp_directory_path() /
                  ("korvant-icon-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~FuzzFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path input() const { return folder_ / "input.icn"; }
    std::filesystem::path output() const { return folder_ / "output.icn"; }

private:
    std::filesystem::path folder_;
};

bool start() {
    reportErrorsWithoutStopping();
    if (!CoreRegistration::started())
        CoreRegistration::start();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = start();
    (void)started;
    static const FuzzFiles files;
    const bool wholeStream = size >= 2 && data[0] == 0x1F && data[1] == 0x8B;
    Bytes stream = wholeStream ? Bytes(data, data + size)
                               : plainStream({reinterpret_cast<const char*>(data), size});
    std::ofstream(files.input(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(stream.data()),
               static_cast<std::streamsize>(stream.size()));
    std::string error;
    const std::optional<TolvaneImage> icon = IconFile::read(files.input(), error);
    if (!icon)
        return 0;
    // What was read is an icon the editor can write and take back.
    if (!IconFile::write(*icon, files.output()) || !IconFile::read(files.output(), error))
        std::abort();
    return 0;
}
