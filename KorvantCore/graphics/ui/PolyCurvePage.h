// The curve's share of the dialog of a block along a curve: its "Curve" page filled from the
// block's curve (-3) and applied back to it (-2), each value with its inherit state; the
// segments the page's table hands back (2) become the curve's. A block's
// dialog puts the page in its tab order with BlockDialog::polyCurvePage() and hands every
// dialog action to onDialogEvent.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CPolyCurveAttr;
class CVantrixDialog;
class NwObj;
class NwPolyNode;
class QDialog;

class KORVANT_CORE_API PolyCurvePage {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionApplySegments = 2;

    // An action of the block's dialog; nothing for a dialog without the page or an object that
    // lies along no curve.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    static void fill(const NwPolyNode& node, CPolyCurveAttr& page);
    static void apply(NwPolyNode& node, CPolyCurveAttr& page);
    // The segments table of the object's curve, handing its segments back through the page;
    // null for an object along no curve.
    static QDialog* openSegments(CPolyCurveAttr& page, NwObj& object, bool editable);
    static void applySegments(NwPolyNode& node, const CPolyCurveAttr& page);
};
