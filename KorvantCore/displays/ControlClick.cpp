/*
 * Turns a click into the calls a button or check box acts on, chosen by the object's class, and
 * reports whether there was such a control.
 */
#include "KorvantCore/displays/ControlClick.h"

#include "KorvantCore/displays/NwButton.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/objects/ObjCommand.h"

bool ControlClick::perform(NwObj* object) {
    if (!object)
        return false;
    // A list's choice opens in the view's window, which the facade holds.
    if (object->getClass() == NwButton::Class()) {
        // The exact class match above makes this static cast valid.
        auto* button = static_cast<NwButton*>(object);
        button->setPressed(true, true);
        button->setPressed(false, false);
        return true;
    }
    // Unlike the button test, this also accepts classes derived from NwCheckbox.
    if (auto* box = dynamic_cast<NwCheckbox*>(object)) {
        ObjCommand click;
        click.kind = ObjCommand::doubleClick;
        box->executeCommand(click);
        return true;
    }
    return false;
}
