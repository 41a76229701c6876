/*
 * Searches a command table row by row and supplies two shared state functions.
 */
#include "Korvant3D/shell/View3DCommand.h"

#include "Korvant3D/shell/View3DTerms.h"

CSrcView::CommandState alwaysEnabled(const CSrcView&, unsigned) {
    return {true, false};
}

CSrcView::CommandState enabledWithModelAndView(const CSrcView&, unsigned) {
    return {View3DTerms::modelAndView(), false};
}

// Where ranges overlap the earlier row wins; the result points into the caller's table.
const View3DCommand* findView3DCommand(std::span<const View3DCommand> table, unsigned command) {
    for (const View3DCommand& row : table)
        if (row.covers(command))
            return &row;
    return nullptr;
}
