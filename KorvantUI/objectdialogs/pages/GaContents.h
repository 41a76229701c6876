// The "Contents" page of a genetic-algorithm coding's dialog: the coding's table in the list's
// group view, filling the page. The group view shows the table of the object the dialog's link
// names and hands its context menu's commands to the dialog.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <QPointer>

class ListViewGroupe;
class ObjLink;

class KORVANT_UI_API GaContents : public CBasePropertyPage {
public:
    // The dialog's link, of which the group view holds a user.
    explicit GaContents(ObjLink* link);

    ListViewGroupe* groupView() const;

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<ListViewGroupe> group_;
};
