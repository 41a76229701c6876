/*
 * Runs the VRML 2.0 parser over a file and gathers the result in an assembly. convertVrml2File
 * makes the context and asks for a new root; the four-argument parseVrml2File makes or takes the
 * assembly and sets its units, then hands over to the two-argument form, which opens the scanner
 * and runs the parser. An Inline comes in through the four-argument form with the assembly it
 * stands in, so it gets no second scale.
 */
#include "Meshvert/parsers/vrml2/Vrml2Entry.h"

#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/parsers/vrml2/ExtraNodeRemoval.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"
#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "Meshvert/parsers/vrml2/VrmlParser.h"
#include "Meshvert/parsers/vrml2/yy_scan_UTF.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkProperty.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace meshvert {

namespace {

// The length units by code, as the "Units" property names them.
constexpr std::array<std::string_view, 12> kUnitNames{
    "UNKNOWN",    "MICROMETERS", "MILLIMETERS", "CENTIMETERS", "DECIMETERS", "METERS",
    "KILOMETERS", "INCHES",      "FEET",        "YARDS",       "MILES",      "MILS"};

// A code outside the table counts as code 0, so 12 gives UNKNOWN while 2 gives MILLIMETERS.
std::string_view unitName(int code) {
    return code >= 0 && code < static_cast<int>(kUnitNames.size()) ? kUnitNames[code]
                                                                   : kUnitNames[0];
}

} // namespace

int parseVrml2File(VrmlParseContext& context, const std::string& path) {
    context.setPath(path);
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // An inlined file's parse leaves the mode of the file around it as it was.
    const bool enclosingMode = VrmlParseContext::largeInputMode();
    // The limit itself, 917504 bytes, still counts as small, and so does a file whose size cannot
    // be read.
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

    VrmlParseContext::setLargeInputMode(enclosingMode);
    if (!context.scannerStack().empty())
        context.scannerStack().pop_back();
    // The context must not keep pointers to the scanner, which is freed when this function
    // returns.
    context.setTopLevelScanner(nullptr);
    context.setCurrentScanner(nullptr);
    return result;
}

MshkAssembly* parseVrml2File(VrmlParseContext& context, const std::string& path,
                             const std::string& name, MshkAssembly* assembly) {
    const bool root = !assembly;
    if (root) {
        assembly = MshkEntityFactory::createAssembly(name.c_str(), 0, 3);
        if (!assembly)
            return nullptr;
    }
    const ConverterSettings& settings = context.settings();
    // The parse starts its stack of open assemblies from this one, so it is set before parsing.
    context.setRootAssembly(assembly);
    assembly->setUnits(unitCodeOf(settings.ScaleUnitsTO));
    // The scale applies once, at the root: an inlined file's nodes stand inside it already.
    if (root && settings.scaleSetting.active) {
        const auto s = static_cast<float>(settings.scaleSetting.factor);
        // Uniform scale for row vectors: a factor of 2 takes the point (1, 2, 3) to (2, 4, 6).
        const float scale[16] = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1};
        MshkHold<MshkTransform> transform(MshkEntityFactory::createTransform(scale));
        assembly->setTransform(transform.get());
        MshkHold<MshkProperty> units(MshkEntityFactory::createProperty(
            "Units", MshkString(std::string(unitName(settings.ScaleUnitsTO)).c_str()), 1, 1));
        assembly->addProperty(units.get());
    }
    parseVrml2File(context, path);
    return assembly;
}

MshkAssembly* convertVrml2File(const std::string& path, const std::string& name,
                               ConverterSettings& settings) {
    std::printf("Parsing VRML file...\n");
    // The empty prefix leaves the DEF names of the converted file bare, and the settings are
    // passed by address so that the scene flag set while parsing reaches the caller.
    VrmlParseContext context({}, &settings);
    MshkAssembly* root = parseVrml2File(context, path, name, nullptr);
    if (!root) {
        std::printf("Error parsing VRML file\n");
        return nullptr;
    }
    std::printf("Finished parsing VRML file...\n");
    if (settings.RemoveExtraVrml2Nodes)
        removeExtraNodes(*root);
    return root;
}

} // namespace meshvert
