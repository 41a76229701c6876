// Fuzz target of the configuration reader: any bytes read as the converter's configuration,
// its translator, LOD, Filter, Metadata and vrmlConfig blocks declared. Reading must end
// without a crash, with a result made of the reader's codes, and every setting that the
// checks guard must hold a value they accept. Clang's -fsanitize=fuzzer links this file with
// its own main; the replay program runs saved and mutated inputs through it.
#include "tests/Meshvert/frontend/VrmlTranslatorConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace meshvert;
    // The reader's messages are not what is checked here.
    static const bool muted = [] {
        std::cout.rdbuf(nullptr);
        std::cerr.rdbuf(nullptr);
        return true;
    }();
    (void)muted;
    test::VrmlTranslatorConfig config;
    config.declareConfigKeys();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const int result = config.blockFile().read(in);
    constexpr int anyCode = BlockFile::formatMismatch | BlockFile::versionMismatch |
                            BlockFile::unregisteredSystemBlock |
                            BlockFile::unregisteredObjectBlock | BlockFile::unregisteredToken |
                            BlockFile::badTokenType;
    if (result > 0 || (result | anyCode) != anyCode)
        fail("a result that is none of the reader's codes");
    const TranslatorSettings& s = config.settings();
    if (s.numLODs < 1 || s.numLODs > maxLevelsOfDetail)
        fail("numLODs outside 1 to 10");
    if (!(s.seamSewingTol > 0.0f && s.seamSewingTol < 1.0f))
        fail("seamSewingTol outside (0, 1)");
    for (int level = 0; level < maxLevelsOfDetail; ++level)
        if (s.chordal[level] < 0.0f || s.angular[level] < 0.0f || s.angular[level] > 180.0f ||
            s.simplify[level] < 0.0f || s.simplify[level] > 1.0f)
            fail("a level of detail outside its range");
    if (config.vrml.scaleSetting.active && !(config.vrml.scaleSetting.factor > 0.0))
        fail("an active scale that is not positive");
    FilterMetadataBlocks& blocks = config.filterAndMetadata();
    blocks.initCADLayers(8, nullptr, 0);
    if (blocks.activeLayers().size() != 8u)
        fail("active layers not one per layer");
    return 0;
}
