#include "tests/KorvantCore/objects/ui/DialogDriving.h"

#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"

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

void OpenedDialogs::closeAll() {
    for (NwObj* object : opened_)
        ObjectDialogs::close(*object);
    opened_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
