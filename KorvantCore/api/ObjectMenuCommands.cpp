#include "KorvantCore/api/ObjectMenuCommands.h"

#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwFootPath.h"

#include <initializer_list>

namespace {

namespace command {
constexpr int reset = 33201;
constexpr int startStop = 33202;
constexpr int startWithoutAnimation = 33203;
constexpr int eventDebugger = 33205;
constexpr int showStructure = 33217;
constexpr int turnToDefaultAngle = 34383;
constexpr int startMethod = 34385;
constexpr int openDialog = 34386;
constexpr int externalConnections = 34387;
constexpr int objectInformation = 34388;
constexpr int activate = 34389;
constexpr int deactivate = 34390;
constexpr int showDisplay = 34391;
constexpr int showValues = 34394;
constexpr int exporterServices = 34395;
constexpr int statisticsWizard = 34397;
constexpr int hideWindow = 34401;
constexpr int updateWindow = 34402;
constexpr int externalConnectedObjects = 34405;
constexpr int editDialog = 34422;
constexpr int showComment = 34423;
constexpr int assignedObjects = 34476;
} // namespace command

// The objects that are switched on and off from their menu, by their member "Active".
constexpr const char* switchedClasses[] = {
    "NwOle",          "NwTrigger",      "NwOdbc",   "NwDigitDpy",          "NwShift",
    "NwCycle",        "NwSocket",       "NwOPC_UA", "NwSimbrookInterface", "NwPlcemu",
    "NwOPCInterface", "NwTimeSequence",
};

// The commands a class offers whatever its state.
struct ClassCommands {
    const char* className;
    std::initializer_list<int> commands;
};
const ClassCommands classCommands[] = {
    {"NwRoboter", {command::turnToDefaultAngle}},
    {"NwTurnTable", {command::turnToDefaultAngle}},
    {"NwTrigger", {command::showValues}},
    {"Method", {command::startMethod}},
    {"NwLockoutZone", {command::assignedObjects}},
    {"NwShift", {command::assignedObjects}},
    {"NwDialog", {command::openDialog, command::editDialog}},
    {"UserDialog", {command::openDialog}},
    {"NwChart", {command::showDisplay, command::statisticsWizard}},
    {"AttributeExplorer", {command::showDisplay}},
    {"NwHtmlReport", {command::showDisplay}},
    {"NwHtmlReportEX", {command::showDisplay}},
    {"NwXYPlotter", {command::showDisplay}},
    {"Comment", {command::showComment}},
};

bool isOf(const NwObj& object, const char* className) {
    return object.getClass()->isKindOf(className);
}

// The object's member "Active" read as the method language reads it.
bool isActive(const NwObj& object) {
    const ZYQ_TableString member("Active");
    TransientObject value;
    MemberAccess request;
    request.result = &value;
    request.name = member.getEntry();
    const_cast<NwObj&>(object).accessMember(request);
    return value.getKind() == TransientObject::kindBoolean && value.getBoolean();
}

// A time-sequence object switches only while it holds a recorder.
bool isSwitched(const NwObj& object) {
    for (const char* className : switchedClasses)
        if (isOf(object, className))
            return !object.getClass()->isMemberOf("NwTimeSequence") ||
                   static_cast<const NwTimeSequence&>(object).recorder();
    return false;
}

} // namespace

void ObjectMenuCommands::addValid(bool byMouse, const NwObj& object, std::vector<int>& commands) {
    if (isSwitched(object)) {
        const bool active = isActive(object);
        if (active && isOf(object, "NwOle"))
            commands.push_back(command::objectInformation);
        commands.push_back(active ? command::deactivate : command::activate);
    }
    for (const ClassCommands& row : classCommands)
        if (isOf(object, row.className))
            commands.insert(commands.end(), row.commands);
    if (object.isKindOf(NwSankey::Class()) && !object.isClass()) {
        // A shown diagram is hidden or drawn anew; a hidden one shown.
        if (static_cast<const NwSankey&>(object).isActive())
            commands.insert(commands.end(), {command::hideWindow, command::updateWindow});
        else
            commands.push_back(command::showDisplay);
    }
    if (object.isKindOf(Interface::Class()) &&
        static_cast<const Interface&>(object).outerConnectionCount() > 0)
        commands.insert(commands.end(),
                        {command::externalConnections, command::externalConnectedObjects});
    if (object.isKindOf(Node::Class()) && static_cast<const Node&>(object).resourceExporter())
        commands.push_back(command::exporterServices);
    // The structure of what holds other objects: a frame, a foot path, a material carrier.
    if (object.isKindOf(Network::Class()) || object.isKindOf(NwFootPath::Class()) ||
        MatCarrier::carrierOf(&object))
        commands.push_back(command::showStructure);
    if (isOf(object, "EventCtl")) {
        if (!byMouse)
            commands.insert(commands.end(),
                            {command::reset, command::startStop, command::startWithoutAnimation});
        commands.push_back(command::eventDebugger);
    }
}
