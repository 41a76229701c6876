// Fuzz target of the VRML 2.0 lexer and parser: any bytes parsed as a text in memory. The parse
// must end, accepted or at its first syntax error, without a crash, and leave no scanner on the
// context's stack.
#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "Meshvert/parsers/vrml2/VrmlParser.h"
#include "Meshvert/parsers/vrml2/yy_scan_buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace meshvert;
    const std::string text(reinterpret_cast<const char*>(data), size);
    VrmlParseContext context;
    yy_scan_buffer scanner(context, text.c_str());
    context.setCurrentScanner(&scanner);
    const int result = VrmlParser(context).parse(&scanner);
    if ((result != 0 && result != 1) || !context.scannerStack().empty()) {
        std::fprintf(stderr, "parse left a bad state\n");
        std::abort();
    }
    return 0;
}
