// The curve's share of the dialog of a block along a curve: its "Curve" page filled from the
// block's curve (-3) and applied back to it (-2), each value with its inherit state. A block's
// dialog puts the page in its tab order with BlockDialog::polyCurvePage() and hands every
// dialog action to onDialogEvent.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CPolyCurveAttr;
class CVantrixDialog;
class NwObj;
class NwPolyNode;

class KORVANT_CORE_API PolyCurvePage {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the block's dialog; nothing for a dialog without the page or an object that
    // lies along no curve.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    static void fill(const NwPolyNode& node, CPolyCurveAttr& page);
    static void apply(NwPolyNode& node, CPolyCurveAttr& page);
};
