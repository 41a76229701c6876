// The list members that open, close and refill the list's table editor and place its window.
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListMembers.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"

#include <algorithm>
#include <limits>

namespace {

// The marks of an index line in the format.
constexpr std::uint8_t shownIndexLine = 1;
constexpr std::uint8_t hiddenIndexLine = 2;

// A negative number keeps the present value and a large one is cut to the 16-bit limit, so 40000
// becomes 32767. Arguments of -1, 50, 300, -1 thus change only the top edge and the width.
std::int16_t dialogRectValue(const TransientObject& value, std::int16_t kept) {
    const std::int32_t number = value.getInteger();
    if (number < 0)
        return kept;
    return static_cast<std::int16_t>(
        std::min<std::int32_t>(number, std::numeric_limits<std::int16_t>::max()));
}

} // namespace

bool List::openWindow() {
    // dialogRect_ holds left, top, width and height, while the rectangle takes edges: 100, 50,
    // 300, 200 becomes 100, 50, 400, 250. It is passed on only if left and width are both set;
    // otherwise the editor gets no place.
    const NwObj::Rect place{dialogRect_[0], dialogRect_[1], dialogRect_[0] + dialogRect_[2],
                            dialogRect_[1] + dialogRect_[3]};
    const bool placed = dialogRect_[0] != unsetRect && dialogRect_[2] != unsetRect;
    return ListEditor::open(*this, placed ? &place : nullptr) != nullptr;
}

// True means that the id was handled, not that it succeeded: a window that fails to open still
// gives true here, with false in the result. setXYWH reads four arguments without checking the
// count.
bool List::performDialogMember(MemberAccess& request, std::int32_t id) {
    TransientObject& result = *request.result;
    switch (id) {
    case ListMember::openDialog: {
        // A carrier opens as its owner opens, through the owner's open control.
        if (request.argumentCount > 0 && request.arguments[0]->getBoolean() && owner_ &&
            isOwnersCarrier()) {
            ObjectWindows::open(*owner_);
            result.setBoolean(true);
            return true;
        }
        // Without a window to open in (a batch run) the answer is false.
        result.setBoolean(openWindow());
        return true;
    }
    // The answer is true even when no editor was open.
    case ListMember::closeDialog:
        if (ListEditor* editor = ListEditor::findForList(this))
            ListEditor::discard(editor);
        result.setBoolean(true);
        return true;
    case ListMember::refillDialog:
        ListEditor::refreshEditorsOf(*this);
        return true;
    case ListMember::setXYWH: {
        const std::int16_t* rect = dialogRect_;
        setDialogRect(dialogRectValue(*request.arguments[0], rect[0]),
                      dialogRectValue(*request.arguments[1], rect[1]),
                      dialogRectValue(*request.arguments[2], rect[2]),
                      dialogRectValue(*request.arguments[3], rect[3]));
        return true;
    }
    default:
        return false;
    }
}

// Gives false, with nothing stored, for a list without a format. The format is fetched after
// makeOwn so that the changes go into the list's own one.
bool List::storeIndexShown(bool columnIndex, bool shown) {
    makeOwn(formatPart);
    makeOwn(contentsPart);
    ListFormat* format = format_;
    if (!format)
        return false;
    // Hiding the row index also erases its texts, from the last row up to row 1, leaving cell (0,
    // 0) alone. Hiding the column index keeps its texts, so they are there when it is shown again.
    if (!columnIndex && !shown) {
        for (std::int32_t row = rowExtent() - 1; row >= 1; --row)
            clearCell(0, row, false);
        notifyChanged(0, -1, changedKind);
    }
    const std::uint8_t flag = columnIndex ? ListFormat::columnIndexFlag : ListFormat::rowIndexFlag;
    format->setFlags(
        static_cast<std::uint8_t>(shown ? format->flags() | flag : format->flags() & ~flag));
    const std::uint8_t mark = shown ? shownIndexLine : hiddenIndexLine;
    // The column index is row 0 and is marked through a row format, where rowCovered names the one
    // property to change. The row index is column 0 and has a setter of its own.
    if (columnIndex) {
        CellFormat covered;
        covered.covered = mark;
        format->setRowFormat(0, covered, FormatChange::rowCovered);
    } else
        format->setColumnCovered(0, mark);
    return true;
}

// An open editor takes over the change entirely. Only without one is the format changed here, and
// the layout is renewed only if that worked.
void List::showIndex(bool columnIndex, bool shown) {
    if (ListEditor* editor = ListEditor::findForList(this))
        editor->showIndex(columnIndex, shown);
    else if (storeIndexShown(columnIndex, shown))
        relayoutEditors();
}
