/*
 * Builds a rack from bay measurements, two counts, two materials and a choice of what to optimize
 * for. Lengths are shown with a unit and counts without, so each kind has its own calls for
 * making, showing and reading its edits. create() stores the entries, checks them, converts them
 * to the form the parameters object expects and generates the graphic from it.
 */
#include "Korvant3D/dialogs/DlgPrimRack.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/RackCreationParameters.h"

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimRack = DlgPrimRack;

// The rows for bays per board and board count have no unit control, because they hold plain
// numbers. The size 23 counts controls, not dialog rows, and must be raised with each control
// added.
constexpr std::array<DialogControlRow, 23> primRackRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Bay width:"),
    PR::edit(PrimRack::bayWidthId, 1),
    PR::unit(PrimRack::bayWidthUnitId, 1),
    PR::label(2, u"Bay height:"),
    PR::edit(PrimRack::bayHeightId, 2),
    PR::unit(PrimRack::bayHeightUnitId, 2),
    PR::label(3, u"Board depth:"),
    PR::edit(PrimRack::boardDepthId, 3),
    PR::unit(PrimRack::boardDepthUnitId, 3),
    PR::label(4, u"Bays per board:"),
    PR::edit(PrimRack::baysPerBoardId, 4),
    PR::label(5, u"Board count:"),
    PR::edit(PrimRack::boardCountId, 5),
    PR::label(6, u"Board material:"),
    PR::materialButton(PrimRack::boardMaterialId, 6),
    PR::label(7, u"Post material:"),
    PR::materialButton(PrimRack::postMaterialId, 7),
    PR::label(8, u"Optimize for:"),
    PR::list(PrimRack::optimizeId, 8),
    PR::createButton(9),
    PR::cancelButton(9),
}};
constexpr DialogTemplate primRackLayout{PrimRack::templateId, 0, PR::width, PR::height(9),
                                        primRackRows};

} // namespace

DlgPrimRack::Settings& DlgPrimRack::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimRack::DlgPrimRack() : PrimitiveDialog(templateId, u"Create Rack") {
    DialogTemplates::add(primRackLayout);
}

void DlgPrimRack::makeControls() {
    Settings& values = remembered();
    // Filling the list comes before showValues() sets its index.
    fillChoices(optimizeId);
    makeLengthEdits({bayWidthId, bayHeightId, boardDepthId});
    makeCountEdits({baysPerBoardId, boardCountId});
    // The materials are bound to the settings here and used from there in create(), with no
    // reading step in between.
    makeMaterialButton(boardMaterialId, values.boardMaterial);
    makeMaterialButton(postMaterialId, values.postMaterial);
}

void DlgPrimRack::showValues() {
    const Settings& values = remembered();
    showLength(bayWidthId, bayWidthUnitId, values.bayWidth);
    showLength(bayHeightId, bayHeightUnitId, values.bayHeight);
    showLength(boardDepthId, boardDepthUnitId, values.boardDepth);
    showCount(baysPerBoardId, values.baysPerBoard);
    showCount(boardCountId, values.boardCount);
    // Kept as the list index; only create() reduces it to a yes or no, by comparing it with
    // performanceIndex.
    setListIndex(optimizeId, values.optimizeFor);
}

void DlgPrimRack::create() {
    storeGroupEntry();
    Settings& values = remembered();
    // These writes happen before the check, so a refused entry still replaces the remembered one.
    values.baysPerBoard = readCount(baysPerBoardId);
    values.boardCount = readCount(boardCountId);
    values.optimizeFor = listIndex(optimizeId);
    values.bayWidth = readLength(bayWidthId);
    values.bayHeight = readLength(bayHeightId);
    values.boardDepth = readLength(boardDepthId);
    // Requiring at least one board also keeps the count passed below from going negative: 1 board
    // becomes 0 above the lowest, and 4 become 3. The measurements are handed over as width,
    // depth, height, although the dialog asks for the height before the depth.
    if (!(values.bayWidth > 0 && values.boardDepth > 0 && values.bayHeight > 0 &&
          values.baysPerBoard > 0 && values.boardCount > 0)) {
        refuse(positiveMeasurementsText);
        return;
    }
    // The parameters count the boards above the lowest one.
    const JtRef<RackCreationParameters> parameters(
        new RackCreationParameters({values.bayWidth, values.boardDepth, values.bayHeight},
                                   values.baysPerBoard, values.boardCount - 1, values.boardMaterial,
                                   values.postMaterial, values.optimizeFor == performanceIndex));
    // The graphic comes from the parameters alone, so a new setting has to reach them to have an
    // effect. The same object is then attached to the node, if there is one.
    const JtRef<JtNode> node = generateGraphicFromParameters(*parameters);
    if (node)
        setGraphicCreationParameters(*node, parameters.get());
    finish(node, "Rack");
}
