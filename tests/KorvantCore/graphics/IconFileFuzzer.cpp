// Fuzz target of icon files: the input, a whole keyword text (header included) or, when it
// begins with 1F 8B, a whole compressed stream, is saved as a file and read as an icon file; an
// icon read is written again and must read back. Clang's -fsanitize=fuzzer links this file
// with its own main; the replay program (tests/support/FuzzReplay.cpp) runs saved and mutated
// inputs through it.
#include "KorvantCore/graphics/IconFile.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/KorvantCore/util/FuzzTargetStart.h"
#include "tests/support/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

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
    static const FuzzFolder folder("korvant-icon-fuzz-");
    static const std::filesystem::path input = folder / "input.icn";
    static const std::filesystem::path output = folder / "output.icn";
    Bytes stream = fuzzStream(data, size);
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(stream.data()),
               static_cast<std::streamsize>(stream.size()));
    std::string error;
    const std::optional<TolvaneImage> icon = IconFile::read(input, error);
    if (!icon)
        return 0;
    // What was read is an icon the editor can write and take back.
    if (!IconFile::write(*icon, output) || !IconFile::read(output, error))
        std::abort();
    return 0;
}
