/*
 * Answers a request for an object's statistics table as HTML. The arguments become texts and go to
 * StatisticsTable, which writes into a buffer and reports its findings in a request record. The
 * answer is then chosen in a fixed order: an error message, the drain's own table, a refusal, or
 * the HTML.
 */
#include "KorvantCore/attributes/StatisticsHtmlMember.h"

#include "KorvantCore/attributes/StatisticTableRules.h"
#include "KorvantCore/attributes/StatisticTableType.h"
#include "KorvantCore/attributes/StatisticsTable.h"
#include "KorvantCore/elements/DrainHtmlTable.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Strings are taken as they are, with a null one as empty text; values of other kinds are printed.
// The order of the arguments is kept.
std::vector<std::string> argumentTexts(const MemberAccess& request) {
    std::vector<std::string> texts;
    for (std::int32_t index = 0; index < request.argumentCount; ++index) {
        const TransientObject& argument = *request.arguments[index];
        std::string text;
        if (argument.getKind() == TransientObject::kindString)
            text = argument.getString() ? argument.getString() : "";
        else
            argument.printOn(text);
        texts.push_back(std::move(text));
    }
    return texts;
}

// A type the object does not offer, or whose statistics it does not gather, gives no rows: the
// member says so rather than answering an empty text.
void refuseEmptyTable(NwObj& object, int type, TransientObject& result) {
    // An object without a path is named by an empty text in the message.
    std::string path = object.getPath().value_or("");
    std::vector<int> offered;
    StatisticTableRules::validStatisticTableTypes(&object, offered);
    // If the object offers 1, 2 and 5 to 13, type 5 yields the message that statistics are off,
    // while type 30 yields the other one with the keyword "Broker". The type must lie in 1 to 39,
    // because its keyword is read by position.
    if (std::find(offered.begin(), offered.end(), type) != offered.end())
        result.setErrorIdArg(StatisticsHtmlMember::statisticsOffMessage,
                             MsgArg::fromString(path.c_str()));
    else
        result.setErrorIdArgs2(StatisticsHtmlMember::notGatheredMessage,
                               MsgArg::fromString(path.c_str()),
                               MsgArg::fromString(StatisticTableType::of(type).keyword()));
}

// A drain asked for no statistics table answers the table of the part types it deleted.
bool answerDrainTable(const NwObj& object, const std::vector<std::string>& arguments,
                      TransientObject& result) {
    const PE_Drain* drain = PE_Drain::ofStation(object);
    if (!drain)
        return false;
    HtmlTextBuffer html;
    // Anything but 0 is an error message, and the buffer's content is then dropped.
    if (std::uint32_t message = DrainHtmlTable::write(*drain, html, arguments))
        result.setErrorId(message);
    else
        result.setString(html.text().c_str());
    return true;
}

} // namespace

bool StatisticsHtmlMember::answer(NwObj& object, MemberAccess& request) {
    if (!StatisticTableRules::hasStatisticsTables(&object))
        return false;
    TransientObject& result = *request.result;
    HtmlTextBuffer html;
    StatisticsTable::Request table;
    const std::vector<std::string> arguments = argumentTexts(request);
    bool joined = StatisticsTable::appendStatisticsTable(&object, html, arguments, table);
    std::uint32_t message = table.message;
    // finishPending runs on both paths, but its message counts only if a table was joined and no
    // earlier error stands.
    if (joined && !message)
        message = StatisticsTable::finishPending(html);
    else
        StatisticsTable::finishPending(html);
    // Errors come before the drain's table, so a request that failed with a message never falls
    // back to it.
    if (message) {
        result.setErrorId(message);
        return true;
    }
    if (!joined)
        return answerDrainTable(object, arguments, result);
    // Statistics that have gathered nothing yet write no table, as in a report.
    if (html.empty() && !table.gathered) {
        // Reached only if no HTML was written and the request was not marked as gathered; an empty
        // text with that mark is a valid answer.
        refuseEmptyTable(object, table.type, result);
        return true;
    }
    result.setString(html.text().c_str());
    return true;
}
