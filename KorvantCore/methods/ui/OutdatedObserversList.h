// The observers of outdated names that a search found, in their window, and the window of the
// objects that carry one of them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

class ObjLink;

class KORVANT_CORE_API OutdatedObserversList {
public:
    // Shows the list, refilled when it is open; nothing when no observer was found.
    static void show();
    // The observer of that index was chosen: on one object it shows at once, else the window
    // of its objects lists them.
    static void open(std::size_t observer);
    // The object of that index of the observer's objects was chosen.
    static void showAt(std::size_t observer, std::size_t object);

private:
    // The object's dialog opens, where its observers are kept.
    static void showObserver(ObjLink* link);
};
