// Fuzz target of the line reader of PLC symbol lists: whatever a line holds, a declared item
// has an address of an input, output or flag area without blanks or quotes, one of the four
// item types, and a symbol without quotes or commas. Clang's -fsanitize=fuzzer links this file
// with its own main; the replay program (tests/support/FuzzReplay.cpp) runs saved and mutated
// lists through it.
#include "KorvantCore/comm/OPCItemListImport.h"
#include "KorvantCore/comm/OPCItemTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto symbol = OPCItemListImport::parseLine(line);
        if (!symbol)
            continue;
        const std::string_view address = symbol->address;
        if (address.empty() || std::string_view("AEM").find(address.front()) == address.npos ||
            address.find_first_of(" \"") != address.npos)
            std::abort();
        if (symbol->symbol.find_first_of("\",") != std::string::npos)
            std::abort();
        if (OPCItemTypes::codeOf(symbol->itemType) == OPCItemTypes::noType)
            std::abort();
    }
    return 0;
}
