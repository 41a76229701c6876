// Object dialogs as the kernel reaches them. The objects' windows install them at the core's
// start-up; while none are installed (a batch host, a model test) no object has a dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class IntActList;
class NwObj;

class KORVANT_CORE_API ObjectDialogWindows {
public:
    static constexpr int dialogApply = -2;
    static constexpr int dialogFill = -3;
    static constexpr int dialogClose = -4;

    virtual ~ObjectDialogWindows();

    // Makes, places and fills the object's dialog, or brings the open one forward; false when
    // the object has no dialog or it cannot open.
    virtual bool openDialog(NwObj& object, bool show) = 0;
    // Keeps the dialog's place with the object and destroys the dialog; nothing without one.
    virtual void closeDialog(NwObj& object) = 0;
    virtual bool hasDialog(const NwObj& object) const = 0;
    // An action reaches the object's dialog handling as from the dialog's own buttons (-2
    // apply, -3 fill, -4 close); nothing while the object has no dialog open.
    virtual void dialogEvent(NwObj& object, int code) = 0;
    // Opens a window listing the object's attributes and methods; false without one.
    virtual bool openAttributeList(NwObj& /*object*/) { return false; }
    // Opens the window of the object's observers, or brings the open one forward; false
    // without one.
    virtual bool openObservers(NwObj& /*object*/) { return false; }
    // Shows the object's user-defined attributes for editing; false without them.
    virtual bool openUserAttributes(NwObj& /*object*/) { return false; }

    // What the rename dialog shows, each text with whether it is the object's own, and takes
    // back as the user left it.
    struct RenameTexts {
        std::string name;
        std::u16string label;
        bool ownName = false;
        bool ownLabel = false;
        // The name shows greyed.
        bool nameLocked = false;
        bool operator==(const RenameTexts&) const = default;
    };
    // The modal controls dialog of the control list, of the dialog type its owner's class
    // gives, over the owner's open window; nothing without windows.
    virtual void editControls(IntActList& /*controls*/, int /*dialogType*/) {}
    // The modal rename dialog over the object's open window; true on OK. Without one, false.
    virtual bool askRename(NwObj& /*object*/, RenameTexts& /*texts*/) { return false; }
    // The modal dialog that reorders a node's successors, shown by their names; true on OK,
    // with `order` holding, in the new order, the places (from 1) the names had. Without one,
    // false.
    virtual bool askSuccessorOrder(const std::vector<std::u16string>& /*names*/,
                                   std::vector<std::int32_t>& /*order*/) {
        return false;
    }

    // The installed windows, or null.
    static ObjectDialogWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(ObjectDialogWindows* windows);
};
