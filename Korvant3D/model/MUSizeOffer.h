// The size of an MU's graphic offered to its core unit: after a graphic was loaded into the MU
// or the MU's graphic changed, the user is asked whether the unit takes the graphic's length,
// width, height and booking point, unless they already agree. The core is reached through its
// facade, which asks and sets.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/units/TokenMeasurements.h"

#include <cstdint>
#include <optional>
#include <string>

class GraphObject;
class NwObj;

class KORVANT_3D_API MUSizeOffer {
public:
    static constexpr std::uint32_t loadedGraphicQuestion = 5873;
    static constexpr std::uint32_t newGraphicQuestion = 5881;

    // Same size and same box centre relative to the booking point, within 1e-6.
    static bool agree(const TokenMeasurements& a, const TokenMeasurements& b);
    // "L unit x W unit x H unit" in the length unit in effect.
    static std::string sizeText(const TokenMeasurements& measures);

    // After a graphic was loaded: asks with yes, no and cancel whether the unit takes the
    // graphic's size; `answerYes` tells whether it was yes (the caller applies it). False only
    // when the user cancelled. Nothing is asked, and the answer is no, when the graphic cannot
    // be measured, the core object is no unit or both already agree.
    static bool offerGraphicSizeAsMUSize(GraphObject& object, NwObj* coreMU, bool& answerYes);
    // After the MU's graphic changed: asks with yes and no and on yes gives the unit the
    // graphic's size, showing the core's text when it refuses.
    static void offerNewGraphicSizeAsMUSize(GraphObject& object);
    // Gives the object's core unit the graphic's size without asking: the core's text when it
    // refuses (empty when it gave none), nothing when it took the size.
    static std::optional<std::string> adoptGraphicSizeAsMUSize(GraphObject& object);
    // The core's text of a refusal in a box with OK; nothing without a text.
    static void showRefusal(const std::optional<std::string>& error);
};
