// The table window of a list editor, as the editor reaches it: its title, the text of the edit
// line, repaints of its grid view, the in-place edit box and the cursor. The window paints and
// writes nothing itself: it hands every paint request, input message, edit and close to the
// editor through the facade, with the editor's link.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/TableViewRect.h"
#include "platform/ui/DropEffect.h"

#include <cstdint>
#include <string>
#include <vector>

class KORVANT_CORE_API ListEditorWindow {
public:
    virtual ~ListEditorWindow();

    virtual void setTitle(const std::string& title) = 0;
    virtual void setEditText(const std::u16string& text) = 0;
    // The grid view paints the rectangle again through the editor (an empty one: all of it).
    virtual void repaint(const TableViewRect& area) = 0;
    // The in-place edit box over the current cell at the rectangle (grid-view pixels), in the
    // cell's table font and colours; or hidden.
    virtual void showCellEditBox(const TableViewRect& area, int fontIndex, std::uint32_t textColour,
                                 std::uint32_t background) = 0;
    virtual void hideCellEditBox() = 0;
    // The choice box over the current cell at the rectangle, offering the items with the text
    // chosen (the first item when none equals it); or hidden.
    virtual void showChoiceBox(const TableViewRect& area, const std::vector<std::u16string>& items,
                               const std::u16string& chosen) = 0;
    virtual void hideChoiceBox() = 0;
    // A scroll bar of the grid view: the range 1 to `last`, the page and the position, the
    // platform's way (the position reaches last - page + 1).
    virtual void setScrollBar(bool vertical, int last, int page, int position) = 0;
    // The list's comment in the comment box above the edit line, the box shown or hidden.
    virtual void showComment(const std::u16string& text, bool shown) = 0;
    // The cursor of a cursor zone (0 keeps the present one).
    virtual void setCursorZone(int zone) = 0;
    // What a drop did with dragged cells: the window system's drop effect.
    using DropEffect = ::DropEffect;
    // Drags the marked cells, offered as their text and as the process's own cells, with
    // copy, move and link allowed; answers when the drop is over.
    virtual DropEffect dragCells(const std::u16string& text) = 0;
    // Restored and brought to the front.
    virtual void activate() = 0;
    // The editor lets the window go: it is deleted at once or, while it is closing, once its
    // close has ended.
    virtual void release() = 0;
};
