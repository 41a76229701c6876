// Fuzz target of the scene-file reader: any bytes are read; bytes that are refused must say
// why, and a scene that is taken must be walked to its end and written so that it reads back
// to the same bytes.
// Clang's -fsanitize=fuzzer links this file with its own main; the replay program
// (tests/support/FuzzReplay.cpp) runs saved and mutated inputs through it.
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JtFileContents read;
    std::string error;
    if (!JtFileReader::readBytes({reinterpret_cast<const char*>(data), size}, read, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "a file was refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    // The box is gathered through every way down to every node.
    read.root->bBox();
    std::string written, again;
    JtFileContents reread;
    if (!JtFileWriter::writeBytes(*read.root, read.options, written, error) ||
        !JtFileReader::readBytes(written, reread, error) ||
        !JtFileWriter::writeBytes(*reread.root, reread.options, again, error) || again != written) {
        std::fprintf(stderr, "a scene read reads back otherwise: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
