#include "Korvant3D/shell/View3DCommand.h"

const View3DCommand* findView3DCommand(std::span<const View3DCommand> table, unsigned command) {
    for (const View3DCommand& row : table)
        if (row.covers(command))
            return &row;
    return nullptr;
}
