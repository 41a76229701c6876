// The facade's entries for the editors of user-defined dialogs: the actions of the definition
// dialogs, their item tree and element list, the item and element dialogs' events and what the
// item dialogs ask of an item.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantCore/userdialogs/ui/NwDialogEditor.h"
#include "KorvantCore/userdialogs/ui/UserDialogEditor.h"

// Passes the dialogs' actions and events on to one of two editors, NwDialogEditor for dialogs
// built of items and UserDialogEditor for those built of elements. For actions, the overload and
// firstGeneration must agree, and the dialog must be of the matching class, or the call does
// nothing. Events need no such flag, as the type of the pointer already selects the editor.
void VantrixAPI::UserDialogFunction(NwObj* dialog, const char* action, DialogItem* item,
                                    bool firstGeneration) {
    if (!firstGeneration || !dialog || !action || !dialog->isKindOf(NwDialog::Class()))
        return;
    NwDialogEditor::action(static_cast<NwDialog&>(*dialog), action, item);
}

void VantrixAPI::UserDialogFunction(NwObj* dialog, const char* action, int index,
                                    bool firstGeneration) {
    // This overload serves only calls with firstGeneration false, the reverse of the one above,
    // and addresses the element by index. The class test has to precede the static_cast, which
    // checks nothing itself.
    if (firstGeneration || !dialog || !action || !dialog->isKindOf(UserDialog::Class()))
        return;
    UserDialogEditor::action(static_cast<UserDialog&>(*dialog), action, index);
}

void VantrixAPI::InvokeAttribute(DialogElement* element, int code) {
    if (element)
        UserDialogEditor::elementDialogEvent(*element, code);
}

void VantrixAPI::PopTextFunction(DialogElement* element, int code) {
    if (element)
        UserDialogEditor::itemsListEvent(*element, code);
}

bool VantrixAPI::InvokeAttribute(DialogItem* item, int code) {
    // Unlike the overload for elements, this one returns the editor's answer; a null item gives
    // false.
    return item && NwDialogEditor::itemDialogEvent(*item, code);
}

void VantrixAPI::PopTextFunction(DialogItem* item, int code) {
    if (item)
        NwDialogEditor::itemsListEvent(*item, code);
}

bool VantrixAPI::DialogItemIsInherited(DialogItem* item) {
    return item && item->inherited();
}

bool VantrixAPI::DialogItemHasChildren(DialogItem* item) {
    // An item may have no child list at all or an empty one; both count as having no children.
    return item && item->children() && !item->children()->empty();
}

int VantrixAPI::getTypeOfDialogItem(DialogItem* item) {
    // A null item answers 0, so callers need no test of their own.
    return item ? item->type() : 0;
}
