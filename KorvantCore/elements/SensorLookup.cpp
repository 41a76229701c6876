/*
 * Reads script arguments for the sensor lists, refuses calls that are not allowed and words the
 * reports about changed ids. The templates in the header call these functions for either kind of
 * list. Refusals go into the result object, id changes into the merge report or onto the console,
 * and nothing is kept between calls.
 */
#include "KorvantCore/elements/SensorLookup.h"

#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

std::int32_t SensorLookup::firstArgument(const MemberAccess& request) {
    // The 0 for a missing argument is refused by `sensorNo`, whose numbers start at 1.
    return request.argumentCount > 0 ? truncatedInt32(request.arguments[0]->numericValue()) : 0;
}

const TransientObject* SensorLookup::argument(const MemberAccess& request, std::int32_t index) {
    return index < request.argumentCount ? request.arguments[index] : nullptr;
}

bool SensorLookup::positionArgument(const MemberAccess& request, double& position) {
    const TransientObject* first = argument(request, 0);
    position = first ? first->numericValue() : 0;
    // Asked this way round, the test also refuses a value that is not a number.
    if (position >= 0)
        return true;
    request.result->setErrorIdString(argumentOutOfRangeMessage, "1");
    return false;
}

bool SensorLookup::refusedInFormula(TransientObject& result) {
    if (!Interpreter::statementsForbidden())
        return false;
    result.setErrorIdString(notInFormulasMessage, "deleteSensor");
    return true;
}

void SensorLookup::reportIdChange(bool& headed, const std::string& link, std::int32_t old,
                                  std::int32_t id) {
    // The flag is the caller's, so a relinking that changes no id leaves no heading behind.
    if (!headed) {
        MergeReport::addHeadingFromResource(conflictingIdsHeading, true);
        headed = true;
    }
    // The temporary strings live until the whole call ends, so their c_str pointers stay valid in
    // it.
    MergeReport::appendMessage(
        ResMessage::loadUtf8With3(idChangedLine, MsgArg::fromString(link.c_str()),
                                  MsgArg::fromString(std::to_string(old).c_str()),
                                  MsgArg::fromString(std::to_string(id).c_str())));
}

void SensorLookup::reportReadId(const std::optional<std::string>& path, std::int32_t read,
                                std::int32_t id) {
    const std::string line = path.value_or(std::string{}) + ": sensor id " + std::to_string(read) +
                             " read as " + std::to_string(id);
    consoleWriteLine(line.c_str(), consoleInfo);
}
