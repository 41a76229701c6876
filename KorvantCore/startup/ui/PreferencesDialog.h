// The core's side of the preferences and model-settings dialog: it opens the dialog of a kind,
// fills its pages from a settings record and the settings that act at once, and on OK reads
// them back, applies them and, for the preferences, stores them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

class CPredestDialog;
class PredestSettings;

class KORVANT_CORE_API PreferencesDialog {
public:
    // "Some of the settings you changed will only be applied to new models. ..."
    static constexpr std::uint32_t newModelsOnlyMessage = 8562;
    // "You changed settings which affect displaying times, dates or physical values. ..."
    static constexpr std::uint32_t unitsChangedMessage = 9195;

    // Opens the preferences (or the model's settings) at the page; a dialog of that kind
    // already open comes to the front. Nothing shows while message boxes are off.
    static void openPreferencesDialog(bool modelSettings, int page);
    static void fillPreferencesDialog(CPredestDialog& dialog, const PredestSettings& record);
    // Reads every page into the record and the settings that act at once.
    static void readPreferencesDialog(CPredestDialog& dialog, PredestSettings& record);
    // OK: the model's settings take effect; the preferences are stored, and take effect for
    // the model too when none is open.
    static void applyPreferencesDialog(CPredestDialog& dialog);

    // The sizes the method editor's font list offers, from small to large; a current size
    // missing from it is added where it belongs.
    static std::vector<int>& editorFontSizes();
};
