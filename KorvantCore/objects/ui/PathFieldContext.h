// The context from which a path field of an object's dialog checks the paths typed into it.
#pragma once

class EditPushChCtrl;
class NwObj;

namespace PathFieldContext {

// Paths name objects from the frame that holds the object; in no frame (a class in a folder),
// the field has no link of its own and checks them from the dialog's object.
void linkToFrame(NwObj& object, EditPushChCtrl& field);
// The field checks from the dialog's object.
void unlink(EditPushChCtrl& field);

} // namespace PathFieldContext
