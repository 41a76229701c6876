// The unit dialog's events: the dimensions page filled and applied, and the commands that show
// tables: where the unit lies ("&Position") and the objects it waits for ("&Targets"), each in a
// new table of no frame, opened in a table editor and gone when the editor closes.
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/MatTokenDimensionsPage.h"

namespace {

constexpr int applyEvent = -2;
constexpr int fillEvent = -3;
constexpr int positionCommand = 116;
constexpr int dimensionsFrom3DCommand = 3921;
constexpr int targetsCommand = 140;

Table* tableOfNoFrame() {
    return new Table(nullptr, List::copyMode);
}

} // namespace

MatTokenDimensionsPage::~MatTokenDimensionsPage() = default;

void MatToken::onDialogEvent(int code, MatTokenDimensionsPage* dimensions) {
    if (onDialogCommand(code) || !dimensions)
        return;
    if (code == dimensionsFrom3DCommand) {
        showDimensionsFrom3D(*dimensions);
        return;
    }
    if (code == applyEvent) {
        applyDimensionsPage(*dimensions);
        propagateToDerivatives();
    }
    // The page shows what the unit took.
    if (code == applyEvent || code == fillEvent)
        fillDimensionsPage(*dimensions);
}

bool MatToken::onDialogCommand(int code) {
    if (code == positionCommand)
        showPositionTable();
    else if (code == targetsCommand)
        showTargetsTable();
    else
        return false;
    return true;
}

List* MatToken::showPositionTable() {
    Table* table = tableOfNoFrame();
    table->setRoundsPositions(true);
    positionList(*table);
    return ListEditor::openAlone(*table);
}

List* MatToken::showTargetsTable() {
    Table* table = tableOfNoFrame();
    table->setName(getPath().value_or(std::string{}).c_str());
    table->setColumnDataType(1, ldtObject);
    TransientObject cell;
    for (std::uint32_t i = 0; i < blockedBy_.count(); ++i) {
        TolvaneObject* target = blockedBy_.at(i);
        if (target && target->isKindOf(NwObj::Class()))
            cell.setObject(static_cast<NwObj*>(target));
        else
            cell.setVoid();
        table->setCellConverted(1, static_cast<std::int32_t>(i) + 1, cell);
    }
    return ListEditor::openAlone(*table);
}
