// The converter's translator: the VRML configuration with its own "vrmlConfig" block, and the
// texts that name it.
#pragma once

#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/frontend/SourceProperties.h"
#include "Meshvert/frontend/xlatorCADgui.h"

namespace meshvert {

class xlateGUI : public xlatorCADgui {
public:
    static constexpr const char* sourceText = "VRML 1.0/2.0 and Inventor";
    static constexpr const char* versionText = "4.3 build(63)";

    // Takes the installation environment from the registry; chordal tolerances are relative.
    xlateGUI();

    ConverterSettings& vrmlSettings() { return vrml_; }
    const ConverterSettings& vrmlSettings() const { return vrml_; }
    TranslatorIdentity identity() const { return {sourceText, versionText}; }

protected:
    void registerExtraBlocks() override;

private:
    ConverterSettings vrml_;
};

} // namespace meshvert
