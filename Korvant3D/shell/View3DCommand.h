// One row of the commands of a 3D view window: a range of command numbers, what they do and
// when they are enabled and checked. A row without `run` names a command whose dialog or
// operation the engine does not have yet: it stays disabled.
#pragma once

#include "Korvant3D/shell/CSrcView.h"

#include <span>

struct View3DCommand {
    unsigned first;
    unsigned last;
    void (*run)(CSrcView& window, unsigned command);
    CSrcView::CommandState (*state)(const CSrcView& window, unsigned command);

    bool covers(unsigned command) const { return command >= first && command <= last; }
};

// The states many rows share: always enabled, or while a 3D model with open views exists.
CSrcView::CommandState alwaysEnabled(const CSrcView& window, unsigned command);
CSrcView::CommandState enabledWithModelAndView(const CSrcView& window, unsigned command);

// The first row of the table that covers the command; null when none does.
const View3DCommand* findView3DCommand(std::span<const View3DCommand> table, unsigned command);
