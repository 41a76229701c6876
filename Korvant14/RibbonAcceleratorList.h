// Keyboard shortcuts with the commands they run, as the ribbon collects them from its buttons.
#pragma once

#include <QKeySequence>

#include <vector>

struct RibbonAcceleratorList {
    struct Entry {
        QKeySequence key;
        unsigned command;
    };
    std::vector<Entry> entries;
};
