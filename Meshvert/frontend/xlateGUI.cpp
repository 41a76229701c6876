/*
 * Prepares the translator ahead of its file: the registry environment first, then the relative
 * chordal default, with the extra block's values going to vrml_.
 */
#include "Meshvert/frontend/xlateGUI.h"

#include "Meshvert/frontend/VrmlConfigBlock.h"

namespace meshvert {

namespace {
constexpr int relativeChordal = 32;
} // namespace

xlateGUI::xlateGUI() : xlatorCADgui(sourceText, "WRL", versionText) {
    loadRegistryEnvironment(nullptr);
    settings().chordalOption = relativeChordal;
}

void xlateGUI::registerExtraBlocks() {
    declareVrmlConfigBlock(blockFile(), vrml_);
}

} // namespace meshvert
