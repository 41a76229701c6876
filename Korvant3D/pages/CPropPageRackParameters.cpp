/*
 * Lays out the rack page and carries a RackCreationParameters object into its controls and back.
 * OnInitDialog prepares the controls and then hands over to the base class. From then on
 * showParameters fills them, readParameters builds a new object from them, and sameParameters
 * compares two such objects by content. Showing and reading mirror each other, so a change to the
 * order of the bay's sizes or to the board count has to be made in both.
 */
#include "Korvant3D/pages/CPropPageRackParameters.h"

#include "Korvant3D/pages/ParameterPageRows.h"
#include "Korvant3D/scene/RackCreationParameters.h"
#include "KorvantUI/framework/CBaseEdit.h"

#include <QComboBox>

namespace {

using namespace ParameterPageRows;
using R = CPropPageRackParameters;

// The 21 has to be kept in step with the rows: two for the obstacle, three for each of the three
// lengths and two for each of the other five settings. The two counts have no unit row.
constexpr std::array<DialogControlRow, 21> rackRows = {{
    obstacleLabel,
    obstacleList,
    label(1, u"Bay width:"),
    edit(R::bayWidthId, 1),
    unit(R::bayWidthUnitId, 1),
    label(2, u"Bay height:"),
    edit(R::bayHeightId, 2),
    unit(R::bayHeightUnitId, 2),
    label(3, u"Board depth:"),
    edit(R::boardDepthId, 3),
    unit(R::boardDepthUnitId, 3),
    label(4, u"Bays per board:"),
    edit(R::baysPerBoardId, 4),
    label(5, u"Board count:"),
    edit(R::boardCountId, 5),
    label(6, u"Board material:"),
    materialButton(R::boardMaterialId, 6),
    label(7, u"Post material:"),
    materialButton(R::postMaterialId, 7),
    label(8, u"Optimize for:"),
    list(R::optimizeForId, 8),
}};
constexpr DialogTemplate rackLayout{R::templateId, 0, 200, 180, rackRows};

// The whole number in the edit; 0 without one.
std::uint32_t countOf(const CBaseEdit* edit) {
    unsigned int count = 0;
    // A missing control and a failed read both give 0, which readParameters refuses as a count.
    return edit && edit->GetWindowValue(count) ? count : 0;
}

} // namespace

CPropPageRackParameters::CPropPageRackParameters(DlgObjProperties& host)
    : CPropPageGraphicParameters(templateId, u"Rack Settings", host, obstacleListId,
                                 optimizeForId) {
    DialogTemplates::add(rackLayout);
}

// The controls get their roles before the base class initialises, so whatever it does with them
// finds them ready.
bool CPropPageRackParameters::OnInitDialog() {
    makeLengthEdits({bayWidthId, bayHeightId, boardDepthId});
    makeCountEdits({baysPerBoardId, boardCountId});
    makeMaterialButtons({boardMaterialId, postMaterialId});
    fillChoices(optimizeForId);
    return CPropPageGraphicParameters::OnInitDialog();
}

void CPropPageRackParameters::showParameters(const GraphicCreationParameters& parameters) {
    const auto* rack = dynamic_cast<const RackCreationParameters*>(&parameters);
    if (!rack)
        return;
    // The array runs width, depth, height, while the page lists width, height, depth.
    // readParameters fills it in the same order.
    const std::array<double, 3>& bay = rack->bayMeasurements();
    showLength(bayWidthId, bayWidthUnitId, bay[0]);
    showLength(boardDepthId, boardDepthUnitId, bay[1]);
    showLength(bayHeightId, bayHeightUnitId, bay[2]);
    if (CBaseEdit* bays = lengthEdit(baysPerBoardId))
        bays->SetWindowValue(static_cast<unsigned long long>(rack->baysPerBoard()));
    // The parameters count the boards above the first.
    if (CBaseEdit* boards = lengthEdit(boardCountId))
        boards->SetWindowValue(static_cast<unsigned long long>(rack->boardCount()) + 1);
    showSlot(materialButton(boardMaterialId), rack->boardMaterial());
    showSlot(materialButton(postMaterialId), rack->postMaterial());
    // Entry 1 of the list means minimal structure and entry 0 the alternative. When read back, an
    // empty selection (-1) counts as entry 0.
    if (auto* optimize = dynamic_cast<QComboBox*>(control(optimizeForId)))
        optimize->setCurrentIndex(rack->minStructure() ? 1 : 0);
}

JtRef<GraphicCreationParameters> CPropPageRackParameters::readParameters() const {
    const std::array<double, 3> bay = {length(bayWidthId), length(boardDepthId),
                                       length(bayHeightId)};
    const std::uint32_t bays = countOf(lengthEdit(baysPerBoardId));
    const std::uint32_t boards = countOf(lengthEdit(boardCountId));
    // The sizes are tested as "not greater than 0", so a NaN is refused along with zero and
    // negative values.
    if (!(bay[0] > 0 && bay[1] > 0 && bay[2] > 0) || bays == 0 || boards == 0)
        return {};
    const auto* optimize = dynamic_cast<const QComboBox*>(control(optimizeForId));
    const bool minimal = optimize && optimize->currentIndex() > 0;
    // Undoes the one added for display: 4 boards on the page are stored as 3, and 1 as 0. The
    // check for 0 above keeps the unsigned subtraction from wrapping.
    return JtRef<GraphicCreationParameters>(
        new RackCreationParameters(bay, bays, boards - 1, slotOf(materialButton(boardMaterialId)),
                                   slotOf(materialButton(postMaterialId)), minimal));
}

bool CPropPageRackParameters::sameParameters(const GraphicCreationParameters& made,
                                             const GraphicCreationParameters& current) const {
    const auto* a = dynamic_cast<const RackCreationParameters*>(&made);
    const auto* b = dynamic_cast<const RackCreationParameters*>(&current);
    return a && b && a->isEqual(*b);
}
