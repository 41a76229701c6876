// The keys the boxes of a list's view hand to the core: Tab and Return move the current cell,
// Escape drops what was typed.
#pragma once

#include <Qt>

class ListHost;
class QKeyEvent;

class ListBoxKeys {
public:
    // True when the key went to the core. Tab held with one of `tabKeepers` stays with the box.
    static bool forward(ListHost* host, const QKeyEvent* event, Qt::KeyboardModifiers tabKeepers);
};
