// The members that the method language reaches on an HTML report.
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <cmath>

namespace {

namespace NwHtmlReportMember {
// The ids tie the name rows to the switch in accessReportMember. Several rows may share one id:
// "Filename" and "Dateiname" both lead to 13, so one case serves each spelling. A new id needs its
// rows and a case, because an id without a case ends in the default branch and counts as not
// handled.
enum Id : std::int32_t {
    show = 1,
    close = 2,
    save = 3,
    pagesLayout = 4,
    simName = 5,
    simVersion = 6,
    inCharge = 7,
    locked = 8,
    refreshInterval = 9,
    windowWidth = 10,
    windowHeight = 11,
    clearLayout = 12,
    filename = 13,
    saveToDirectory = 14,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(show, "show", english, dtVoid).method(),
    member(show, "zeige", german, dtVoid).method(),
    member(close, "close", english, dtBoolean).method(),
    member(close, "schliesse", german, dtBoolean).method(),
    member(save, "save", english, dtBoolean).method(),
    member(save, "speichere", german, dtBoolean).method(),
    member(pagesLayout, "pagesLayout", english, dtVoid).method().args({dtAny}, 1).help("(Table:any)"),
    member(pagesLayout, "seitenLayout", german, dtVoid).method().args({dtAny}, 1).help("(Tabelle:any)"),
    member(simName, "SimName", both, dtString).writable(),
    member(simVersion, "SimVersion", both, dtString).writable(),
    member(inCharge, "InCharge", english, dtString).writable(),
    member(inCharge, "Verantwortlicher", german, dtString).writable(),
    member(locked, "Locked", english, dtBoolean).writable(),
    member(locked, "Verriegelt", german, dtBoolean).writable(),
    member(refreshInterval, "RefreshInterval", english, dtInteger).writable(),
    member(refreshInterval, "AktualisierungsIntervall", german, dtInteger).writable(),
    member(windowWidth, "WindowWidth", english, dtInteger).writable(),
    member(windowWidth, "FensterBreite", german, dtInteger).writable(),
    member(windowHeight, "WindowHeight", english, dtInteger).writable(),
    member(windowHeight, "FensterHöhe", german, dtInteger).writable(),
    member(clearLayout, "clearLayout", english, dtVoid).method(),
    member(clearLayout, "löscheLayout", german, dtVoid).method(),
    member(clearLayout, "loescheLayout", outdated, dtVoid).method(),
    member(filename, "Filename", english, dtString).writable(),
    member(filename, "Dateiname", german, dtString).writable(),
    member(saveToDirectory, "SaveToDirectory", english, dtString).writable(),
    member(saveToDirectory, "InVerzeichnisSpeichern", german, dtString).writable(),
    member(saveToDirectory, "SaveToFolder", outdated, dtString).writable(),
    member(saveToDirectory, "InOrdnerSpeichern", outdated, dtString).writable(),
    endOfRows(NwHtmlReport::members),
};
// clang-format on
} // namespace NwHtmlReportMember

// An integer, or a real truncated when it fits 32 bits (else 0), kept in 16 bits.
std::uint16_t sixteenBitsOf(const TransientObject& value) {
    // An integer keeps its low 16 bits and is not clamped: 70000 becomes 4464 and -1 becomes
    // 65535.
    if (value.getKind() == TransientObject::kindInteger)
        return static_cast<std::uint16_t>(value.getInteger());
    // The test has to come before the cast, since converting a NaN, an infinity or a double
    // outside the 32-bit range to an integer is undefined in C++.
    const double real = value.numericValue();
    if (!std::isfinite(real) || real < -2147483648.0 || real > 2147483647.0)
        return 0;
    // The first cast cuts the fraction towards zero and the second keeps the low 16 bits, so -1.5
    // becomes -1 and then 65535.
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(real));
}

// A value that yields no text pointer is stored as an empty string, because a std::string must not
// be built from null.
std::string assignedText(const TransientObject& value) {
    const char* text = value.getString();
    return text ? text : "";
}

} // namespace

// constinit makes this table part of constant initialization, so it does not depend on the order
// in which other files set up their static objects.
constinit MemberTable NwHtmlReport::members("NwHtmlReport", NwHtmlReportMember::rows);

std::unique_ptr<MemberList> NwHtmlReport::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

// The question to NwIcon is handed over as a callback, so the table decides whether it is asked at
// all.
bool NwHtmlReport::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// Both callbacks hold the request by reference and are valid only for the length of this call.
bool NwHtmlReport::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessReportMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// True means that the id was handled, not that the action succeeded: a refused save also returns
// true.
bool NwHtmlReport::accessReportMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwHtmlReportMember;
    // This reference is formed for every id, so a request needs a result object even when it
    // assigns a value or calls a method that returns nothing.
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // Shared path of the string properties. An assignment goes through the setter and leaves
    // result and ownership alone; a read fills the result and reports in ownership whether the
    // flag marks the value as the report's own.
    const auto text = [&](const std::string& value, OwnFlag flag,
                          void (NwHtmlReport::*set)(std::string)) {
        if (write) {
            (this->*set)(assignedText(*request.assigned));
        } else {
            result.setString(value.c_str());
            request.ownership = owns(flag) ? 1 : 0;
        }
        return true;
    };
    // The same path for the 16-bit properties, with assigned numbers reduced by sixteenBitsOf.
    const auto number = [&](std::uint16_t value, OwnFlag flag,
                            void (NwHtmlReport::*set)(std::uint16_t)) {
        if (write) {
            (this->*set)(sixteenBitsOf(*request.assigned));
        } else {
            result.setInteger(value);
            request.ownership = owns(flag) ? 1 : 0;
        }
        return true;
    };
    switch (id) {
    case M::show:
        show();
        return true;
    case M::close:
        result.setBoolean(close());
        return true;
    case M::save: {
        // The target is worked out before anything is written, because the access decision below
        // depends on where the file would go.
        const std::filesystem::path target = saveTarget();
        // Without a target nothing is written, which the caller must not take for success.
        if (target.empty()) {
            result.setBoolean(false);
            return true;
        }
        // The order matters: refuseComputerAccess is asked only for a target outside the model
        // folder. When it refuses, nothing is saved and this case sets no result itself.
        if (ModelFolderAccess::isInModelFolder(target) ||
            !Interpreter::refuseComputerAccess(request))
            result.setBoolean(NwHtmlReport::save());
        return true;
    }
    case M::pagesLayout:
        // The index relies on the rows above, which declare one argument for both names of this
        // method.
        pagesLayout(*request.arguments[0], result);
        return true;
    case M::clearLayout:
        clearLayout();
        return true;
    case M::simName:
        return text(simName_, ownSimName, &NwHtmlReport::setSimName);
    case M::simVersion:
        return text(simVersion_, ownSimVersion, &NwHtmlReport::setSimVersion);
    case M::inCharge:
        return text(inCharge_, ownInCharge, &NwHtmlReport::setInCharge);
    case M::filename:
        return text(saveFile_, ownSaveFile, &NwHtmlReport::setSaveFile);
    case M::saveToDirectory:
        return text(saveDir_, ownSaveDir, &NwHtmlReport::setSaveDir);
    case M::locked:
        if (write) {
            setLocked(request.assigned->getBoolean());
        } else {
            result.setBoolean(isLocked());
            // The locked state has no flag of its own here; its ownership is read from
            // ownBehavior.
            request.ownership = owns(ownBehavior) ? 1 : 0;
        }
        return true;
    case M::refreshInterval:
        return number(refreshInterval_, ownRefreshInterval, &NwHtmlReport::setRefreshInterval);
    case M::windowWidth:
        return number(windowWidth_, ownWindowWidth, &NwHtmlReport::setWindowWidth);
    case M::windowHeight:
        return number(windowHeight_, ownWindowHeight, &NwHtmlReport::setWindowHeight);
    default:
        return false;
    }
}
