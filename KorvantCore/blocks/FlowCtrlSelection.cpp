// How a flow control's side chooses a connector: the table prepared for a selection, the number
// at the cursor for each kind, and the attempts that go on after a refusal.
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t entryPreviewMessage = 9094;
constexpr std::uint32_t exitPreviewMessage = 9096;
constexpr std::uint32_t allSuccessorsText = 8765;
constexpr std::uint32_t statisticsCategory = 64;
constexpr std::uint32_t wrongReturnValueMessage = 9212;
constexpr std::uint32_t noSuccessorMessage = 8707;

// The number a drawn value stands for, truncated; NaN and a value beyond 64 bits stand for none
// rather than for whatever their cast would give.
std::int64_t drawnNumber(double value) {
    // Truncation goes towards zero, so 2.9 gives 2 and 0.9 gives 0, a number below the first
    // connector that select reports as invalid.
    const double whole = std::trunc(value);
    // Both comparisons are false for NaN, and they are made on the double because casting a value
    // outside 64 bits is undefined.
    return whole > -0x1p63 && whole < 0x1p63 ? static_cast<std::int64_t>(whole) : 0;
}

// The skeletons of the methods that the method kinds call, in English and German: a method
// that works on the unit, and methods that return the connector number with and without the
// cursor as their argument.
struct MethodSkeleton {
    std::int32_t kind;
    bool blocking;
    FlowCtrl::Side side;
    const char* english;
    const char* german;
};

constexpr const char* workOnUnitEnglish = "@.\u00abattribute\u00bb := \u00abvalue\u00bb";
constexpr const char* workOnUnitGerman = "@.\u00abAttribut\u00bb := \u00abWert\u00bb";

// The rows are all for byMethod; methodThenFirst gets its text directly in defaultMethodText. The
// parameter lists have to agree with the counts that applyDefaultMethodText passes: none for a
// blocking side, one integer for a non-blocking one.
constexpr MethodSkeleton methodSkeletons[] = {
    {FlowStrategy::byMethod, true, FlowCtrl::exitSide,
     "-> integer\n\n-- @ is the movable unit\nreturn 1", "-> integer\n\n-- @ ist das BE\nreturn 1"},
    {FlowStrategy::byMethod, true, FlowCtrl::entrySide,
     "-> integer\n\n-- @ is the movable unit (@ is VOID when the flow control unblocks one out "
     "of several MUs)\nreturn 1",
     "-> integer\n\n-- @ ist das BE (@ ist VOID, wenn die Flusssteuerung eines von mehreren BE "
     "entblockiert)\nreturn 1"},
    {FlowStrategy::byMethod, false, FlowCtrl::exitSide,
     "param r : integer -> integer\n\n-- @ is the movable unit\nreturn r",
     "param r : integer -> integer\n\n-- @ ist das BE\nreturn r"},
    {FlowStrategy::byMethod, false, FlowCtrl::entrySide,
     "param r : integer -> integer\n\n-- @ is the movable unit (@ is VOID when the flow control "
     "unblocks one out of several MUs)\nreturn r",
     "param r : integer -> integer\n\n-- @ ist das BE (@ ist VOID, wenn die Flusssteuerung "
     "eines von mehreren BE entblockiert)\nreturn r"},
};

// Even properties put the largest value first, odd ones from 3 to 11 the smallest.
bool smallestFirst(std::uint8_t property) {
    // Properties come in pairs that read the same value in stationValue: 2 and 3 both compare unit
    // counts, 2 with the fullest station first and 3 with the emptiest.
    return property % 2 == 1 && property >= 3 && property <= 11;
}

// Asked whether to go on drawing; without boxes the answer is to stop, so a batch run never
// draws for ever.
bool keepSamplingFor(const char* name) {
    ResMessage message = ResMessage::loadUtf8With2(
        static_cast<std::uint32_t>(DistributionMessages::samplingLimitReached),
        MsgArg::fromString(name), MsgArg::fromString(""));
    // Any other answer falls through to the error report, and select then gives up with number 0.
    if (message.showBoxUtf8(buttonsOkCancel, iconQuestion) == answerOk)
        return true;
    message.reportErrorUtf8();
    return false;
}

} // namespace

// Reads the value by which byProperty ranks a station. 0 stands for a station without a carrier, a
// property outside 2 to 11 and statistics that are off, so such a station still gets a place in
// the order instead of dropping out of it.
double FlowCtrl::stationValue(std::uint8_t property, BaseNode* station, MatToken* unit) {
    MatCarrier* carrier = MatCarrier::carrierOf(station);
    if (!carrier || property < 2 || property > 11)
        return 0;
    // The statistics object can be absent. The helper then prints a message naming the station and
    // yields 0, so occupation and exits handle that case alike.
    auto withStatistics = [&](auto read) -> double {
        if (StationStatistics* statistics = carrier->statistics())
            return read(*statistics);
        ResMessage::loadUtf8With1(statisticsOffMessage, MsgArg::fromString(station->getName()))
            .printUtf8(statisticsCategory);
        return 0;
    };
    switch (property) {
    case 2:
    case 3:
        return carrier->unitCount();
    case 4:
    case 5:
        return withStatistics([](StationStatistics& s) { return s.occupation(); });
    case 6:
    case 7:
        return carrier->drawProcTime(unit);
    case 8:
    case 9:
        return carrier->setUpTimeFor(unit);
    // Properties 10 and 11 arrive here; the guard at the top has already turned away everything
    // outside 2 to 11.
    default:
        return withStatistics([](StationStatistics& s) { return double(s.exits()); });
    }
}

// Calls the method with this flow control and the unit as its context and runs the interpreter
// until it returns. Null comes back when the path is missing or does not resolve. A result belongs
// to the caller, which has to recycle it as numberByMethod does.
TransientObject* FlowCtrl::runMethod(const PathVar* path, MatToken* unit,
                                     std::optional<std::int32_t> argument) {
    MethodCore* core = path ? path->resolveMethod(location(), this) : nullptr;
    if (!core)
        return nullptr;
    Interpreter::Arguments arguments;
    if (argument) {
        TransientObject* value = TransientObject::allocate();
        value->setInteger(*argument);
        arguments.push_back(value);
    }
    return Interpreter::runUntilReturn(
        Interpreter::pushSynchronousCall(*core, this, unit, std::move(arguments)));
}

// Turns the method's return value into a connector number. Without a resolvable method the answer
// is 0 and no message; a result that is not a usable number gives 0 with an error. The range is
// not checked here: attemptLoop compares the number with the connector count.
std::int32_t FlowCtrl::numberByMethod(Side side, MatToken* unit) {
    FlowStrategy& own = strategy(side);
    const PathVar* path = own.method();
    MethodCore* core = path ? path->resolveMethod(location(), this) : nullptr;
    if (!core)
        return 0;
    // A non-blocking side tells the method where its attempts stand.
    std::optional<std::int32_t> cursor;
    // A blocking side passes the cursor just when the method declares a parameter, so methods
    // written with and without one both work there.
    if (!own.blocking() || core->parameterCount() >= 1)
        cursor = own.cursor();
    TransientObject* result = runMethod(path, unit, cursor);
    std::optional<std::int32_t> number;
    if (result) {
        const std::uint8_t kind = result->getKind();
        // Other numeric kinds are truncated, so a returned 2.7 means connector 2, provided the
        // value fits an integer; otherwise the number stays empty and the error below is reported.
        if (kind == TransientObject::kindInteger)
            number = static_cast<std::int32_t>(result->getInteger());
        else if (TransientObject::isNumberKind(kind) &&
                 TransientObject::fitsInteger(result->numericValue()))
            number = static_cast<std::int32_t>(std::trunc(result->numericValue()));
        // The object is given back after its value has been copied into the number; nothing may
        // read it from here on.
        TransientObject::recycle(result);
    }
    // A returned 0 is a proper answer: it ends the attempts quietly, without the message for a
    // wrong return value.
    if (number)
        return *number;
    ResMessage::loadUtf8With3(wrongReturnValueMessage, MsgArg::fromString(getName()),
                              MsgArg::fromString(path->getPath().value_or("").c_str()),
                              MsgArg::fromString("integer"))
        .reportErrorUtf8();
    return 0;
}

// Searches the attribute rows from the cursor on and leaves the cursor at the row that matched, so
// that attemptLoop's step forward resumes behind it. With a match in row 3 of 5 that is refused,
// the next search starts at row 4.
std::int32_t FlowCtrl::numberByAttribute(MatToken* unit, bool byName) {
    const MUAttributeList* rows = attributes_.get();
    const std::int32_t count = rows ? rows->count() : 0;
    const std::int32_t start = exit_.cursor();
    // Without a unit no row is looked at and the default successor decides.
    for (std::int32_t row = std::max(start, 1); unit && row <= count; ++row) {
        const MUAttributeList::Entry& entry = rows->at(row - 1);
        const bool matches =
            byName ? entry.value->getKind() == TransientObject::kindString &&
                         compareNamesNoCase(entry.value->getString(), unit->getName()) == 0
                   : rows->rowMatches(row - 1, *unit);
        if (matches) {
            exit_.setCursor(row);
            return entry.successor;
        }
    }
    // A start behind row 1 means an earlier attempt in this selection was refused. The default and
    // the error message are meant for a first search without a match, so the attempts simply end
    // here.
    if (start > 1)
        return 0;
    // A negative default means none is set. A default of 0 is returned as it stands and ends the
    // selection without a message.
    if (defaultSuccessor_ >= 0)
        return defaultSuccessor_;
    ResMessage::loadUtf8With2(noSuccessorMessage, MsgArg::fromString(getName()),
                              MsgArg::fromString(unit ? unit->getName() : ""))
        .reportErrorUtf8();
    return 0;
}

// Has to run before select for kinds with a table: it builds the order of byProperty, computes the
// deficits of percentage and clears the tried marks that select sets. It belongs before the first
// attempt, not between attempts, because clearing the marks would offer refused connectors again.
void FlowCtrl::prepareSelection(Side side, MatToken* unit) {
    FlowStrategy& own = strategy(side);
    const std::int32_t n = own.rowCount();
    if (!own.hasTable())
        return;
    switch (own.kind()) {
    case FlowStrategy::byProperty: {
        const ArcList& arcs = side == entrySide ? predecessors() : successors();
        for (std::int32_t i = 1; i <= n && i <= arcs.count(); ++i) {
            NwArc* arc = arcs.at(i - 1);
            BaseNode* station =
                side == entrySide ? arc->getRealPredecessor() : arc->getRealSuccessor(nullptr);
            own.row(i).value = stationValue(own.property(), station, unit);
            // Here the counter holds the connector number, which travels with the row through the
            // sort; select reads it back at the cursor position.
            own.row(i).counter = i;
        }
        const bool ascending = smallestFirst(own.property());
        std::vector<StrategyRow> order;
        for (std::int32_t i = 1; i <= n; ++i)
            order.push_back(own.row(i));
        // The stable sort keeps connector order among equal values. With property 3 and unit
        // counts 4, 1, 1 the order becomes connectors 2, 3, 1.
        std::stable_sort(order.begin(), order.end(),
                         [ascending](const StrategyRow& a, const StrategyRow& b) {
                             return ascending ? a.value < b.value : a.value > b.value;
                         });
        for (std::int32_t i = 1; i <= n; ++i)
            own.row(i) = order[static_cast<std::size_t>(i - 1)];
        break;
    }
    case FlowStrategy::percentage: {
        std::int64_t total = 0;
        for (std::int32_t i = 1; i <= n; ++i)
            total += own.row(i).counter;
        // Before any unit has been counted the divisor is 1, which avoids dividing by zero and
        // makes the deficits equal to the shares.
        const double divisor = total == 0 ? 1.0 : static_cast<double>(total);
        for (std::int32_t i = 1; i <= n; ++i) {
            StrategyRow& entry = own.row(i);
            entry.tried = entry.value <= 0;
            // The deficit is the share a connector should have minus the share it has had. Shares
            // 0.5, 0.3, 0.2 with counts 5, 3, 0 give -0.125, -0.075 and 0.2, so connector 3 is
            // next.
            entry.deficit = entry.value - entry.counter / divisor;
        }
        break;
    }
    case FlowStrategy::byDistribution:
    case FlowStrategy::sequence:
        for (std::int32_t i = 0; i <= n; ++i)
            own.row(i).tried = false;
        break;
    default:
        break;
    }
}

// Gives the connector number for the current cursor, or 0 to end the selection. It is more than a
// query: percentage, byDistribution and sequence mark the row they return as tried, sequence and
// the attribute kinds move the cursor, and byMethod runs a method. Some kinds return numbers
// outside 1 to n, so the caller has to check the range.
std::int32_t FlowCtrl::select(Side side, MatToken* unit) {
    FlowStrategy& own = strategy(side);
    const std::int32_t n = own.rowCount();
    const std::int32_t cursor = own.cursor();
    switch (own.kind()) {
    case FlowStrategy::byProperty:
    case FlowStrategy::leastRecentlyUsed:
    case FlowStrategy::mostRecentlyUsed:
        // The cursor is a position in the order, not a connector: with the order 2, 3, 1 a cursor
        // of 2 gives connector 3.
        return own.hasTable() && cursor >= 1 && cursor <= n ? own.row(cursor).counter : 0;
    case FlowStrategy::percentage: {
        if (!own.hasTable() || n == 0)
            return 0;
        // Connectors with share 0 come last: their rows count as tried until every other
        // row has been; a second scan that finds nothing ends the selection.
        for (int scan = 0; scan < 2; ++scan) {
            std::int32_t best = 0;
            double bestDeficit = -1e308;
            // Running backwards with >= lets the lowest number win a tie: with deficits 0.5 and
            // 0.5 row 2 is taken first and then replaced by row 1.
            for (std::int32_t i = n; i >= 1; --i)
                if (!own.row(i).tried && own.row(i).deficit >= bestDeficit) {
                    best = i;
                    bestDeficit = own.row(i).deficit;
                }
            if (best != 0) {
                own.row(best).tried = true;
                return best;
            }
            // Opens the rows with share 0 for the second scan. With shares 1, 0, 0 connector 1
            // comes first; after its refusal rows 2 and 3 are released and connector 2 follows.
            for (std::int32_t i = 1; i <= n; ++i)
                if (own.row(i).value <= 0)
                    own.row(i).tried = false;
        }
        return 0;
    }
    case FlowStrategy::byDistribution: {
        DistributedTime& distribution = own.distribution();
        // The first attempt uses the value the distribution already holds, the same one the
        // preview shows; a new value is drawn only in the loop below.
        std::int64_t number = drawnNumber(distribution.getValue());
        // attemptLoop starts this kind at cursor 1, so a larger cursor means that an earlier
        // number of this selection was refused.
        if (cursor > 1) {
            // Numbers already tried in this selection are drawn again, as often per connector
            // as the model lets a bounded draw try; then the user decides whether to go on.
            std::int64_t limit = std::int64_t{BoundedDistributionGenerator::maxSamples} *
                                 std::max<std::int32_t>(n, 1);
            // The loop also stops when a draw falls outside 1 to n; that number is then reported
            // as invalid below instead of being drawn again.
            for (std::int64_t draws = 0; number >= 1 && number <= n && own.hasTable() &&
                                         own.row(static_cast<std::int32_t>(number)).tried;
                 ++draws) {
                if (draws >= limit) {
                    if (!keepSamplingFor(getName()))
                        return 0;
                    // The count of draws goes on, so doubling the limit allows as many further
                    // draws as were made so far before the question returns.
                    limit *= 2;
                }
                redrawDistribution(side);
                number = drawnNumber(distribution.getValue());
            }
        }
        if (number >= 1 && number <= n) {
            if (own.hasTable())
                own.row(static_cast<std::int32_t>(number)).tried = true;
            return static_cast<std::int32_t>(number);
        }
        // A number that names no connector is an error of the model's distribution. The returned 0
        // ends the attempts even on a non-blocking side.
        const std::uint32_t message = side == entrySide ? invalidEntryMessage : invalidExitMessage;
        ResMessage::loadUtf8With2(message, MsgArg::fromString(getName()),
                                  MsgArg::fromString(std::to_string(number).c_str()))
            .reportErrorUtf8();
        return 0;
    }
    case FlowStrategy::sequence: {
        const FlowStrategy::Sequence& numbers = own.sequenceNumbers();
        const auto length = static_cast<std::int32_t>(numbers.size());
        if (length == 0)
            return 0;
        // A cursor outside the sequence, for example after it was shortened, starts again at
        // position 1.
        std::int32_t at = cursor >= 1 && cursor <= length ? cursor : 1;
        const std::int32_t start = at;
        // Goes once round the sequence, skipping numbers without a connector and connectors
        // already tried. In the sequence 1, 1, 2 a refused connector 1 is not asked again at
        // position 2; the search goes on to position 3.
        do {
            const std::int32_t number = numbers[static_cast<std::size_t>(at - 1)];
            if (number >= 1 && number <= n && own.hasTable() && !own.row(number).tried) {
                own.row(number).tried = true;
                // The cursor stays on the position actually used, because bookExit steps on from
                // there.
                own.setCursor(at);
                return number;
            }
            at = at >= length ? 1 : at + 1;
        } while (at != start);
        own.setCursor(start);
        return 0;
    }
    case FlowStrategy::firstFree:
    case FlowStrategy::cyclic:
    case FlowStrategy::allSuccessors:
    case FlowStrategy::methodThenFirst:
    case FlowStrategy::inWaitingOrder:
        // For these kinds the cursor itself is the connector number; it is returned unchecked,
        // even when there are no connectors.
        return cursor;
    case FlowStrategy::byMethod:
        return numberByMethod(side, unit);
    case FlowStrategy::byAttributeValue:
    case FlowStrategy::byUnitName:
        return side == exitSide ? numberByAttribute(unit, own.kind() == FlowStrategy::byUnitName)
                                : 0;
    default:
        return 0;
    }
}

// Offers connectors to the callback until one accepts. On success the cursor stays where the
// accepted attempt stood, which bookExit relies on; on failure it returns to its starting value.
// The table is not prepared here, so prepareSelection has to come first.
bool FlowCtrl::attemptLoop(Side side, MatToken* unit,
                           const std::function<bool(std::int32_t)>& tryConnector) {
    FlowStrategy& own = strategy(side);
    const std::int32_t kind = own.kind();
    // Cyclic and sequence continue where the last booking left them; the other kinds begin each
    // selection afresh.
    if (kind != FlowStrategy::cyclic && kind != FlowStrategy::sequence)
        own.setCursor(1);
    const std::int32_t start = own.cursor();
    const std::int32_t n = connectorCount(side);
    const bool byAttributes =
        kind == FlowStrategy::byAttributeValue || kind == FlowStrategy::byUnitName;
    // The cursor runs over positions whose meaning depends on the kind: sequence entries,
    // attribute rows or connectors. A sequence of 5 entries for 2 connectors therefore wraps after
    // 5, not after 2.
    const std::int32_t length = kind == FlowStrategy::sequence
                                    ? static_cast<std::int32_t>(own.sequenceNumbers().size())
                                : byAttributes ? (attributes_ ? attributes_->count() : 0)
                                               : n;
    for (;;) {
        const std::int32_t number = select(side, unit);
        if (number == 0)
            break;
        // A number outside the range counts as a refused attempt: the callback is not asked, and a
        // non-blocking side goes on.
        if (number >= 1 && number <= n && tryConnector(number))
            return true;
        if (own.blocking())
            break;
        // The cursor is read anew because select may have moved it. A cyclic side with 3
        // connectors starting at 2 tries 2, 3 and 1; the next value is 2 again and ends the round.
        const std::int32_t next = own.cursor() >= length ? 1 : own.cursor() + 1;
        own.setCursor(next);
        if (next == start)
            break;
    }
    own.setCursor(start);
    return false;
}

std::int32_t FlowCtrl::predecessorNumberOf(MatToken& unit) {
    Node* station = unit.containerNode();
    return station ? indexOfPredecessorFrom(station) : 0;
}

// Tells whether the entry would pick the station of the asking unit, by making one selection and
// comparing numbers. Later choices after a refusal are not considered.
bool FlowCtrl::isAimedPredecessor(MatToken& unit) {
    const std::int32_t asking = predecessorNumberOf(unit);
    if (asking == 0)
        return false;
    // Recorded before the choice is made, so the asking predecessor is known even when the answer
    // is no.
    entry_.chosenNumber = asking;
    prepareSelection(entrySide, &unit);
    // The same starting rule as in attemptLoop; without it a cursor left by an earlier selection
    // would decide the answer.
    if (entry_.kind() != FlowStrategy::cyclic && entry_.kind() != FlowStrategy::sequence)
        entry_.setCursor(1);
    return select(entrySide, &unit) == asking;
}

const char* FlowCtrl::defaultMethodText(Side side) const {
    const FlowStrategy& own = strategy(side);
    const bool german = memberListLanguage == memberGerman;
    if (own.kind() == FlowStrategy::methodThenFirst)
        return german ? workOnUnitGerman : workOnUnitEnglish;
    // A skeleton must match kind, blocking and side together; kinds without one get null, and
    // applyDefaultMethodText then leaves the method alone.
    for (const MethodSkeleton& skeleton : methodSkeletons)
        if (skeleton.kind == own.kind() && skeleton.blocking == own.blocking() &&
            skeleton.side == side)
            return german ? skeleton.german : skeleton.english;
    return nullptr;
}

void FlowCtrl::applyDefaultMethodText(Side side) {
    const FlowStrategy& own = strategy(side);
    const char* text = defaultMethodText(side);
    MethodCore* core =
        text && own.method() ? own.method()->resolveMethod(location(), this) : nullptr;
    if (!core)
        return;
    if (own.kind() == FlowStrategy::methodThenFirst) {
        core->formatSignature(text, 0, nullptr, TransientObject::kindVoid, 0);
        return;
    }
    // A blocking side may also be asked without the connector it tries.
    static constexpr std::uint8_t connector[] = {TransientObject::kindInteger};
    core->formatSignature(text, own.blocking() ? 0 : 1, connector, TransientObject::kindInteger,
                          own.blocking() ? 1 : 0);
}

std::optional<std::string> FlowCtrl::previewText(Side side) {
    FlowStrategy& own = strategy(side);
    const std::int32_t kind = own.kind();
    // These kinds need a real unit or a method call. Selecting for a mere preview would run the
    // model's method or report a missing successor, so there is no text for them.
    if (kind == FlowStrategy::byAttributeValue || kind == FlowStrategy::byMethod ||
        kind == FlowStrategy::byUnitName)
        return std::nullopt;
    std::string argument;
    if (kind == FlowStrategy::allSuccessors) {
        argument = ResMessage::loadUtf8(allSuccessorsText).formatUtf8();
    } else {
        std::int32_t number = 0;
        if (kind == FlowStrategy::methodThenFirst) {
            number = 1;
        } else if (kind == FlowStrategy::inWaitingOrder) {
            TolvaneObject* first = blocking_.empty() ? nullptr : blocking_.at(0);
            // The kind is checked before the cast because the blocking list holds general objects;
            // anything but a unit leaves the number 0, shown as a dash.
            if (first && first->isKindOf(MatToken::Class()))
                number = predecessorNumberOf(*static_cast<MatToken*>(first));
        } else if (kind == FlowStrategy::byDistribution) {
            // The value the next selection truncates, shown beside its number when it is no
            // whole number; without connectors, or beyond every 32-bit number, there is no
            // number to take.
            const double value = own.distribution().getValue();
            number = connectorCount(side) > 0 && TransientObject::fitsInteger(value)
                         ? static_cast<std::int32_t>(std::trunc(value))
                         : 0;
            // A value of 2.7 shows as "2  (2.7)", while 2.0 falls through to the plain number.
            // select is not used for this kind, since an invalid value would bring up its error
            // message.
            if (value != number) {
                char text[64];
                std::snprintf(text, sizeof text, "%d  (%.5g)", number, value);
                argument = text;
            }
        } else if (connectorCount(side) > 0) {
            // The preview leaves the cursor and the table as a selection would find them.
            const std::int32_t cursor = own.cursor();
            // Also clears the tried marks of an earlier selection, which would otherwise make the
            // preview skip connectors.
            prepareSelection(side, nullptr);
            if (kind != FlowStrategy::cyclic && kind != FlowStrategy::sequence)
                own.setCursor(1);
            number = select(side, nullptr);
            own.setCursor(cursor);
        }
        // Text set above for all successors or a fractional draw is kept; a number that names no
        // connector becomes a dash.
        if (argument.empty())
            argument = number >= 1 && number <= connectorCount(side) ? std::to_string(number) : "-";
    }
    return ResMessage::loadUtf8With1(side == entrySide ? entryPreviewMessage : exitPreviewMessage,
                                     MsgArg::fromString(argument.c_str()))
        .formatUtf8();
}

std::optional<std::string> FlowCtrl::tooltipText() {
    // The entry matters only when it insists on its aim or has a choice among waiting objects.
    if (!entry_.blocking() && blocking_.count() <= 1)
        return previewText(exitSide);
    std::optional<std::string> entryText = previewText(entrySide);
    std::optional<std::string> exitText = previewText(exitSide);
    // When one side has no preview the other stands alone; when both lack one the result is empty.
    if (!entryText || !exitText)
        return entryText ? entryText : exitText;
    return *entryText + "\n" + *exitText;
}
