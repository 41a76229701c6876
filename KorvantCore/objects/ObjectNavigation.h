// Where the user goes from an object: to its location, its origin or its class, as the object
// dialog's navigation commands and the object commands of frames and the model tree take them.
// `dialogOnly` (Alt held) opens the dialog without running the object's open control.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;

class KORVANT_CORE_API ObjectNavigation {
public:
    // The object selected and its location opened; a frame scrolls to it.
    static bool openLocation(NwObj& object, bool dialogOnly);
    static bool openOrigin(NwObj& object, bool dialogOnly);
    // The first class along the origin chain, the last origin when none is a class; null for a
    // class and for an object without origin.
    static NwObj* classOf(const NwObj& object);
    static bool openClass(const NwObj& object);
    // An origin in a folder is shown alone selected in the model tree; one in a frame is
    // selected there and the frame opened.
    static void showOriginInLocation(const NwObj& object);
    // How an object shown in a frame is selected: alone, or beside those selected already.
    enum class Selecting { alone, added };
    // The object shown where it lies, in its nearest frame or folder: in a folder alone
    // selected in the model tree brought up to date; in a frame selected as told, and the
    // frame's window opened or brought forward redrawn. False for an object without location.
    static bool showInLocation(NwObj& object, Selecting selecting);
    // The object's class (a class itself) alone selected in the model tree.
    static void showClassInTree(NwObj& object);
};
