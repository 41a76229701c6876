/*
 * Holds the object dialogs' commands as constant rows and looks them up by command number. A row
 * tells the caller three things: which call to make, which action code to pass, and how to decide
 * whether the command is enabled. The enabling number has meaning just for the two kinds that ask
 * someone, commandUI and listEditor; elsewhere it is 0.
 */
#include "KorvantUI/framework/ObjectCommands.h"

#include <algorithm>
#include <array>

namespace {

using Call = ObjectCommands::Call;
using Enabling = ObjectCommands::Enabling;
using Row = ObjectCommands::Row;

// Covers the plain case with its defaults: invokeRow(3466, 138) becomes {3466, 138, invoke,
// always, 0}. A row that is asked about must also pass its enabling number, or the question would
// be put with 0.
constexpr Row invokeRow(int command, int action, Enabling enabling = Enabling::always,
                        int enablingCommand = 0) {
    return {command, action, Call::invoke, enabling, enablingCommand};
}
// The number asked about is given apart from the command because they can differ: 3412, 3526 and
// 3432 are all decided by asking about 3413.
constexpr Row askedRow(int command, int action, int enablingCommand) {
    return invokeRow(command, action, Enabling::commandUI, enablingCommand);
}

// Command numbers must be unique, since the search stops at the first match, but actions may
// repeat: 3397 and 3423 both send 114. For listEditor rows the last number is an editor code: 3394
// asks with 175, the code ListCommands holds for 34015.
constexpr auto commandRows = std::to_array<Row>({
    {3392, 301, Call::help, Enabling::always, 0},
    {3393, 302, Call::help, Enabling::always, 0},
    {3421, ObjectCommands::objectHelpAction, Call::help, Enabling::always, 0},
    invokeRow(3400, ObjectCommands::openLocationAction, Enabling::hasNwObj),
    invokeRow(3401, ObjectCommands::openOriginAction, Enabling::hasOrigin),
    invokeRow(3402, ObjectCommands::goToOriginAction, Enabling::hasOrigin),
    invokeRow(3403, ObjectCommands::openClassAction, Enabling::notClass),
    invokeRow(3404, ObjectCommands::goToClassAction, Enabling::notClass),
    invokeRow(3822, ObjectCommands::open3DLocationAction, Enabling::shown3D),
    invokeRow(3530, 3530, Enabling::started3D),
    invokeRow(3394, 201, Enabling::listEditor, 175),
    invokeRow(3502, 3502, Enabling::listEditor, 3502),
    invokeRow(34323, 34323),
    invokeRow(3395, 350, Enabling::listEditor, 176),
    invokeRow(3466, 138),
    invokeRow(3467, 139),
    invokeRow(3419, 10),
    invokeRow(3420, 3),
    invokeRow(2516, ObjectCommands::attributeListAction),
    invokeRow(3385, 251),
    invokeRow(3397, 114),
    invokeRow(3423, 114),
    askedRow(3414, 3414, 3414),
    invokeRow(3399, 250),
    invokeRow(3426, 255),
    invokeRow(3427, 256),
    invokeRow(3428, 257),
    invokeRow(3429, 258),
    askedRow(3398, 115, 3398),
    askedRow(3384, 354, 3384),
    invokeRow(3391, 428),
    askedRow(3412, 423, 3413),
    askedRow(3413, 427, 3413),
    askedRow(3526, 419, 3413),
    askedRow(3432, 452, 3413),
    invokeRow(3390, 426),
    invokeRow(3386, 453),
    invokeRow(3387, 454),
    invokeRow(3388, 456),
    invokeRow(34649, 140),
    invokeRow(3389, 1),
    invokeRow(3417, 1),
    invokeRow(3396, -3),
    {3405, 0, Call::statisticsReport, Enabling::always, 0},
    invokeRow(3416, 116),
    invokeRow(3422, 2),
    invokeRow(3474, 442),
    invokeRow(3431, 443),
    askedRow(3545, 368, 3545),
    askedRow(3575, 369, 3575),
    askedRow(3513, 500, 3513),
    askedRow(3574, 503, 3574),
    invokeRow(3921, 3921, Enabling::started3D),
    // The run buttons of the event controller's and the event debugger's templates.
    invokeRow(1726, 2),
    invokeRow(1772, 2),
    invokeRow(1727, 3),
    invokeRow(1728, 230),
    invokeRow(1773, 230),
    invokeRow(1729, 5),
    invokeRow(3342, 10),
});

} // namespace

const ObjectCommands::Row* ObjectCommands::find(int command) {
    auto found = std::find_if(commandRows.begin(), commandRows.end(),
                              [command](const Row& row) { return row.command == command; });
    // Null means the number is no object command; otherwise the row is static and outlives its
    // callers.
    return found == commandRows.end() ? nullptr : &*found;
}
