// Driving object dialogs as a user does: opening one by a double click, clicking Apply,
// retyping a field; and the dialogs a test opened, closed before its model goes.
#pragma once

#include "KorvantUI/framework/CVantrixDialog.h"

#include <QTest>

#include <vector>

class EditPushChCtrl;
class NwObj;
class QWidget;

namespace DialogDriving {
// The object's dialog after a double click on the object; null without one.
CVantrixDialog* openByDoubleClick(NwObj& object);
// Clicks the dialog's Apply button; a dialog without one fails the test.
void apply(QWidget& dialog);
// Replaces the text of the control's field as typed.
template <class Field> void retype(Field& field, const char* text) {
    field.field().selectAll();
    QTest::keyClicks(&field.field(), text);
}
// The path field reads its paths from the context object: the path given is valid there, and
// "Nowhere" names nothing.
void expectPathsCheckedFrom(EditPushChCtrl& field, NwObj* context, const char* validPath);
} // namespace DialogDriving

// The dialogs a test opens, closed and deleted by closeAll.
class OpenedDialogs {
public:
    template <class Dialog> Dialog* open(NwObj& object) {
        opened_.push_back(&object);
        return dynamic_cast<Dialog*>(DialogDriving::openByDoubleClick(object));
    }
    void closeAll();

private:
    std::vector<NwObj*> opened_;
};
