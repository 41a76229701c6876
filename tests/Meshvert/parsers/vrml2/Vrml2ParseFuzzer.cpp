// Fuzz target of the VRML 2.0 lexer, parser and scene walker: any bytes parsed as a text in
// memory into a JT assembly. The parse must end, accepted or at its first syntax error, without a
// crash, and leave no scanner on the context's stack.
#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "Meshvert/parsers/vrml2/VrmlParser.h"
#include "Meshvert/parsers/vrml2/yy_scan_buffer.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace meshvert;
    // The toolkit runs for the whole process, its messages unshown.
    static const int toolkit = [] {
        MshkInfo::setFilter(0);
        return MshkEntityFactory::init();
    }();
    (void)toolkit;
    const std::string text(reinterpret_cast<const char*>(data), size);
    MshkAssembly* root = MshkEntityFactory::createAssembly("fuzz", 0, 3);
    int result = 0;
    bool leftScanner = false;
    {
        VrmlParseContext context;
        context.setRootAssembly(root);
        yy_scan_buffer scanner(context, text.c_str());
        context.setCurrentScanner(&scanner);
        result = VrmlParser(context).parse(&scanner);
        leftScanner = !context.scannerStack().empty();
    }
    root->unref();
    if ((result != 0 && result != 1) || leftScanner) {
        std::fprintf(stderr, "parse left a bad state\n");
        std::abort();
    }
    return 0;
}
