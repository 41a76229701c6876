// The variable's members in the method language: its value and what the value record offers of
// itself, and the display, comment and DDE settings.
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

namespace NwDataMember {
// An id joins the rows below to the branches that answer them. The English, German and outdated
// names of a member share one id, so a single branch serves every spelling.
enum Id : std::int32_t {
    value = NwData::valueMemberId,
    increment = 2,
    initValue = 3,
    dataType = 4,
    inheritValue = 5,
    asString = 6,
    unshare = 7,
    randomSeed = 8,
    comment = 9,
    color = 10,
    font = 11,
    transparent = 12,
    showDataType = 13,
    showUnit = 14,
    decimalPlaces = 15,
    statisticsActive = 16,
    statisticsTable = 17,
    ddeHotlinks = 18,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(value, "Value", english, dtAny).observable().writable().in(categorySimulation),
    member(value, "Wert", german, dtAny).observable().writable().in(categorySimulation),
    member(increment, "increment", english, dtReal).method().args({dtReal}, -1).help("[value:real]"),
    member(increment, "inkrementieren", german, dtReal).method().args({dtReal}, -1).help("[Wert:real]"),
    member(initValue, "InitValue", english, dtAny).writable().in(categorySimulation),
    member(initValue, "Anfangswert", german, dtAny).writable().in(categorySimulation),
    member(dataType, "DataType", english, dtString).writable().expert().in(categorySimulation),
    member(dataType, "Datentyp", german, dtString).writable().expert().in(categorySimulation),
    member(inheritValue, "InheritValue", english, dtBoolean).writable(),
    member(inheritValue, "ErbeWert", german, dtBoolean).writable(),
    member(asString, "asString", english, dtString).method(),
    member(asString, "alsString", german, dtString).method(),
    member(unshare, "unshare", english, dtVoid).method(),
    member(unshare, "hebeGemeinsameVerwendungAuf", german, dtVoid).method(),
    member(randomSeed, "RandomSeed", english, dtInteger).writable().expert(),
    member(randomSeed, "ZufallszahlenStartwert", german, dtInteger).writable().expert(),
    member(comment, "Comment", english, dtString).writable(),
    member(comment, "Kommentar", german, dtString).writable(),
    member(color, "Color", english, dtInteger).writable().expert(),
    member(color, "Farbe", german, dtInteger).writable().expert(),
    member(font, "Font", english, dtInteger).writable().expert(),
    member(font, "Schrift", german, dtInteger).writable().expert(),
    member(transparent, "Transparent", both, dtBoolean).writable().expert(),
    member(showDataType, "ShowDataType", english, dtBoolean).writable().expert(),
    member(showDataType, "TypAnzeige", german, dtBoolean).writable().expert(),
    member(showUnit, "ShowUnit", english, dtBoolean).writable().expert(),
    member(showUnit, "EinheitenAnzeige", german, dtBoolean).writable().expert(),
    member(decimalPlaces, "DecimalPlaces", english, dtInteger).writable().expert(),
    member(decimalPlaces, "Dezimalstellen", german, dtInteger).writable().expert(),
    member(statisticsActive, "StatisticsActive", english, dtBoolean).writable(),
    member(statisticsActive, "StatistikAktiv", german, dtBoolean).writable(),
    member(statisticsTable, "getStatisticsTable", english, dtAny).in(categoryStatistics).args({dtTable}, -1).help("[Table:table]"),
    member(statisticsTable, "holeStatistikTabelle", german, dtAny).in(categoryStatistics).args({dtTable}, -1).help("[Tabelle:table]"),
    member(ddeHotlinks, "SupportDDEhotlinks", english, dtBoolean).writable().expert(),
    member(ddeHotlinks, "DDEHotlinksUnterstützen", german, dtBoolean).writable().expert(),
    member(value, "Val", outdated, dtAny).observable().writable().in(categorySimulation).help("Value"),
    member(initValue, "InitVal", outdated, dtAny).writable().in(categorySimulation).help("InitValue"),
    member(ddeHotlinks, "DDEHotlinksUnterstuetzen", outdated, dtBoolean).writable().expert().help("SupportDDEhotlinks"),
    endOfRows(NwData::members),
};
// clang-format on

// Members of the object model that a variable does not offer.
constinit const char* const hiddenNames[] = {
    "InitCtrl",       "InitSt",       "RelabelCtrl",      "UmetikettierenSt",
    "AvailableCtrl",  "VerfügbarSt",  "NotAvailableCtrl", "NichtVerfügbarSt",
    "ConnectCtrl",    "VerbindenSt",  "FailCtrl",         "StörenSt",
    "PauseCtrl",      "PausierenSt",  "CloseCtrl",        "SchliessenSt",
    "deleteMovables", "vernichteBEs", "initStat",         "statistics",
    "statistik",      "getHTMLCode",  "holeHTMLCode",     nullptr};
} // namespace NwDataMember

// Lookup, listing and the user attribute check further down all go through this table, so a new
// member needs its row here as well as a branch in one of the access methods.
constinit MemberTable NwData::members("NwData", NwDataMember::rows, NwDataMember::hiddenNames);

// The first function answers the ids of the member table, the second the requests that go on to
// the value's distribution and then to NwObj. A refused assignment still returns true: the request
// was handled, and the error id in the result tells the caller what went wrong.
bool NwData::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            const bool write = request.mode == MemberAccess::assignment;
            TransientObject& result = *request.result;
            if (id == NwDataMember::value) {
                if (!write) {
                    value_.getValue(result, this);
                    // The ownership of a read is 1 for a value of the variable's own and 0 for an
                    // inherited one. The other readable settings report theirs in the same way
                    // from their own marks.
                    request.ownership = value_.isValueOwn() ? 1 : 0;
                } else if (!assignValue(*request.assigned)) {
                    result.setErrorId(incompatibleMessage);
                }
            } else if (id != NwDataMember::dataType) {
                // Each of the three methods returns false for an id it does not know, and || stops
                // at the first that handles it. An id must therefore be answered in one of them
                // only.
                return accessValueMember(id, request) || accessSetting(id, request) ||
                       accessDisplaySetting(id, request);
            } else if (!write) {
                result.setString(FreeAttr::typeName(value_.type()));
                // The type has its own ownership test, separate from that of the value, so the two
                // can be reported differently.
                request.ownership = value_.hasOwnType() ? 1 : 0;
            } else if (!setDataType(request.assigned->getString())) {
                result.setErrorId(incompatibleMessage);
            }
            return true;
        },
        [&] {
            // A random time's distribution answers the names it knows; what changes it goes
            // on to the derived variables that inherit it.
            if (!value_.accessDistributionMember(*this, request))
                return NwObj::accessMember(request);
            if (request.mode == MemberAccess::assignment)
                passValueToDerivatives(true);
            return true;
        });
}

// What the value record offers of itself.
bool NwData::accessValueMember(std::int32_t id, MemberAccess& request) {
    const bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    switch (id) {
    case NwDataMember::increment:
        // The change step follows only if the value record returns true for the increment;
        // otherwise the request ends without it.
        if (value_.readSubMember(FreeAttr::subIncrement, request))
            runChangeStep();
        return true;
    case NwDataMember::inheritValue:
        // The result of writeInheritValue is ignored here, so writing to a variable without an
        // origin changes nothing and raises no error.
        if (write)
            writeInheritValue(request.assigned->getBoolean());
        else
            result.setBoolean(!value_.isValueOwn());
        return true;
    case NwDataMember::asString:
        result.setString(value_.asString().c_str());
        return true;
    case NwDataMember::unshare:
        // Both tests are needed: a list variable must exist and the current type must be a list
        // type. Otherwise the caller gets the "not supported" error.
        if (ListVar* list = value_.listVariable(); list && FreeAttr::isListType(value_.type()))
            list->unshare();
        else
            result.setErrorId(notSupportedMessage);
        return true;
    // Reading and writing the start value are both left to the value record. memberTable lists
    // this member only for a value that has distribution members.
    case NwDataMember::randomSeed:
        if (write)
            value_.setSubMember(*this, FreeAttr::subRandomSeed, request, nullptr);
        else
            value_.readSubMember(FreeAttr::subRandomSeed, request);
        return true;
    case NwDataMember::statisticsActive:
        if (!write) {
            value_.readSubMember(FreeAttr::subStatisticsActive, request);
            return true;
        }
        // A write has three steps: the value record takes the setting, marks it as its own, and
        // then the derived variables are brought up to date. The mark lies in the value record,
        // not in own_.
        value_.setStatisticsActive(request.assigned->getBoolean(), this);
        value_.setStatisticsOwn(true);
        passValueToDerivatives(true);
        return true;
    case NwDataMember::statisticsTable:
        value_.readSubMember(FreeAttr::subStatisticsTable, request);
        return true;
    default:
        // False tells accessMember to try the settings next.
        return false;
    }
}

// Switches between an inherited value and an own one, and returns true only if something was
// switched.
bool NwData::writeInheritValue(bool inherit) {
    auto* origin = dynamic_cast<NwData*>(this->origin());
    // Nothing is done without an origin or if the state is already as asked: with inherit true and
    // a value that is not own, both sides are true and the method returns.
    if (!origin || inherit == !value_.isValueOwn())
        return false;
    if (!inherit) {
        // Making the value own ends here, with no update of the derived variables and no redraw.
        value_.makeValueOwn();
        return true;
    }
    // Type and value come from the origin together. The derived variables are updated before the
    // redraw, which reaches them too and must find the new content.
    value_.inheritTypeAndValue(origin->value_, this);
    passSettingsToDerivatives();
    passValueToDerivatives(true);
    redraw(true);
    return true;
}

// Handles the settings that need more than storing: the initial value, which can be refused, the
// two display switches and the checked number of decimal places. Successful changes are passed on
// to the derived variables.
bool NwData::accessSetting(std::int32_t id, MemberAccess& request) {
    const bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    const TransientObject* value = request.assigned;
    // A read reports through this whether the setting is the variable's own (1) or inherited (0).
    auto mark = [&](std::uint16_t bit) { request.ownership = (own_ & bit) ? 1 : 0; };
    switch (id) {
    case NwDataMember::initValue:
        if (write) {
            // setInitValue reports the reason of a refusal in error, which becomes the result of
            // the request.
            std::uint32_t error = 0;
            if (!setInitValue(*value, error))
                result.setErrorId(error);
            passSettingsToDerivatives();
        } else if (hasInitValue_) {
            init_.getValue(result, this);
            mark(ownInitValue);
        } else {
            // Without an initial value the read gives void, yet still says whether that absence is
            // the variable's own or inherited.
            result.setVoid();
            mark(ownInitValue);
        }
        return true;
    case NwDataMember::showDataType:
    case NwDataMember::showUnit: {
        // Both switches take the same path, and this flag picks the setter, the field and the mark
        // that belong together.
        const bool type = id == NwDataMember::showDataType;
        if (write) {
            if (type)
                setShowDataType(value->getBoolean());
            else
                setShowUnit(value->getBoolean());
            passSettingsToDerivatives();
            // The type name and the unit are part of the drawn text, so its rectangle can change
            // size here and in the derived variables.
            redraw(true);
        } else {
            result.setBoolean(type ? showDataType_ : showUnit_);
            mark(type ? ownShowDataType : ownShowUnit);
        }
        return true;
    }
    case NwDataMember::decimalPlaces:
        if (!write) {
            result.setInteger(decimalPlaces_);
            // The kind is tested first, so setDecimalPlaces never sees a value that is not an
            // integer: a real 2.0 is refused just as a number outside the range is.
            mark(ownDecimalPlaces);
        } else if (value->getKind() != TransientObject::kindInteger ||
                   !setDecimalPlaces(value->getInteger())) {
            // The message quotes the number of places still in force, as the refused one was not
            // stored. The lower limit of -1 selects the format without fixed places in valueText.
            result.setErrorIdArgs2(outOfRangeMessage, MsgArg::fromInt(decimalPlaces_),
                                   MsgArg::fromString("[-1,16]"));
        } else {
            passSettingsToDerivatives();
            redraw(true);
        }
        return true;
    default:
        return false;
    }
}

// Comment, colour, font, transparency and the DDE setting: stored with their mark, passed to
// the derived variables.
bool NwData::accessDisplaySetting(std::int32_t id, MemberAccess& request) {
    const bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    const TransientObject* value = request.assigned;
    std::uint16_t bit = 0;
    switch (id) {
    case NwDataMember::comment:
        bit = ownComment;
        if (write) {
            const char* text = value->getString();
            // A null text is stored as an empty comment, since a std::string must not be assigned
            // a null pointer.
            comment_ = text ? text : "";
        } else {
            result.setString(comment_.c_str());
        }
        break;
    case NwDataMember::color:
        bit = ownTextColor;
        // Only the low 24 bits are kept, so -1 is stored as 0xFFFFFF and reads back as 16777215.
        if (write)
            textColor_ = static_cast<std::uint32_t>(value->getInteger()) & 0xFFFFFF;
        else
            result.setInteger(static_cast<std::int32_t>(textColor_));
        break;
    case NwDataMember::font:
        bit = ownFont;
        if (write) {
            // The method language counts fonts from 1 to 4 while fontIndex_ counts from 0 to 3: a
            // written 3 is stored as 2 and read back as 3, whereas 7 is stored as 0 and read back
            // as 1.
            const std::int32_t chosen = value->getInteger();
            // Out of range is not refused: it selects the first font.
            fontIndex_ = static_cast<std::uint8_t>(chosen >= 1 && chosen <= 4 ? chosen - 1 : 0);
        } else {
            result.setInteger(fontIndex_ + 1);
        }
        break;
    case NwDataMember::transparent:
        bit = ownTransparent;
        if (write)
            transparent_ = value->getBoolean();
        else
            result.setBoolean(transparent_);
        break;
    case NwDataMember::ddeHotlinks:
        bit = ownDdeHotlinks;
        if (write)
            ddeHotlinks_ = value->getBoolean();
        else
            result.setBoolean(ddeHotlinks_);
        break;
    default:
        return false;
    }
    if (!write) {
        request.ownership = (own_ & bit) ? 1 : 0;
        return true;
    }
    // A write makes the setting the variable's own even if it stores the value that was already
    // there.
    own_ |= bit;
    passSettingsToDerivatives();
    // Neither the comment nor the DDE setting appears in the drawn text, so a change of them needs
    // no repaint.
    if (bit != ownComment && bit != ownDdeHotlinks)
        redraw(true);
    return true;
}

// Starts from the visible members of NwObj and this table and then fits the list to the current
// value, so it holds only until the type changes.
std::unique_ptr<MemberList> NwData::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(NwObj::memberTable());
    // Without distribution members there is nothing to seed, and the start value is taken off the
    // list.
    if (std::unique_ptr<MemberList> distribution = value_.distributionMembers())
        list->mergeUnique(*distribution);
    else
        list->removeById(members, NwDataMember::randomSeed);
    // Matches accessValueMember, which refuses the call for a type that is not a list.
    if (!FreeAttr::isListType(value_.type()))
        list->removeById(members, NwDataMember::unshare);
    return list;
}

// Observable members are downgraded to plain values for random times and methods, whose value is
// taken to change without an assignment that could notify an observer.
int NwData::memberKind(const ZYQ_TableStringEntry* name) {
    const int kind = members.memberKindOr(name, [&] { return NwObj::memberKind(name); });
    const bool changesUnwritten =
        value_.type() == FreeAttr::typeRandTime || value_.type() == FreeAttr::typeMethod;
    // The lookup in this table limits the downgrade to the variable's own members; one that NwObj
    // declares observable stays so.
    return kind == memberObservable && changesUnwritten && members.find(name) ? int{memberValue}
                                                                              : kind;
}

// A name the table does not know is left to NwObj, whose id is then returned instead.
std::int32_t NwData::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwObj::memberId(name); });
}

// The table decides first and can ask NwObj through the function, so names from both levels are
// considered.
bool NwData::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwObj::canAddUserAttribute(name); });
}
