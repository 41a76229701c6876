// The user-interface library's table window as the window of a list editor.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ui/ListGroupWindow.h"
#include "KorvantUI/grid/CListViewFrame.h"

class ListEditor;

class KORVANT_CORE_API ListEditorFrame final : public CListViewFrame, public ListGroupWindow {
public:
    // Takes over one user of the editor's link.
    explicit ListEditorFrame(ObjLink* editor);

    void setTitle(const std::string& title) override;
    void activate() override;
    void release() override;

    // A window for a page of a dialog: no frame of its own, no place among the main window's
    // windows; its dialog shows it and places it.
    static ListEditorFrame* asPage(ObjLink* editor);

    // The editor's table window, or null (none for an editor in a dialog view).
    static ListEditorFrame* of(const ListEditor& editor);
    // The list editors' windows from now on.
    static void install();

protected:
    // The core decides; when it lets the window go meanwhile, the close deletes it.
    void closeEvent(QCloseEvent* event) override;
    ListViewGrp* shownGroup() const override { return group(); }

private:
    bool closing_ = false;
    bool page_ = false;
};
