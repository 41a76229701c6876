// A translator configuration with the converter's own block, as the converter declares it.
#pragma once

#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/frontend/VrmlConfigBlock.h"
#include "Meshvert/frontend/xlatorCADconfig.h"

namespace meshvert::test {

class VrmlTranslatorConfig : public xlatorCADconfig {
public:
    VrmlTranslatorConfig() : xlatorCADconfig("VRML 1.0/2.0 and Inventor", "WRL", "4.3 build(63)") {}

    ConverterSettings vrml;

protected:
    void registerExtraBlocks() override { declareVrmlConfigBlock(blockFile(), vrml); }
};

} // namespace meshvert::test
