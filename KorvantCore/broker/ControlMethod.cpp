/*
 * Turns the path a control holds into a method and wraps the values of a request or a sensor as
 * the transient objects that the method takes. Finding the method and building its arguments are
 * separate steps that share no state.
 */
#include "KorvantCore/broker/ControlMethod.h"

#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

// An unset control and a model being taken down give null without a message. Only a path that
// leads to no method is reported, so null alone does not tell the caller that an error was shown.
MethodCore* ControlMethod::resolve(const PathVar& control, std::uint32_t kindText, NwObj& object) {
    if (control.isVoid() || TolvaneObject::deletionRoot())
        return nullptr;
    MethodCore* method = control.resolveMethod(object.getFrameOrFolder(), &object);
    if (method)
        return method;
    const std::string path = control.getPath().value_or("");
    const std::string holder = object.getPath().value_or("");
    ResMessage kind = ResMessage::loadUtf8(kindText);
    ResMessage::loadUtf8With3(missingMessage, MsgArg::fromString(kind.formatUtf8()),
                              MsgArg::fromString(path.c_str()), MsgArg::fromString(holder.c_str()))
        .reportErrorUtf8();
    return nullptr;
}

std::vector<TransientObject*> ControlMethod::requestArguments(const ServiceRequestList& request) {
    TransientObject* station = TransientObject::allocate();
    station->setObject(&request.importer().owner());
    TransientObject* kind = TransientObject::allocate();
    kind->setInteger(request.importer().kind());
    return {station, kind};
}

// The values fill from the front and count says how many are set: with one parameter the second
// pointer stays null and outside view().
ControlMethod::SensorArguments ControlMethod::sensorArguments(const MethodCore& method,
                                                              std::int32_t id, bool flag) {
    SensorArguments arguments;
    const std::int32_t parameters = method.parameterCount();
    if (parameters > 0) {
        TransientObject* sensor = TransientObject::allocate();
        sensor->setInteger(id);
        arguments.values[arguments.count++] = sensor;
    }
    if (parameters > 1) {
        TransientObject* value = TransientObject::allocate();
        value->setBoolean(flag);
        arguments.values[arguments.count++] = value;
    }
    return arguments;
}
