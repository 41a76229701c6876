/*
 * Shows and edits the three lengths of a generated box on top of CPropPageGraphicParameters. The
 * constructor registers the dialog layout, OnInitDialog turns the length placeholders into edits,
 * showParameters fills them from the creation parameters, and readParameters builds new parameters
 * from them. The order width, depth, height in the measurements array is shared by showing and
 * reading and must stay the same in both.
 */
#include "Korvant3D/pages/CPropPageBoxParameters.h"

#include "Korvant3D/pages/ParameterPageRows.h"
#include "Korvant3D/scene/BoxCreationParameters.h"

namespace {

using namespace ParameterPageRows;
using B = CPropPageBoxParameters;

// Rows 1 to 3 hold a label, an edit and a unit each; with the two obstacle entries that makes the
// 11 elements of the array.
constexpr std::array<DialogControlRow, 11> boxRows = {{
    obstacleLabel,
    obstacleList,
    label(1, u"Width:"),
    edit(B::widthId, 1),
    unit(B::widthUnitId, 1),
    label(2, u"Depth:"),
    edit(B::depthId, 2),
    unit(B::depthUnitId, 2),
    label(3, u"Height:"),
    edit(B::heightId, 3),
    unit(B::heightUnitId, 3),
}};
constexpr DialogTemplate boxLayout{B::templateId, 0, 200, 80, boxRows};

} // namespace

CPropPageBoxParameters::CPropPageBoxParameters(DlgObjProperties& host)
    : CPropPageGraphicParameters(templateId, u"Box Settings", host, obstacleListId, heightUnitId) {
    DialogTemplates::add(boxLayout);
}

bool CPropPageBoxParameters::OnInitDialog() {
    makeLengthEdits({widthId, depthId, heightId});
    return CPropPageGraphicParameters::OnInitDialog();
}

void CPropPageBoxParameters::showParameters(const GraphicCreationParameters& parameters) {
    const auto* box = dynamic_cast<const BoxCreationParameters*>(&parameters);
    if (!box)
        return;
    showLength(widthId, widthUnitId, box->measurements()[0]);
    showLength(depthId, depthUnitId, box->measurements()[1]);
    showLength(heightId, heightUnitId, box->measurements()[2]);
}

JtRef<GraphicCreationParameters> CPropPageBoxParameters::readParameters() const {
    const std::array<double, 3> measurements = {length(widthId), length(depthId), length(heightId)};
    // Written as a negated comparison so that NaN is refused as well. Widths of 2, 0 and 1 give an
    // empty reference, not a flat box.
    for (double measurement : measurements)
        if (!(measurement > 0))
            return {};
    return JtRef<GraphicCreationParameters>(new BoxCreationParameters(measurements));
}

bool CPropPageBoxParameters::sameParameters(const GraphicCreationParameters& made,
                                            const GraphicCreationParameters& current) const {
    const auto* a = dynamic_cast<const BoxCreationParameters*>(&made);
    const auto* b = dynamic_cast<const BoxCreationParameters*>(&current);
    // Parameters of another class count as different, since the failed cast leaves a null pointer.
    return a && b && a->isEqual(*b);
}
