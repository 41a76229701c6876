/*
 * Lets scripts call the plotter's methods and read or assign its settings by name. The member
 * table maps English, German and outdated names to ids, and requests for names it does not own go
 * on to NwDisplay. accessOwnMember runs the plotter's methods itself, passes calls about a single
 * channel to callChannelMethod, and splits the rest into reads and assignments. Assigning a
 * setting also sets its own flag, which reads report back as ownership, and is followed by
 * propagateToDerivatives.
 */
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/objects/NonStationMembers.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <limits>

namespace NwXYPlotterMember {
// Several rows can share one id: "reset", "rücksetzen" and the outdated "ruecksetzen" all arrive
// in accessOwnMember as reset. A further spelling therefore needs a row but no new case.
enum Id : std::int32_t {
    update = 1,
    grid,
    scrollBar,
    legend,
    xScale,
    buffSize,
    sampler,
    plotter,
    sampleInterval,
    reset,
    mapAt,
    unmap,
    rescale,
    numChannels,
    createChannel,
    deleteChannel,
    setPath,
    setComment,
    setScale,
    setZeroLevel,
    setPenWidth,
    setColor,
    sample,
    setChannelActive,
    exportData
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(update, "update", english, dtVoid).method().args({dtTime}, 1).help("UpdateInterval:time"),
    member(update, "zeichnen", german, dtVoid).method().args({dtTime}, 1).help("Zeitspanne:time"),
    member(grid, "Grid", english, dtBoolean).writable(),
    member(grid, "Gitter", german, dtBoolean).writable(),
    member(scrollBar, "Scrollbar", english, dtBoolean).writable(),
    member(scrollBar, "Scrollbalken", german, dtBoolean).writable(),
    member(legend, "Legend", english, dtBoolean).writable(),
    member(legend, "Legende", german, dtBoolean).writable(),
    member(xScale, "XScale", english, dtTime).writable(),
    member(xScale, "XSkalierung", german, dtTime).writable(),
    member(buffSize, "BuffSize", english, dtInteger).writable(),
    member(buffSize, "Puffergröße", german, dtInteger).writable(),
    member(sampler, "Sampler", both, dtBoolean).writable(),
    member(plotter, "Plotter", both, dtBoolean).writable(),
    member(sampleInterval, "SampleInterval", english, dtTime).writable(),
    member(sampleInterval, "Sampleintervall", german, dtTime).writable(),
    member(reset, "reset", english, dtVoid).method(),
    member(reset, "rücksetzen", german, dtVoid).method(),
    member(mapAt, "mapAt", english, dtBoolean).method().args({dtInteger, dtInteger, dtInteger, dtInteger}, -4).help("[X:integer, Y:integer, Width:integer, Height:integer]"),
    member(mapAt, "zeigeFenster", german, dtBoolean).method().args({dtInteger, dtInteger, dtInteger, dtInteger}, -4).help("[X:integer, Y:integer, Breite:integer, Höhe:integer]"),
    member(unmap, "unmap", english, dtBoolean).method(),
    member(unmap, "schließeFenster", german, dtBoolean).method(),
    member(rescale, "rescale", english, dtVoid).method(),
    member(rescale, "anpassen", german, dtVoid).method(),
    member(numChannels, "NumChannels", english, dtInteger),
    member(numChannels, "AnzahlKanäle", german, dtInteger),
    member(createChannel, "createChannel", english, dtInteger).method(),
    member(createChannel, "erzeugeKanal", german, dtInteger).method(),
    member(deleteChannel, "deleteChannel", english, dtVoid).method().args({dtInteger}, 1).help("Channel:integer"),
    member(deleteChannel, "löscheKanal", german, dtVoid).method().args({dtInteger}, 1).help("Ebene:integer"),
    member(setPath, "setPath", english, dtBoolean).method().args({dtInteger, dtString}, 2).help("Channel:integer, Path:string"),
    member(setPath, "setzePfad", german, dtBoolean).method().args({dtInteger, dtString}, 2).help("Ebene:integer, Pfad:string"),
    member(setComment, "setComment", english, dtVoid).method().args({dtInteger, dtString}, 2).help("Channel:integer, Comment:string"),
    member(setComment, "setzeKommentar", german, dtVoid).method().args({dtInteger, dtString}, 2).help("Ebene:integer, Kommentar:string"),
    member(setScale, "setScale", english, dtVoid).method().args({dtInteger, dtReal}, 2).help("Channel:integer, Scale:real"),
    member(setScale, "setzeSkalierung", german, dtVoid).method().args({dtInteger, dtReal}, 2).help("Ebene:integer, Skalierung:real"),
    member(setZeroLevel, "setZeroLevel", english, dtVoid).method().args({dtInteger, dtReal}, 2).help("Channel:integer, Level:real"),
    member(setZeroLevel, "setzeNullinie", german, dtVoid).method().args({dtInteger, dtReal}, 2).help("Ebene:integer, Linie:real"),
    member(setPenWidth, "setPenWidth", english, dtVoid).method().args({dtInteger, dtInteger}, 2).help("Channel:integer, Width:integer"),
    member(setPenWidth, "setzeStiftBreite", german, dtVoid).method().args({dtInteger, dtInteger}, 2).help("Ebene:integer, Breite:integer"),
    member(setColor, "setColor", english, dtBoolean).method().args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("Channel:integer, Red:integer, Green:integer, Blue:integer"),
    member(setColor, "setzeFarbe", german, dtBoolean).method().args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("Ebene:integer, Rot:integer, Grün:integer, Blau:integer"),
    member(sample, "sample", both, dtVoid).method(),
    member(setChannelActive, "setChannelActive", english, dtVoid).method().args({dtInteger, dtBoolean}, 2).help("Channel:integer, Actice:boolean"),
    member(setChannelActive, "setzeKanalAktiv", german, dtVoid).method().args({dtInteger, dtBoolean}, 2).help("Ebene:integer, Aktiv:boolean"),
    member(exportData, "exportData", outdated, dtBoolean).method().args({dtString}, 1),
    member(exportData, "exportiereWerte", outdated, dtBoolean).method().args({dtString}, 1),
    member(reset, "ruecksetzen", outdated, dtVoid).method().help("rücksetzen"),
    member(unmap, "schliesseFenster", outdated, dtBoolean).method().help("schließeFenster"),
    member(buffSize, "Puffergroesse", outdated, dtInteger).writable().help("Puffergröße"),
    member(numChannels, "AnzahlKanaele", outdated, dtInteger).help("AnzahlKanäle"),
    member(deleteChannel, "loescheKanal", outdated, dtVoid).method().args({dtInteger}, 1).help("löscheKanal"),
    endOfRows(NwXYPlotter::members),
};
// clang-format on
} // namespace NwXYPlotterMember

// constinit makes the compiler reject anything but constant initialization, so the table is ready
// before any dynamic initializer runs. The last row can name this table because only its address
// is needed there.
constinit MemberTable NwXYPlotter::members("NwXYPlotter", NwXYPlotterMember::rows,
                                           nonStationHiddenNames);

namespace {

// Each part of a colour taken as a byte.
std::uint32_t colourPart(const TransientObject& value, int shift) {
    // Only the low 8 bits count, so a part outside 0 to 255 wraps and cannot spill into its
    // neighbours: 300 becomes 44, and -1 becomes 255.
    return (static_cast<std::uint32_t>(value.getInteger()) & 0xFFu) << shift;
}

// Integers are cast directly, while other kinds go through their numeric value and lose the
// fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
std::int32_t integerOf(const TransientObject& value) {
    const double number = value.numericValue();
    if (value.getKind() == TransientObject::kindInteger)
        return static_cast<std::int32_t>(value.getInteger());
    // A real outside the 32-bit range gives 0.
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(number);
}

} // namespace

std::unique_ptr<MemberList> NwXYPlotter::memberTable() {
    // The base class list is built first and handed in, so the result covers the members of both
    // classes.
    return members.collectVisibleMembers(NwDisplay::memberTable());
}

int NwXYPlotter::memberKind(const ZYQ_TableStringEntry* name) {
    // The base class is asked through a lambda, which leaves it to the table whether
    // NwDisplay::memberKind runs at all. memberId and canAddUserAttribute work the same way.
    return members.memberKindOr(name, [&] { return NwDisplay::memberKind(name); });
}

std::int32_t NwXYPlotter::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwDisplay::memberId(name); });
}

bool NwXYPlotter::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwDisplay::canAddUserAttribute(name); });
}

bool NwXYPlotter::accessMember(MemberAccess& request) {
    // The first callback gets the id of a member found in this table; the second passes the
    // untouched request to the base class.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwDisplay::accessMember(request); });
}

// Returns true on every path, since each id from the table counts as handled. Failures such as a
// negative delay are reported through request.result, not through the return value.
bool NwXYPlotter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case NwXYPlotterMember::update: {
        const double delay = request.arguments[0]->numericValue();
        // Zero is accepted; only a delay below zero ends in the error, and then nothing is
        // scheduled.
        if (delay < 0) {
            result.setErrorId(CommonMessages::negativeTimeValue);
            return true;
        }
        // The cast yields null when callSelf is not an OLObject, and scheduleUpdate then receives
        // that null.
        scheduleUpdate(delay, dynamic_cast<OLObject*>(request.callSelf));
        result.setVoid();
        return true;
    }
    case NwXYPlotterMember::reset:
        erase();
        result.setVoid();
        return true;
    case NwXYPlotterMember::mapAt: {
        // Arguments may be left out, so the array starts as zeros and the count goes along to tell
        // given values from missing ones. A call with 100 and 50 passes {100, 50, 0, 0} and a
        // count of 2.
        std::int32_t values[4] = {};
        const int count = std::min(request.argumentCount, 4);
        for (int i = 0; i < count; ++i)
            values[i] = integerOf(*request.arguments[i]);
        result.setBoolean(NwXYPlotter::mapAt(values, count));
        return true;
    }
    case NwXYPlotterMember::unmap:
        NwXYPlotter::unmap();
        result.setBoolean(true);
        return true;
    case NwXYPlotterMember::rescale:
        NwXYPlotter::rescale();
        result.setVoid();
        return true;
    case NwXYPlotterMember::createChannel:
        // A new channel takes over the capacity of the first one, or 0 when there is none yet.
        appendChannel(channels_.empty() ? 0 : channels_.front()->capacity());
        redraw();
        // The new count doubles as the channel's number, because scripts count channels from 1:
        // with two channels present, the call returns 3.
        result.setInteger(static_cast<std::int32_t>(channels_.size()));
        return true;
    case NwXYPlotterMember::sample:
        NwXYPlotter::sample(true);
        result.setVoid();
        return true;
    case NwXYPlotterMember::exportData:
        // The old names stay in the table so that a script using them gets this message with the
        // name it called.
        result.setErrorIdName(noLongerSupportedMessage, request.name);
        return true;
    // These share one handler because their first argument is a channel number that has to be
    // checked before use.
    case NwXYPlotterMember::deleteChannel:
    case NwXYPlotterMember::setPath:
    case NwXYPlotterMember::setComment:
    case NwXYPlotterMember::setScale:
    case NwXYPlotterMember::setZeroLevel:
    case NwXYPlotterMember::setPenWidth:
    case NwXYPlotterMember::setColor:
    case NwXYPlotterMember::setChannelActive:
        return callChannelMethod(id, request);
    default:
        break;
    }
    // Only ids of settings and the channel count get this far; the methods have returned above,
    // whatever the request's mode.
    if (request.mode == MemberAccess::assignment) {
        writeOwnMember(id, request);
        // Comes after the write, so that the new value and its own flag are already in place.
        propagateToDerivatives();
        return true;
    }
    readOwnMember(id, request);
    return true;
}

// Checks the channel number, applies the one change and then redraws. A bad number sets an error
// naming the number and the plotter, and leaves the channels as they were.
bool NwXYPlotter::callChannelMethod(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const std::int32_t number = integerOf(*request.arguments[0]);
    // The test against 1 is what stops 0, which would pass the size test and then index at -1.
    // With three channels, 1 to 3 are accepted, while 0 and 4 are refused.
    if (number < 1 || static_cast<std::size_t>(number) > channels_.size()) {
        result.setErrorIdArgs2(invalidChannelMessage, MsgArg::fromInt(number),
                               MsgArg::fromString(getName()));
        return true;
    }
    YChannel& target = *channels_[static_cast<std::size_t>(number - 1)];
    // Null for deleteChannel, which takes the number alone. The other cases use it without a test
    // and rely on their table rows asking for at least two arguments.
    const TransientObject* value = request.argumentCount > 1 ? request.arguments[1] : nullptr;
    // The default answer; setPath and setColor replace it with a boolean.
    result.setVoid();
    switch (id) {
    case NwXYPlotterMember::deleteChannel:
        // target refers to the channel being removed, so it must not be used after this call.
        NwXYPlotter::deleteChannel(static_cast<std::size_t>(number - 1));
        break;
    case NwXYPlotterMember::setPath:
        result.setBoolean(target.setFormulaText(value->getString()));
        break;
    case NwXYPlotterMember::setComment:
        target.setComment(value->getString());
        break;
    case NwXYPlotterMember::setScale:
        target.setYScale(static_cast<float>(value->numericValue()));
        break;
    case NwXYPlotterMember::setZeroLevel:
        target.setZeroLevel(value->numericValue());
        break;
    case NwXYPlotterMember::setPenWidth:
        target.setLineWidth(integerOf(*value));
        break;
    case NwXYPlotterMember::setColor:
        // Red goes into the lowest byte, then green, then blue: 255, 128, 0 gives 0x0080FF.
        target.setLineColor(colourPart(*request.arguments[1], 0) |
                            colourPart(*request.arguments[2], 8) |
                            colourPart(*request.arguments[3], 16));
        result.setBoolean(true);
        break;
    default: // setChannelActive
        target.setEnabled(DisplayStyle::switchedOn(*value));
        break;
    }
    redraw();
    return true;
}

void NwXYPlotter::readOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Ownership is 1 when the plotter holds the setting itself and 0 otherwise; the value is
    // reported either way.
    auto answer = [&](bool value, std::uint32_t own) {
        result.setBoolean(value);
        request.ownership = (flags_ & own) ? 1 : 0;
    };
    switch (id) {
    case NwXYPlotterMember::grid:
        answer(hasFlag(NwXYPlotter::grid), ownGrid);
        break;
    case NwXYPlotterMember::scrollBar:
        answer(hasFlag(NwXYPlotter::scrollBar), ownScrollBar);
        break;
    case NwXYPlotterMember::legend:
        answer(hasFlag(NwXYPlotter::legend), ownLegend);
        break;
    case NwXYPlotterMember::sampler:
        answer(hasFlag(NwXYPlotter::sampler), ownSampler);
        break;
    case NwXYPlotterMember::plotter:
        // There is no separate plotter flag. It is the opposite of sampler, so the two never read
        // the same, and both report ownSampler.
        answer(!hasFlag(NwXYPlotter::sampler), ownSampler);
        break;
    case NwXYPlotterMember::xScale:
        result.setTime(xScale_);
        request.ownership = hasFlag(ownXScale) ? 1 : 0;
        break;
    case NwXYPlotterMember::buffSize:
        result.setInteger(histSize_);
        request.ownership = hasFlag(ownHistSize) ? 1 : 0;
        break;
    case NwXYPlotterMember::sampleInterval:
        result.setTime(smpPeriod_);
        request.ownership = hasFlag(ownSmpPeriod) ? 1 : 0;
        break;
    default: // numChannels
        // The count comes straight from the list, and request.ownership keeps whatever value it
        // had on entry.
        result.setInteger(static_cast<std::int32_t>(channels_.size()));
        break;
    }
}

void NwXYPlotter::writeOwnMember(std::int32_t id, MemberAccess& request) {
    const TransientObject& assigned = *request.assigned;
    request.result->setVoid();
    // Sets the own flag even if the value stays the same, and updates the window last so that it
    // sees the new state.
    auto setShown = [&](std::uint32_t own, std::uint32_t state) {
        flags_ |= own;
        setFlag(state, DisplayStyle::switchedOn(assigned));
        updateDisplayWindow();
    };
    switch (id) {
    case NwXYPlotterMember::grid:
        setShown(ownGrid, NwXYPlotter::grid);
        break;
    case NwXYPlotterMember::scrollBar:
        setShown(ownScrollBar, NwXYPlotter::scrollBar);
        break;
    case NwXYPlotterMember::legend:
        setShown(ownLegend, NwXYPlotter::legend);
        break;
    case NwXYPlotterMember::xScale:
        flags_ |= ownXScale;
        xScale_ = static_cast<float>(assigned.numericValue());
        updateDisplayWindow();
        break;
    case NwXYPlotterMember::buffSize:
        flags_ |= ownHistSize;
        // Goes through setHistSize, whereas readFrom stores histSize_ directly.
        setHistSize(integerOf(assigned));
        break;
    case NwXYPlotterMember::sampler:
    case NwXYPlotterMember::plotter: {
        flags_ |= ownSampler;
        const bool on = DisplayStyle::switchedOn(assigned);
        // Both names set one mode: assigning false to Sampler and true to Plotter each lead to
        // setSamplerMode(false).
        setSamplerMode(id == NwXYPlotterMember::sampler ? on : !on);
        updateDisplayWindow();
        break;
    }
    case NwXYPlotterMember::sampleInterval:
        flags_ |= ownSmpPeriod;
        // Only stored; unlike the X scale, a new interval does not update the window here.
        smpPeriod_ = assigned.numericValue();
        break;
    // Reached for numChannels, which has nothing to store; the result stays void.
    default:
        break;
    }
}
