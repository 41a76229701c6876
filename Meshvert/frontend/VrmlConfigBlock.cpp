/*
 * Registers the "vrmlConfig" block with a BlockFile and writes its keys into ConverterSettings.
 * declareVrmlConfigBlock names the keys and installs onVrmlConfigKey, which receives the settings
 * as its context and sorts each key into a boolean, the scale value or a word. The unit keys and
 * ScaleValue share one scale setting, and once ScaleValue has been seen the unit keys have no
 * effect.
 */
#include "Meshvert/frontend/VrmlConfigBlock.h"

#include "Meshvert/frontend/BlockFile.h"
#include "Meshvert/frontend/ConverterSettings.h"

#include <iostream>
#include <string_view>

namespace meshvert {

namespace {

constexpr const char* vrmlBlockName = "vrmlConfig";

// The code is what the settings store for the unit, while the two factors are multiplied into the
// scale.
struct Unit {
    std::string_view word;
    int code;
    // Converts the unit into meters, and meters into the unit.
    double asSource;
    double asTarget;
};

// A source and a target factor chain through meters: INCHES to MILLIMETERS is 0.0254 * 1000 =
// 25.4.
constexpr Unit units[] = {
    {"MICROMETERS", 1, 1e-06, 1000000.0},
    {"MILLIMETERS", 2, 0.001, 1000.0},
    {"CENTIMETERS", 3, 0.01, 100.0},
    {"DECIMETERS", 4, 0.1, 10.0},
    {"METERS", 5, 1.0, 1.0},
    {"KILOMETERS", 6, 1000.0, 0.001},
    {"INCHES", 7, 0.0254, 39.37008},
    {"FEET", 8, 0.3048, 3.28084},
    {"YARDS", 9, 0.9144, 1.093613333},
    {"MILES", 10, 1609.0, 0.000621504},
    {"MILS", 11, 2.54e-05, 39370.08},
};

struct HierarchyWord {
    std::string_view word;
    int code;
};

constexpr HierarchyWord hierarchyWords[] = {
    {"BySeparator", BySeparator},
    {"ByIndexedFaceSet", ByIndexedFaceSet},
    {"SinglePart", SinglePart},
};

// The order must match the targets array in boolSetting, since a key's position here picks the
// setting it changes.
constexpr const char* vrmlBoolKeys[] = {"FlatShading",         "RemoveExtraVrml2Nodes",
                                        "IgnoreVrml2LineSets", "CollapseFaceAndLineSets",
                                        "translateLights",     "translateTextures"};

// The match is exact, case included, so "Meters" finds nothing.
const Unit* findUnit(std::string_view word) {
    for (const Unit& unit : units)
        if (unit.word == word)
            return &unit;
    return nullptr;
}

bool* boolSetting(ConverterSettings& settings, std::string_view key) {
    bool* const targets[] = {&settings.FlatShading,         &settings.RemoveExtraVrml2Nodes,
                             &settings.IgnoreVrml2LineSets, &settings.CollapseFaceAndLineSets,
                             &settings.translateLights,     &settings.translateTextures};
    for (std::size_t i = 0; i < std::size(vrmlBoolKeys); ++i)
        if (key == vrmlBoolKeys[i])
            return targets[i];
    return nullptr;
}

// A source unit (ScaleUnitsFROM) or a target unit (ScaleUnitsTO); scaling turns on once both
// are given.
void takeUnit(ConverterSettings& settings, const char* key, const char* word, bool source) {
    // An explicit scale value outranks the units, so they are not even checked for spelling.
    if (settings.scaleValueGiven)
        return;
    bool& given = source ? settings.sourceUnitGiven : settings.targetUnitGiven;
    int& code = source ? settings.ScaleUnitsFROM : settings.ScaleUnitsTO;
    // Either key may come first. The second one finds the other already given and turns scaling
    // on.
    const bool otherGiven = source ? settings.targetUnitGiven : settings.sourceUnitGiven;
    given = true;
    if (const Unit* unit = findUnit(word)) {
        code = unit->code;
        // With a factor of 1 to start from, FEET as source makes it 0.3048, and CENTIMETERS as
        // target then makes it 30.48.
        settings.scaleSetting.factor *= source ? unit->asSource : unit->asTarget;
        if (otherGiven)
            settings.scaleSetting.active = true;
        return;
    }
    // An unknown word takes back the mark set above, so the other unit alone does not turn scaling
    // on.
    code = 0;
    given = false;
    std::cout << "  Config file error:\n  Invalid value for " << key << ": " << word << "\n";
}

void takeScaleValue(ConverterSettings& settings, float value) {
    // The mark is set before the value is checked, so a rejected value also stops later unit keys.
    // The reset discards the factor built by earlier ones.
    settings.scaleValueGiven = true;
    settings.scaleSetting = {};
    settings.ScaleUnitsTO = 0;
    // Zero, negative numbers and NaN fail this test and leave the setting at its defaults.
    if (value > 0.0f) {
        settings.scaleSetting = {true, value};
        return;
    }
    std::cout << "  Config file error: \n"
              << "  Invalid value for ScaleValue: " << value << "\n"
              << "  Valid range: (  > 0.0  )\n";
}

} // namespace

void declareVrmlConfigBlock(BlockFile& file, ConverterSettings& settings) {
    file.registerSystemBlock(vrmlBlockName);
    file.registerBoolToken(vrmlBlockName, "FlatShading");
    file.registerBoolToken(vrmlBlockName, "RemoveExtraVrml2Nodes");
    file.registerBoolToken(vrmlBlockName, "IgnoreVrml2LineSets");
    file.registerTextToken(vrmlBlockName, "ScaleUnitsFROM");
    file.registerTextToken(vrmlBlockName, "ScaleUnitsTO");
    file.registerFloatToken(vrmlBlockName, "ScaleValue");
    file.registerBoolToken(vrmlBlockName, "CollapseFaceAndLineSets");
    file.registerBoolToken(vrmlBlockName, "translateLights");
    file.registerBoolToken(vrmlBlockName, "translateTextures");
    file.registerTextToken(vrmlBlockName, "HierarchyType");
    // The callback keeps working on this settings object, so it must stay alive while the file is
    // being read.
    file.setCallbacks(vrmlBlockName, nullptr, nullptr, onVrmlConfigKey, &settings);
}

// Returns 0 when a key that is neither boolean nor ScaleValue brings no word, and 1 otherwise.
int onVrmlConfigKey(void* context, void*, const Text* key, FieldValue* value) {
    ConverterSettings& settings = *static_cast<ConverterSettings*>(context);
    const std::string_view name = key->c_str();
    if (bool* flag = boolSetting(settings, name)) {
        *flag = value->boolean();
        return 1;
    }
    if (name == "ScaleValue") {
        takeScaleValue(settings, value->floatValue);
        return 1;
    }
    // The word keys; a bare key brings no word and changes nothing.
    if (!value->text)
        return 0;
    const char* word = value->text->c_str();
    if (name == "HierarchyType") {
        // An unknown hierarchy word leaves the setting as it was, without the message that an
        // unknown unit prints.
        for (const HierarchyWord& hierarchy : hierarchyWords)
            if (hierarchy.word == word)
                settings.HierarchyType = hierarchy.code;
    } else if (name == "ScaleUnitsFROM") {
        takeUnit(settings, "ScaleUnitsFROM", word, true);
    } else if (name == "ScaleUnitsTO") {
        takeUnit(settings, "ScaleUnitsTO", word, false);
    }
    return 1;
}

} // namespace meshvert
