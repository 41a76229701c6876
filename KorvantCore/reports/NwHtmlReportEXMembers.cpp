// The members that the method language reaches on an extended HTML report.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/reports/ReportPage.h"
#include "KorvantCore/reports/ReportTranslator.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <cmath>

namespace {

namespace NwHtmlReportEXMember {
// The English and German rows of a member share one id, so accessReportMember has no need to know
// which language the caller used.
enum Id : std::int32_t {
    content = 1,
    tocLevels = 2,
    append = 10,
    appendLine = 11,
    appendPlainText = 12,
    save = 13,
    show = 14,
    close = 15,
    windowWidth = 16,
    windowHeight = 17,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(content, "Content", english, dtString).writable(),
    member(content, "Inhalt", german, dtString).writable(),
    member(tocLevels, "TocLevels", english, dtInteger).writable(),
    member(tocLevels, "IvzEbenen", german, dtInteger).writable(),
    member(append, "append", english, dtVoid).method().args({dtString}, 1).help("Text:string"),
    member(append, "anhängen", german, dtVoid).method().args({dtString}, 1).help("Text:string"),
    member(appendLine, "appendLine", english, dtVoid).method().args({dtString}, 1).help("Text:string"),
    member(appendLine, "anhängeZeile", german, dtVoid).method().args({dtString}, 1).help("Text:string"),
    member(appendPlainText, "appendPlainText", english, dtVoid).method().args({dtString}, 1).help("PlainText:string"),
    member(appendPlainText, "anhängeKlartext", german, dtVoid).method().args({dtString}, 1).help("Klartext:string"),
    member(save, "save", english, dtVoid).method().args({dtString}, 1).help("FileName:string"),
    member(save, "speichern", german, dtVoid).method().args({dtString}, 1).help("Dateiname:string"),
    member(show, "show", english, dtVoid).method(),
    member(show, "zeige", german, dtVoid).method(),
    member(close, "close", english, dtBoolean).method(),
    member(close, "schließen", german, dtBoolean).method(),
    member(windowWidth, "WindowWidth", both, dtInteger).writable(),
    member(windowHeight, "WindowHeight", both, dtInteger).writable(),
    endOfRows(NwHtmlReportEX::members),
};
// clang-format on
} // namespace NwHtmlReportEXMember

// Longer file names are cut, as the system's paths end there.
constexpr std::size_t maxPathCharacters = 259;

// The name comes from the request, so error texts show the member under the name found there.
// Without a name the text is empty.
const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

// The null check is needed because a std::string must not be built from a null pointer.
std::string textOf(const TransientObject& value) {
    const char* text = value.getString();
    return text ? text : "";
}

// An integer, or a real truncated when it fits 32 bits (else 0).
std::int32_t integerOf(const TransientObject& value) {
    if (value.getKind() == TransientObject::kindInteger)
        return value.getInteger();
    // The range is tested before the cast, since converting a real that does not fit is undefined
    // in C++. 2.9 gives 2, -2.9 gives -2, and 3000000000.0 gives 0, as do infinity and
    // not-a-number.
    const double real = value.numericValue();
    if (!std::isfinite(real) || real < -2147483648.0 || real > 2147483647.0)
        return 0;
    return static_cast<std::int32_t>(real);
}

} // namespace

// The page of a report whose description saves or shows it would hold the report itself.
bool NwHtmlReportEX::refuseWhileTranslated(MemberAccess& request) const {
    // The count is above zero between beginTranslation and the matching endTranslation. A true
    // result means that the error is already set and the caller has only to leave.
    if (!isBeingTranslated())
        return false;
    request.result->setErrorId(ReportTranslator::containsItselfMessage);
    return true;
}

constinit MemberTable NwHtmlReportEX::members("NwHtmlReportEX", NwHtmlReportEXMember::rows);

std::unique_ptr<MemberList> NwHtmlReportEX::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

bool NwHtmlReportEX::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool NwHtmlReportEX::accessMember(MemberAccess& request) {
    // The first callback serves the ids of this class, the second passes the request on to the
    // icon.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessReportMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

void NwHtmlReportEX::setComErrorValue(MemberAccess& request, const char* member,
                                      std::uint32_t code) {
    // The text reads like "save: " followed by what ReportPage says about the code.
    const std::string text = std::string(member) + ": " + ReportPage::errorCodeText(code);
    request.result->setError(text.c_str());
}

// The return value says whether the id belongs to this class, not whether the call succeeded.
// Failures are reported through request.result and still return true.
bool NwHtmlReportEX::accessReportMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwHtmlReportEXMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // The argument is read when the lambda is called, not here, because show, close and the
    // attributes have none to read. The cases that call it are the methods declared with one
    // string argument.
    const auto argument = [&] { return textOf(*request.arguments[0]); };
    switch (id) {
    case M::content:
        if (write) {
            setContent(textOf(*request.assigned));
        } else {
            result.setString(content().c_str());
            // Reading also reports where the value comes from: 1 for the report's own, 0 for one
            // shared with the origin. The other attributes follow the same rule.
            request.ownership = owns(ownContent) ? 1 : 0;
        }
        return true;
    case M::tocLevels:
        if (write) {
            // setTocLevels has changed nothing when it refuses, so assigning 5 leaves the old
            // level in force. A real that integerOf turns into 0 is refused in the same way.
            if (!setTocLevels(integerOf(*request.assigned)))
                result.setErrorId(outOfRangeMessage);
        } else {
            result.setInteger(tocLevels_);
            request.ownership = owns(ownTocLevels) ? 1 : 0;
        }
        return true;
    case M::windowWidth:
    case M::windowHeight:
        if (write) {
            // Both sizes share one ownership bit, so setting either makes both own. Assigning a
            // width of 1000 to a report sharing 900 by 600 leaves it owning 1000 by 600, and a
            // later change of height at the origin no longer reaches it.
            const std::int32_t value = integerOf(*request.assigned);
            if (id == M::windowWidth)
                setWindowSize(value, windowHeight_);
            else
                setWindowSize(windowWidth_, value);
        } else {
            result.setInteger(id == M::windowWidth ? windowWidth_ : windowHeight_);
            request.ownership = owns(ownWindowSize) ? 1 : 0;
        }
        return true;
    case M::append:
        appendContent(argument());
        return true;
    case M::appendLine:
        // The line feed follows the text: appending "a" and then "b" as lines to an empty content
        // gives "a\nb\n". An empty argument adds a blank line.
        appendContent(argument() + "\n");
        return true;
    case M::appendPlainText:
        appendPlainText(argument());
        return true;
    case M::save: {
        // This comes first, so a save called from the report's own description ends before a path
        // is formed or a page built.
        if (refuseWhileTranslated(request))
            return true;
        std::u16string path = BaseDLL::toUnicodeString(argument().c_str());
        if (path.size() > maxPathCharacters)
            path.resize(maxPathCharacters);
        // Access must be settled before save, which writes the file.
        if (Interpreter::refuseComputerAccess(request))
            return true;
        // Zero means success and leaves the result untouched; another code becomes the error text.
        if (const std::uint32_t code = save(path))
            setComErrorValue(request, memberName(request), code);
        return true;
    }
    case M::show:
        if (refuseWhileTranslated(request))
            return true;
        // Unlike the menu command, which opens a message, the method reports the failure as an
        // error of the call.
        if (!show())
            setComErrorValue(request, memberName(request), ReportPage::noWindowCode);
        return true;
    case M::close:
        // Closing a report that has no open window is not an error; the result is just false.
        result.setBoolean(close());
        return true;
    default:
        return false;
    }
}
