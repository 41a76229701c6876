// The group view of a list inside a dialog page: the comment box, the edit line, the in-place
// edit field and the dialog's table view, laid out as in a table window. Made with the link of
// the list (or of the object that carries it), it asks the core to show the list in it; while
// the core's editor answers for it, every call names the editor by that link, and when the
// group goes the core closes that editor. Text typed in the edit line reaches the core and the
// edit field; text typed in the edit field reaches the edit line and the core.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/grid/ListHost.h"
#include "KorvantUI/grid/ListViewGrp.h"

class ListViewDia;

class KORVANT_UI_API ListViewGroupe : public ListViewGrp, public ListHost {
    Q_OBJECT

public:
    // The edit field takes at most this many characters.
    static constexpr int editFieldLimit = 512;

    // Adds a user of the link while the group lives; the hosting page is its parent.
    ListViewGroupe(ObjLink* link, QWidget* hostingPage);
    ~ListViewGroupe() override;

    ListViewDia* dialogView() const;
    QWidget* hostingPage() const { return parentWidget(); }
    // The core's editor shows the list here; false when it could not (the list is shown
    // elsewhere already, or the link names no list).
    bool showsList() const { return attached_; }
    // The core's editor has let go of the group.
    void detachEditor() { attached_ = false; }

    ObjLink* listLink() const override { return attached_ ? link_ : nullptr; }

private:
    ObjLink* link_;
    bool attached_ = false;
};
