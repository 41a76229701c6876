/*
 * Shows and edits the width, height and design of a generated barred area on top of
 * CPropPageGraphicParameters. OnInitDialog makes the length edits and fills the design list before
 * the base class initialises; showParameters and readParameters then convert between the controls
 * and the creation parameters. The design is stored as a letter and shown as a list index, so the
 * list entries must stay in letter order from A.
 */
#include "Korvant3D/pages/CPropPageExclusionAreaParameters.h"

#include "Korvant3D/pages/ParameterPageRows.h"
#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"

#include <QComboBox>

namespace {

using namespace ParameterPageRows;
using E = CPropPageExclusionAreaParameters;

constexpr std::array<DialogControlRow, 8> areaRows = {{
    label(0, u"Width:"),
    edit(E::widthId, 0),
    unit(E::widthUnitId, 0),
    label(1, u"Height:"),
    edit(E::heightId, 1),
    unit(E::heightUnitId, 1),
    label(2, u"Design:"),
    list(E::designId, 2),
}};
constexpr DialogTemplate areaLayout{E::templateId, 0, 200, 60, areaRows};

} // namespace

CPropPageExclusionAreaParameters::CPropPageExclusionAreaParameters(DlgObjProperties& host)
    : CPropPageGraphicParameters(templateId, u"Barred Area Settings", host, designId,
                                 heightUnitId) {
    DialogTemplates::add(areaLayout);
}

bool CPropPageExclusionAreaParameters::OnInitDialog() {
    makeLengthEdits({widthId, heightId});
    fillChoices(designId);
    return CPropPageGraphicParameters::OnInitDialog();
}

void CPropPageExclusionAreaParameters::showParameters(const GraphicCreationParameters& parameters) {
    const auto* area = dynamic_cast<const ExclusionAreaCreationParameters*>(&parameters);
    if (!area)
        return;
    showLength(widthId, widthUnitId, area->measurements()[0]);
    showLength(heightId, heightUnitId, area->measurements()[1]);
    // The letter's distance from A is the index: design C selects entry 2.
    if (auto* design = dynamic_cast<QComboBox*>(control(designId)))
        design->setCurrentIndex(area->design() - u'A');
}

JtRef<GraphicCreationParameters> CPropPageExclusionAreaParameters::readParameters() const {
    const std::array<double, 2> measurements = {length(widthId), length(heightId)};
    const auto* design = dynamic_cast<const QComboBox*>(control(designId));
    // The negated test refuses NaN as well as zero and negative lengths. A missing design list
    // also gives an empty reference.
    if (!(measurements[0] > 0 && measurements[1] > 0) || !design)
        return {};
    // No selection is index -1, which is read as 0 and so as design A; index 2 gives C.
    const int chosen = std::max(design->currentIndex(), 0);
    return JtRef<GraphicCreationParameters>(
        new ExclusionAreaCreationParameters(measurements, static_cast<char16_t>(u'A' + chosen)));
}

bool CPropPageExclusionAreaParameters::sameParameters(
    const GraphicCreationParameters& made, const GraphicCreationParameters& current) const {
    const auto* a = dynamic_cast<const ExclusionAreaCreationParameters*>(&made);
    const auto* b = dynamic_cast<const ExclusionAreaCreationParameters*>(&current);
    // Both casts must succeed, so parameters of another class are never the same.
    return a && b && a->isEqual(*b);
}
