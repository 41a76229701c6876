// The settings that steer the VRML translations, with their defaults: read once per run from
// the configuration's "vrmlConfig" block, then the same for every input file.
#pragma once

namespace meshvert {

// Hierarchy codes of the VRML-1 translation.
enum HierarchyCode : int {
    BySeparator = 1,
    ByIndexedFaceSet = 2,
    SinglePart = 3,
};

struct ScaleSetting {
    bool active = false;
    // Source unit into meters times meters into target unit, or the value given.
    double factor = 1.0;
};

struct ConverterSettings {
    int HierarchyType = ByIndexedFaceSet;
    bool FlatShading = false;
    bool RemoveExtraVrml2Nodes = true;
    bool IgnoreVrml2LineSets = false;
    bool CollapseFaceAndLineSets = true;
    bool translateLights = true;
    bool translateTextures = true;
    // Unit codes (1 MICROMETERS ... 11 MILS), 0 for none.
    int ScaleUnitsFROM = 0;
    int ScaleUnitsTO = 0;
    ScaleSetting scaleSetting;
    bool sourceUnitGiven = false;
    bool targetUnitGiven = false;
    // A ScaleValue overrides the units, and units after it are ignored.
    bool scaleValueGiven = false;
    // Set by the VRML 2.0 reader; the JT file is then exported with the scene option.
    int sceneFlag = 0;
};

} // namespace meshvert
