/*
 * Writes one debug console line with the path of the receiver and gives up the receiver's link on
 * destruction.
 */
#include "KorvantCore/events/ReportInvalidMethCall.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/Console.h"

#include <string>

ReportInvalidMethCall::~ReportInvalidMethCall() {
    receiver_->forgetIt();
}

void ReportInvalidMethCall::run() {
    // Null if the receiver is gone or is no NwObj; the line then shows an empty name.
    auto* object = dynamic_cast<NwObj*>(receiver_->getOLObject());
    const std::string line = "Invalid MethCall event for '" +
                             (object ? object->getPath().value_or("") : std::string()) +
                             "' was deleted.\n";
    consoleWrite(line.c_str(), consoleDebug);
}
