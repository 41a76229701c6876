// The table editor's window as far as it is the group view of a list: the edit line, the grid,
// its in-place boxes, scroll bars and comment box. A table window and a dialog's list view
// both show their editor through it; what differs (a title, coming forward, letting go) is
// theirs.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListEditorWindow.h"

class ListViewGrp;

class KORVANT_CORE_API ListGroupWindow : public ListEditorWindow {
public:
    void setEditText(const std::u16string& text) override;
    void repaint(const TableViewRect& area) override;
    void showCellEditBox(const TableViewRect& area, int fontIndex, std::uint32_t textColour,
                         std::uint32_t background) override;
    void hideCellEditBox() override;
    void showChoiceBox(const TableViewRect& area, const std::vector<std::u16string>& items,
                       const std::u16string& chosen) override;
    void hideChoiceBox() override;
    void setCursorZone(int zone) override;
    void showComment(const std::u16string& text, bool shown) override;
    void setScrollBar(bool vertical, int last, int page, int position) override;
    DropEffect dragCells(const std::u16string& text) override;

protected:
    // The group view shown, or null while there is none.
    virtual ListViewGrp* shownGroup() const = 0;
};
