// Fuzz target of the settings-file parser: any text is parsed; a text that is refused must say
// why, and one that is taken must be written so that it reads back alike, since the store writes
// back every file it reads. Clang's -fsanitize=fuzzer links this file with its own main; the
// replay program (tests/support/FuzzReplay.cpp) runs saved and mutated inputs through it.
#include "platform/registry/RegistryNode.h"
#include "platform/registry/RegistryText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegistryNode root(u"HKEY_CURRENT_USER");
    std::string error;
    if (!RegistryText::parse({reinterpret_cast<const char*>(data), size}, root, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "a text was refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    const std::string written = RegistryText::format(root);
    RegistryNode again(u"HKEY_CURRENT_USER");
    if (!RegistryText::parse(written, again, error) || RegistryText::format(again) != written) {
        std::fprintf(stderr, "a written text reads back otherwise: %s\n%s", error.c_str(),
                     written.c_str());
        std::abort();
    }
    return 0;
}
