// The table editor's window when the list shows in a dialog's group view: no title and no
// frame to bring forward; when the editor lets it go, the group view learns that no editor
// answers for it any more. A group view that goes first leaves the window with nothing to show.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ui/ListGroupWindow.h"

#include <QPointer>

class ListViewGroupe;

class KORVANT_CORE_API ListPageWindow final : public ListGroupWindow {
public:
    explicit ListPageWindow(ListViewGroupe& group);

    void setTitle(const std::string&) override {}
    // The page comes forward with its dialog.
    void activate() override {}
    void release() override;

protected:
    ListViewGrp* shownGroup() const override;

private:
    QPointer<ListViewGroupe> group_;
};
