#include "tests/KorvantCore/objects/ui/DialogDriving.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

CVantrixDialog* DialogDriving::openByDoubleClick(NwObj& object) {
    ObjCommand doubleClick;
    doubleClick.kind = ObjCommand::doubleClick;
    object.executeCommand(doubleClick);
    return ObjectDialogs::dialogOf(object);
}

void DialogDriving::apply(QWidget& dialog) {
    auto* button = qobject_cast<QAbstractButton*>(
        DialogTemplates::findControl(dialog, CDefaultButtons::applyId));
    ASSERT_NE(button, nullptr);
    button->click();
}

void DialogDriving::expectPathsCheckedFrom(EditPushChCtrl& field, NwObj* context,
                                           const char* validPath) {
    EXPECT_EQ(VantrixAPI::Vantrix()->GetNwObj(field.field().getObjLink()), context);
    field.WriteBoxString(validPath);
    field.field().DoValidation(false);
    EXPECT_TRUE(field.field().isValidPath()) << validPath;
    field.WriteBoxString("Nowhere");
    field.field().DoValidation(false);
    EXPECT_EQ(field.field().resultCode(), CObjectEdit::unresolvedPath);
}

void OpenedDialogs::closeAll() {
    for (NwObj* object : opened_)
        ObjectDialogs::close(*object);
    opened_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
