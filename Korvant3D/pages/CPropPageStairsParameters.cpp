/*
 * Lays out the stairs page and converts between its controls and a StairsCreationParameters
 * object. OnInitDialog prepares two length edits and two material buttons before the base class
 * initialises. showParameters fills them, readParameters builds a new object from them, and
 * sameParameters compares two objects by content.
 */
#include "Korvant3D/pages/CPropPageStairsParameters.h"

#include "Korvant3D/pages/ParameterPageRows.h"
#include "Korvant3D/scene/StairsCreationParameters.h"

namespace {

using namespace ParameterPageRows;
using S = CPropPageStairsParameters;

// The 12 has to follow the rows: two for the obstacle, three for each length and two for each
// material.
constexpr std::array<DialogControlRow, 12> stairsRows = {{
    obstacleLabel,
    obstacleList,
    label(1, u"Tread width:"),
    edit(S::treadWidthId, 1),
    unit(S::treadWidthUnitId, 1),
    label(2, u"Rise:"),
    edit(S::riseId, 2),
    unit(S::riseUnitId, 2),
    label(3, u"Carrier material:"),
    materialButton(S::carrierMaterialId, 3),
    label(4, u"Tread material:"),
    materialButton(S::treadMaterialId, 4),
}};
constexpr DialogTemplate stairsLayout{S::templateId, 0, 200, 100, stairsRows};

} // namespace

CPropPageStairsParameters::CPropPageStairsParameters(DlgObjProperties& host)
    : CPropPageGraphicParameters(templateId, u"Stairs Settings", host, obstacleListId,
                                 treadMaterialId) {
    DialogTemplates::add(stairsLayout);
}

bool CPropPageStairsParameters::OnInitDialog() {
    makeLengthEdits({treadWidthId, riseId});
    makeMaterialButtons({carrierMaterialId, treadMaterialId});
    return CPropPageGraphicParameters::OnInitDialog();
}

void CPropPageStairsParameters::showParameters(const GraphicCreationParameters& parameters) {
    const auto* stairs = dynamic_cast<const StairsCreationParameters*>(&parameters);
    // Parameters of another kind leave the controls as they are.
    if (!stairs)
        return;
    // Measurement 0 is the tread width and 1 the rise; readParameters has to fill the array in the
    // same order.
    showLength(treadWidthId, treadWidthUnitId, stairs->measurements()[0]);
    showLength(riseId, riseUnitId, stairs->measurements()[1]);
    // What the page calls the carrier is the stringer in the parameters.
    showSlot(materialButton(carrierMaterialId), stairs->stringerMaterial());
    showSlot(materialButton(treadMaterialId), stairs->treadMaterial());
}

JtRef<GraphicCreationParameters> CPropPageStairsParameters::readParameters() const {
    const std::array<double, 2> measurements = {length(treadWidthId), length(riseId)};
    // The negated comparison refuses NaN as well as zero and negative sizes. The empty reference
    // means that the page holds no usable parameters.
    if (!(measurements[0] > 0 && measurements[1] > 0))
        return {};
    return JtRef<GraphicCreationParameters>(
        new StairsCreationParameters(measurements, slotOf(materialButton(carrierMaterialId)),
                                     slotOf(materialButton(treadMaterialId))));
}

bool CPropPageStairsParameters::sameParameters(const GraphicCreationParameters& made,
                                               const GraphicCreationParameters& current) const {
    const auto* a = dynamic_cast<const StairsCreationParameters*>(&made);
    const auto* b = dynamic_cast<const StairsCreationParameters*>(&current);
    // Both casts have to succeed, so two objects of some other kind are reported as different even
    // if they are equal.
    return a && b && a->isEqual(*b);
}
