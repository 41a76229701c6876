#include "Meshvert/parsers/vrml2/Vrml2Entry.h"

#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "Meshvert/parsers/vrml2/VrmlParser.h"
#include "Meshvert/parsers/vrml2/yy_scan_UTF.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace meshvert {

int parseVrml2File(VrmlParseContext& context, const std::string& path) {
    context.setPath(path);
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    VrmlParseContext::setLargeInputMode(!error && bytes > kLargeInputBytes);

    auto scanner = std::make_unique<yy_scan_UTF>(context, path);
    if (!scanner->isOpen()) {
        std::printf("ERROR: Couldn't open the file %s for input", path.c_str());
        std::fflush(stdout);
        scanner.reset();
    }
    context.setTopLevelScanner(scanner.get());
    context.setCurrentScanner(scanner.get());
    if (scanner)
        context.scannerStack().push_back(scanner.get());

    VrmlParser parser(context);
    const int result = parser.parse(scanner.get());

    VrmlParseContext::setLargeInputMode(false);
    if (!context.scannerStack().empty())
        context.scannerStack().pop_back();
    context.setTopLevelScanner(nullptr);
    context.setCurrentScanner(nullptr);
    return result;
}

int convertVrml2File(const std::string& path) {
    std::printf("Parsing VRML file...\n");
    VrmlParseContext context;
    const int result = parseVrml2File(context, path);
    std::printf("Finished parsing VRML file...\n");
    return result;
}

} // namespace meshvert
