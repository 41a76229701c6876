#include "KorvantCore/graphics/ui/PolyCurvePage.h"

#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/graphics/ui/CPolyCurveSegments.h"
#include "KorvantCore/graphics/ui/PageSegmentsOwner.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/ui/ColorRef.h"
#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/objectdialogs/pages/CPolyCurveAttr.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

namespace {

const PolyCurve* classCurveOf(const NwPolyNode& node) {
    const auto* origin = dynamic_cast<const NwPolyNode*>(node.origin());
    return origin ? origin->curve() : nullptr;
}

// The number typed into the animation list; 0 for a text without one.
std::int32_t typedDivider(const ComboChCtrl& list) {
    bool number = false;
    const double value = QString::fromStdU16String(list.GetEditField()).trimmed().toDouble(&number);
    return number && std::isfinite(value) ? std::int32_t(std::clamp(value, 0.0, 1e9)) : 0;
}

} // namespace

void PolyCurvePage::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* node = dynamic_cast<NwPolyNode*>(&object);
    auto* sheet = dynamic_cast<CVtxd_PropertySheetDlg*>(dialog);
    CPolyCurveAttr* page = sheet ? sheet->GetPolyCurveAttrPage() : nullptr;
    if (!node || !page || !page->isCreated())
        return;
    if (code == actionFill)
        fill(*node, *page);
    else if (code == actionApply)
        apply(*node, *page);
    else if (code == actionApplySegments)
        applySegments(*node, *page);
}

void PolyCurvePage::fill(const NwPolyNode& node, CPolyCurveAttr& page) {
    const PolyCurve* curve = node.curve();
    // Without a curve the block is drawn as its icon: nothing here applies.
    page.setEnabled(curve != nullptr);
    if (!curve)
        return;
    const auto held = [curve](PolyCurve::Flag mark) { return curve->isLocal(mark); };
    page.curveWidth.WriteBoxNumber(int(curve->curveWidth()));
    page.curveWidth.SetChangeFlag(held(PolyCurve::localCurveWidth));
    page.showCurveWidth(!curve->hasSwitch(PolyCurve::transferLengthToObject));
    page.penWidth.WriteBoxNumber(int(curve->penWidth()));
    page.penWidth.SetChangeFlag(held(PolyCurve::localPenWidth));
    char height[32];
    std::snprintf(height, sizeof height, "%.15g",
                  curve->drawingBaseHeight() / PredestSettings::lengthUnitInEffect().factor);
    page.baseHeight.SetEditFieldUtf8(height);
    page.baseHeight.SetChangeFlag(held(PolyCurve::localBaseHeight));
    page.showLengthUnit(QString::fromUtf8(PredestSettings::lengthUnitInEffect().name));
    page.rotateMovables.WriteChBox(curve->hasSwitch(PolyCurve::rotateMovables),
                                   held(PolyCurve::localRotateMovables));
    page.transferLength.WriteChBox(curve->hasSwitch(PolyCurve::transferLengthToObject),
                                   held(PolyCurve::localTransferLength));
    page.transparent.WriteChBox(curve->hasSwitch(PolyCurve::transparent),
                                held(PolyCurve::localTransparent));
    page.color.WriteBox(ColorRef::toQColor(curve->color()));
    page.colorInherit.SetChangeFlag(held(PolyCurve::localColor));
    page.penColor.WriteBox(ColorRef::toQColor(curve->penColor()));
    page.penColorInherit.SetChangeFlag(held(PolyCurve::localPenColor));
    page.midLine.SetCurSel(curve->midLine() - 1);
    page.midLine.SetChangeFlag(held(PolyCurve::localMidLine));
    // A divider beyond the list's entries shows as an entry of its own.
    while (page.animation.GetCount() > CPolyCurveAttr::animationEntries)
        page.animation.DeleteString(page.animation.GetCount() - 1);
    const std::int32_t divider = curve->animationDivider();
    if (divider < 1 || divider > CPolyCurveAttr::animationEntries)
        page.animation.AddString(QString::number(divider).toStdU16String().c_str());
    page.animation.SetCurSel(divider >= 1 && divider <= CPolyCurveAttr::animationEntries
                                 ? divider - 1
                                 : CPolyCurveAttr::animationEntries);
    page.animation.SetChangeFlag(held(PolyCurve::localAnimationDivider));
    page.segmentsInherit.SetChangeFlag(held(PolyCurve::localSegments));
}

void PolyCurvePage::apply(NwPolyNode& node, CPolyCurveAttr& page) {
    PolyCurve* curve = node.curve();
    if (!curve)
        return;
    const PolyCurve* classCurve = classCurveOf(node);
    // Each value is the page's and held, or, inherited from a class, the class's.
    const auto own = [classCurve](bool changed) { return changed || !classCurve; };
    const bool ownWidth = own(page.curveWidth.GetChangeFlag());
    const bool ownPenWidth = own(page.penWidth.GetChangeFlag());
    const std::int32_t width = page.curveWidth.ReadBoxInt();
    const std::int32_t penWidth = page.penWidth.ReadBoxInt();
    const bool ownSegments =
        !page.segmentsInherit.GetCheck() || !classCurve || !classCurve->segments();
    // What gets narrower or takes other segments is erased where it was drawn.
    const std::int16_t newWidth =
        ownWidth ? std::int16_t(width > 0 ? std::min<std::int32_t>(width, INT16_MAX)
                                          : curve->curveWidth())
                 : classCurve->curveWidth();
    const std::int16_t newPen =
        ownPenWidth
            ? std::int16_t(penWidth >= 0 && penWidth <= PolyCurve::widestPen ? penWidth
                                                                             : curve->penWidth())
            : classCurve->penWidth();
    if (newWidth < curve->curveWidth() || newPen < curve->penWidth() || !ownSegments)
        node.invalidateCurveArea();

    const auto take = [&](PolyCurve::Flag mark, bool owned) { curve->setLocal(mark, owned); };
    take(PolyCurve::localColor, own(page.colorInherit.GetChangeFlag()));
    if (curve->isLocal(PolyCurve::localColor))
        curve->setColor(ColorRef::fromQColor(page.color.colour()));
    take(PolyCurve::localPenColor, own(page.penColorInherit.GetChangeFlag()));
    if (curve->isLocal(PolyCurve::localPenColor) &&
        ColorRef::fromQColor(page.penColor.colour()) != curve->penColor()) {
        curve->setPenColor(ColorRef::fromQColor(page.penColor.colour()));
        node.updateOutlineColor();
    }
    take(PolyCurve::localCurveWidth, ownWidth);
    curve->setCurveWidth(newWidth);
    take(PolyCurve::localPenWidth, ownPenWidth);
    curve->setPenWidth(newPen);
    take(PolyCurve::localMidLine, own(page.midLine.GetChangeFlag()));
    if (const long style = page.midLine.GetCurSel() + 1; curve->isLocal(PolyCurve::localMidLine) &&
                                                         style >= PolyCurve::noMidLine &&
                                                         style <= PolyCurve::lastMidLineStyle)
        curve->setMidLine(std::int32_t(style));
    take(PolyCurve::localAnimationDivider, own(page.animation.GetChangeFlag()));
    if (const std::int32_t divider = typedDivider(page.animation);
        curve->isLocal(PolyCurve::localAnimationDivider) && divider >= 1)
        curve->setAnimationDivider(divider);
    for (auto [box, mark, flag] :
         {std::tuple{&page.rotateMovables, PolyCurve::localRotateMovables,
                     PolyCurve::rotateMovables},
          std::tuple{&page.transferLength, PolyCurve::localTransferLength,
                     PolyCurve::transferLengthToObject},
          std::tuple{&page.transparent, PolyCurve::localTransparent, PolyCurve::transparent}}) {
        bool checked = false;
        bool changed = false;
        box->ReadChBox(checked, changed);
        take(mark, own(changed));
        if (curve->isLocal(mark))
            curve->setSwitch(flag, checked);
    }
    take(PolyCurve::localBaseHeight, own(page.baseHeight.GetChangeFlag()));
    // A field without a number keeps the height.
    const std::string heightText = page.baseHeight.GetEditFieldUtf8();
    char* end = nullptr;
    const double height =
        std::strtod(heightText.c_str(), &end) * PredestSettings::lengthUnitInEffect().factor;
    if (curve->isLocal(PolyCurve::localBaseHeight) && end != heightText.c_str() &&
        std::isfinite(height))
        curve->setBaseHeight(height);
    if (ownSegments) {
        if (!curve->isLocal(PolyCurve::localSegments) && curve->segments())
            curve->ownSegments();
        curve->setLocal(PolyCurve::localSegments, true);
    } else {
        curve->setLocal(PolyCurve::localSegments, false);
    }
    // The values not held come from the class's curve; the derived objects follow.
    curve->inheritFrom(classCurve);
    node.propagateToDerivatives();
    node.notify3DEngine();
    node.invalidateCurveArea();
}

QDialog* PolyCurvePage::openSegments(CPolyCurveAttr& page, NwObj& object, bool editable) {
    auto* node = dynamic_cast<NwPolyNode*>(&object);
    if (!node || !node->curve())
        return nullptr;
    return CPolyCurveSegments::openFor(&page, object,
                                       std::make_unique<PageSegmentsOwner>(*node, page), editable);
}

void PolyCurvePage::applySegments(NwPolyNode& node, const CPolyCurveAttr& page) {
    if (const auto* table = dynamic_cast<const CPolyCurveSegments*>(page.segmentsDialog.data()))
        node.setSegments(PolycurveData(table->getSegments()));
}
