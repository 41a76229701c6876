/*
 * Takes one link to the object and uses it twice, first to fetch the icon and then for the list
 * view. An object without a picture leaves the icon empty, and one without a path gives an empty
 * title.
 */
#include "KorvantCore/objects/ui/AttributeListWindow.h"

#include "KorvantCore/api/ShowAttrListView.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantUI/tooldialogs/CShowAttributeDialog.h"
#include "platform/ui/ImageFile.h"

#include <QIcon>
#include <QPixmap>

CShowAttributeDialog* AttributeListWindow::open(NwObj& object) {
    ObjLink* link = object.getObjLink();
    QIcon icon;
    if (const ImageFile::Picture picture = VantrixAPI::Vantrix()->GetIcon(link);
        !picture.argb.empty())
        icon = QIcon(QPixmap::fromImage(ImageFile::toImage(picture)));
    auto* dialog = new CShowAttributeDialog(icon);
    // The view holds the link's use from here on and goes with the window.
    dialog->setView(new ShowAttrListView(dialog->list(), link));
    dialog->setWindowTitle(QString::fromStdString(object.getPath().value_or(std::string())));
    dialog->createDlg();
    dialog->show();
    return dialog;
}
