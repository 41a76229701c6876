#include "KorvantCore/units/ui/GoodsDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/ui/MatTokenDialog.h"
#include "KorvantUI/objectdialogs/CGoodsDialog.h"

namespace {

CVantrixDialog* createGoodsDialog(NwObj& container) {
    return new CGoodsDialog(container.getObjLink());
}

} // namespace

void GoodsDialog::onDialogEvent(NwObj& container, int code, CVantrixDialog* dialog) {
    MatCarrierDialog::onDialogEvent(container, code, dialog);
    MatTokenDialog::onDialogEvent(container, code, dialog);
}

void GoodsDialog::install() {
    ObjectDialogs::registerClass({Goods::Class(), createGoodsDialog, onDialogEvent, false});
}
