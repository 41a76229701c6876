// Extrusion configurations of older texts (before 3D data version 1.6.6.8): element kinds
// were numbered otherwise and profiles were drawn at the object's full width. The conversion
// renumbers the kinds by the elements' names and rescales the elements to unit width.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/ExtrusionConfiguration.h"

#include <optional>

class KORVANT_3D_API LegacyExtrusionConfiguration {
public:
    // The width the elements spanned, when it was not 0; the elements are then at unit width.
    static std::optional<double> convert(ExtrusionConfigurationList& elements);

    static void renumberKinds(ExtrusionConfigurationList& elements);
    // From min(0, lowest) to max(0, highest) lateral extent of any element.
    static double spannedWidth(const ExtrusionConfigurationList& elements);
    static void rescaleToUnitWidth(ExtrusionConfiguration& element, double width);
};
