/*
 * Shows and starts the entries users define for a list's context menu. Each shown entry carries
 * its position in the menu, and `run` takes that position, not the place among the shown ones.
 * `run` resolves the entry's path to a method and queues the call. For a method with parameters it
 * first reads the marking and the current cell from the list's open editor.
 */
#include "KorvantCore/tableedit/ListContextMenu.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/FormulaTexts.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>

namespace {

TransientObject* integerValue(std::int32_t number) {
    TransientObject* value = TransientObject::allocate();
    value->setInteger(number);
    return value;
}

// The range of the marked block and the current cell, as a method with parameters takes them.
Interpreter::Arguments selectionArguments(const ListEditor& editor) {
    const CellBlock block = editor.commandBlock();
    // Without a marking the kind counts as 0, so both ends are given and the range is just the
    // current cell.
    const std::uint8_t kind = editor.selection().empty() ? 0 : editor.selectionKind();
    const bool openColumns = kind & (ListEditor::allMarked | ListEditor::rowsMarked);
    const bool openRows = kind & (ListEditor::allMarked | ListEditor::columnsMarked);
    // Rows 2 and 3 marked give a null end column and the end row 2 + 2 - 1 = 3.
    TransientObject* bounds[4] = {
        integerValue(block.column),
        integerValue(block.row),
        openColumns ? nullptr : integerValue(block.column + block.columns - 1),
        openRows ? nullptr : integerValue(block.row + block.rows - 1),
    };
    TransientObject* range = TransientObject::allocate();
    range->setListRange(bounds);
    return {range, integerValue(editor.currentColumn()), integerValue(editor.currentRow())};
}

} // namespace

std::vector<ListContextMenu::Shown> ListContextMenu::shownEntries(const List& list, NwObj* node) {
    std::vector<Shown> shown;
    const BaseMenu* menu = list.contextMenu();
    if (!menu || !menu->isActive())
        return shown;
    // The limit counts menu entries before empty texts are dropped: of 20 entries the first 15 are
    // looked at, and fewer may be shown.
    const std::size_t count = std::min(menu->entries().size(), maxShown);
    for (std::size_t index = 0; index < count; ++index) {
        std::u16string text =
            FormulaTexts::computeUiStringFromFormula(menu->entries()[index].text, node);
        if (!text.empty())
            shown.push_back({index, std::move(text)});
    }
    return shown;
}

bool ListContextMenu::run(const List& list, NwObj* node, std::size_t index) {
    const BaseMenu* menu = list.contextMenu();
    if (!menu || index >= menu->entries().size())
        return false;
    const std::string& pathText = menu->entries()[index].path;
    PathVar path;
    path.assignText(pathText.c_str());
    MethodCore* method = path.resolveMethod(node ? node->getFrameOrFolder() : nullptr, node);
    if (!method) {
        BaseMenu::showNoMethod(node, pathText);
        // The entry exists and the user has been told, so this counts as handled; false is kept
        // for a missing menu or entry.
        return true;
    }
    if (method->parameterCount() == 0) {
        Interpreter::queueCall(*method, node);
        return true;
    }
    // The arguments come from the list's editor; the list at hand stands in for a node's carrier.
    if (const ListEditor* editor = ListEditor::findForList(&list))
        Interpreter::queueCallWithArgs(*method, node, nullptr, selectionArguments(*editor));
    return true;
}
