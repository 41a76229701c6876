#include "KorvantCore/script/ui/WatchObjectCommands.h"

#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/WatchEvaluation.h"

#include <QApplication>

namespace {

bool carryOut(const std::string& text, std::int32_t command) {
    CallFrame* shown = Debugger::shownFrame();
    if (!shown || Interpreter::inProtectedExecution() || text.empty())
        return false;
    NwObj* object = WatchEvaluation::evaluate(*shown, text).object;
    if (!object)
        return false;
    switch (command) {
    case WatchObjectCommands::commandShow:
        return ObjectWindows::showDialog(*object);
    case WatchObjectCommands::commandOpen:
        return ObjectWindows::open(*object);
    default:
        return false;
    }
}

} // namespace

void WatchObjectCommands::execute(const std::string& text, std::int32_t command) {
    if (!carryOut(text, command))
        QApplication::beep();
}
