// The user-interface library's table window as the window of a list editor.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListEditorWindow.h"
#include "KorvantUI/grid/CListViewFrame.h"

class ListEditor;

class KORVANT_CORE_API ListEditorFrame final : public CListViewFrame, public ListEditorWindow {
public:
    // Takes over one user of the editor's link.
    explicit ListEditorFrame(ObjLink* editor);

    void setTitle(const std::string& title) override;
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
    void activate() override;
    void release() override;

    // A window for a page of a dialog: no frame of its own, no place among the main window's
    // windows; its dialog shows it and places it.
    static ListEditorFrame* asPage(ObjLink* editor);

    // The editor's window, or null.
    static ListEditorFrame* of(const ListEditor& editor);
    // The list editors' windows from now on.
    static void install();

protected:
    // The core decides; when it lets the window go meanwhile, the close deletes it.
    void closeEvent(QCloseEvent* event) override;

private:
    bool closing_ = false;
    bool page_ = false;
};
