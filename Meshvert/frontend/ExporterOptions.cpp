/*
 * Turns a translator's settings into the flat list of integer codes the exporter takes, each
 * switch sending one code whether it is on or off. The order of the list is fixed by the order of
 * the calls in exporterOptionCodes, and the switch tables are split in three only so that other
 * codes can stand between them. The file format codes come last.
 */
#include "Meshvert/frontend/ExporterOptions.h"

#include "Meshvert/frontend/TranslatorSettings.h"

#include <utility>

namespace meshvert {

namespace {

// A setting that is on or off, and the option code for each.
struct SwitchOption {
    bool TranslatorSettings::*member;
    int on;
    int off;
};

constexpr SwitchOption switchesBeforeCompression[] = {
    {&TranslatorSettings::seamSewing, 35, 34},
    {&TranslatorSettings::triStripOpt, 37, 36},
};

constexpr SwitchOption switchesAfterCompression[] = {
    {&TranslatorSettings::autoLowLODgeneration, 49, 48},
    {&TranslatorSettings::autoNameSanitize, 43, 42},
    {&TranslatorSettings::updateChangedPartsOnly, 31, 30},
};

// The on code is not always the higher of the two, as deleteUnusedParts shows, so each pair is
// spelled out.
constexpr SwitchOption switchesAfterFileSplit[] = {
    {&TranslatorSettings::partMonitor, 55, 54},
    {&TranslatorSettings::writeAsciiAssembly, 41, 40},
    {&TranslatorSettings::singlePartsNoAssem, 39, 38},
    {&TranslatorSettings::smartLODgeneration, 47, 46},
    {&TranslatorSettings::deleteUnusedParts, 52, 53},
};

// A table rather than arithmetic, because the codes skip 15, 18 and others: 80 gives 14 but 81
// gives 16.
constexpr std::pair<int, int> formatCodes[] = {
    {64, 12}, {70, 13}, {80, 14}, {81, 16}, {82, 17}, {90, 19},
    {91, 20}, {92, 21}, {93, 22}, {94, 23}, {95, 24}, {100, 25},
};

template <std::size_t n>
void addSwitches(const TranslatorSettings& settings, const SwitchOption (&switches)[n],
                 std::vector<int>& codes) {
    for (const SwitchOption& option : switches)
        codes.push_back(settings.*option.member ? option.on : option.off);
}

} // namespace

std::vector<int> fileFormatOptionCodes(int format) {
    std::vector<int> codes{15};
    // Format 81 gives {15, 16}; a number that the table does not list, such as 83, gives {15}
    // alone.
    for (const auto& [number, code] : formatCodes) {
        if (number == format)
            codes.push_back(code);
    }
    return codes;
}

std::vector<int> exporterOptionCodes(const TranslatorSettings& settings) {
    std::vector<int> codes{4, settings.chordalOption, settings.structureOption,
                           settings.brepPrecision == 1 ? 29 : 28};
    // includeGeom counts only with includeBrep; without it the code is 9 either way.
    codes.push_back(settings.includeBrep ? (settings.includeGeom ? 11 : 10) : 9);
    addSwitches(settings, switchesBeforeCompression, codes);
    addSwitches(settings, switchesAfterCompression, codes);
    // A value other than 1 or 2 falls to code 3.
    codes.push_back(settings.writeWhichFiles == 1 ? 1 : (settings.writeWhichFiles == 2 ? 2 : 3));
    addSwitches(settings, switchesAfterFileSplit, codes);
    const std::vector<int> format = fileFormatOptionCodes(settings.JtFileFormat);
    codes.insert(codes.end(), format.begin(), format.end());
    return codes;
}

} // namespace meshvert
