/*
 * Translates between a DistributedTime and a combo field whose list offers distribution kinds and
 * whose edit box holds the parameters. The order made by offeredKinds is the link between the two
 * directions: write fills the list in it, and read turns the selected index back into a kind
 * through it, so both need the same offer for one field. The result of text serves twice as well,
 * as what write shows and as what read compares the typed text with to detect an untouched field.
 * Where the typed parameters lead to a message, read passes it to report, which shows an error or
 * asks whether to format the table.
 */
#include "KorvantCore/events/ui/DistributedTimeField.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/events/BasicEmpiricalGenerator.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/DistributionKindTable.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/TableGenerator.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

constexpr int constantKind = 1;
constexpr int typeDependentKind = 10;
constexpr int placeDependentKind = 11;
constexpr int matrixKind = 21;
constexpr int discreteEmpiricalKind = 18;
constexpr int empiricalKind = 20;
// "%:\n%\nWould you like to format the table now?"
constexpr std::uint32_t formatTableQuestion = 8604;

struct OfferRule {
    DistributedTimeField::Offer offer;
    bool matrix;
    bool placeDependent;
    bool typeDependent;
};

// One row per Offer value. offeredKinds dereferences the row it finds without a test for the end,
// so a new Offer needs its row here.
constexpr OfferRule offerRules[] = {
    {DistributedTimeField::allButPlaceDependent, true, false, true},
    {DistributedTimeField::allButMatrix, false, true, true},
    {DistributedTimeField::allButMatrixAndPlaceDependent, false, false, true},
    {DistributedTimeField::allButMatrixPlaceAndTypeDependent, false, false, false},
};

// Only the matrix, place-dependent and type-dependent kinds can be held back; a kind not named
// here is in every list. With allButMatrixPlaceAndTypeDependent (18), for example, kinds 21, 11
// and 10 drop out and the others stay.
bool offers(const OfferRule& rule, int kind) {
    switch (kind) {
    case matrixKind:
        return rule.matrix;
    case placeDependentKind:
        return rule.placeDependent;
    case typeDependentKind:
        return rule.typeDependent;
    default:
        return true;
    }
}

// A range test, so kind 19 counts as empirical along with 18 and 20.
bool isEmpirical(int kind) {
    return kind >= discreteEmpiricalKind && kind <= empiricalKind;
}

// The kind's message: an empirical kind's message about its table names the table's frame and
// the table, as far as the table is there.
std::string kindMessageText(int message, const TimeGenerator& generator, NwObj* drawing) {
    namespace msg = DistributionMessages;
    const auto number = static_cast<std::uint32_t>(message);
    // These messages are loaded without arguments even for an empirical kind, so no table is
    // looked up for them.
    if (!isEmpirical(generator.kindNumber()) || message == msg::noEmpiricalTable ||
        message == msg::empiricalTooFewColumns || message == msg::notPositive)
        return ResMessage::loadUtf8(number).formatUtf8();
    // The cast rests on the isEmpirical test above: a generator with a kind number from 18 to 20
    // has to be a BasicEmpiricalGenerator.
    const auto& empirical = static_cast<const BasicEmpiricalGenerator&>(generator);
    const Table* table = TableGenerator::resolveTable(empirical.tablePath(), drawing);
    if (!table)
        return ResMessage::loadUtf8(number).formatUtf8();
    const NwObj* frame = table->owner() ? table->owner()->getLocation() : nullptr;
    return ResMessage::loadUtf8With2(number, MsgArg::fromObjectName(frame),
                                     MsgArg::fromString(BasicEmpiricalGenerator::tableName(table)))
        .formatUtf8();
}

// Without offerFormat the text is wrapped in the onObject message and shown as an error. With it
// the same two arguments, object name and text, go into a yes/no question, and only a yes changes
// the generator's table.
void report(int message, bool offerFormat, TimeGenerator& generator, NwObj* drawing) {
    const std::string text = kindMessageText(message, generator, drawing);
    // A null drawing or one without a name gives an empty name, so the message argument is never a
    // null pointer.
    const char* name = drawing && drawing->getName() ? drawing->getName() : "";
    if (!offerFormat) {
        ResMessage::loadUtf8With2(DistributionMessages::onObject, MsgArg::fromString(name),
                                  MsgArg::fromString(text.c_str()))
            .showErrorUtf8();
        return;
    }
    if (ResMessage::loadUtf8With2(formatTableQuestion, MsgArg::fromString(name),
                                  MsgArg::fromString(text.c_str()))
            .askYesNoUtf8())
        generator.formatTable(drawing);
}

} // namespace

// A constant is printed from the holder's value, the other kinds from their generator's
// parameters. read relies on getting the same text for the same holder, so a change of format here
// has to hold for both directions.
std::string DistributedTimeField::text(const DistributedTime& holder) {
    const TimeGenerator& generator = *holder.getGenerator();
    if (generator.kindNumber() == constantKind)
        return PhysTime(holder.getValue()).printExactTime();
    std::string parameters;
    generator.printParameters(parameters);
    return parameters;
}

std::vector<int> DistributedTimeField::offeredKinds(Offer offer) {
    const OfferRule& rule = *std::find_if(std::begin(offerRules), std::end(offerRules),
                                          [offer](const OfferRule& r) { return r.offer == offer; });
    std::vector<int> kinds;
    for (const DistributionKindTable::Row& row : DistributionKindTable::rows())
        if (offers(rule, row.kind))
            kinds.push_back(row.kind);
    return kinds;
}

void DistributedTimeField::write(const DistributedTime& holder, ComboEditChCtrl& field,
                                 Offer offer) {
    const std::vector<int> kinds = offeredKinds(offer);
    field.ResetContent();
    for (int kind : kinds)
        field.AddString(BaseDLL::ConvertToUnicode(DistributionKindTable::nameOf(kind)));
    const auto selected =
        std::find(kinds.begin(), kinds.end(), holder.getGenerator()->kindNumber());
    // A holder's kind that this offer leaves out has no place in the list, and -1 then selects
    // nothing. read answers such a field with the holder's own distribution.
    field.SetCurSel(selected == kinds.end() ? -1 : static_cast<long>(selected - kinds.begin()));
    field.SetChangeFlag(holder.ownsGenerator());
    field.WriteBoxString(text(holder).c_str());
}

int DistributedTimeField::read(const DistributedTime& holder, ComboEditChCtrl& field, Offer offer,
                               NwObj* drawing, DistributedTime& wanted, bool& own) {
    // The copy comes first, so each early return below leaves the holder's distribution in
    // `wanted`.
    wanted.assign(holder);
    own = field.GetChangeFlag();
    const std::vector<int> kinds = offeredKinds(offer);
    const long selected = field.GetCurSel();
    // The selection is checked against the freshly built list before it is used as an index: -1
    // stands for no selection, and an index at or past the end has no kind.
    if (!own || selected < 0 || selected >= static_cast<long>(kinds.size()))
        return 0;
    const int kind = kinds[static_cast<std::size_t>(selected)];
    const std::string typed = BaseDLL::toUtf8String(field.GetEditField());
    const bool sameKind = kind == holder.getGenerator()->kindNumber();
    // The kind has to match too, since another kind may have the same parameter text.
    if (sameKind && typed == text(holder))
        return 0;
    if (kind == constantKind) {
        // The box is read into a value that starts from the holder's time if it was a constant
        // already, and from 0 after a change of kind, where the holder's value belongs to another
        // distribution.
        double seconds = sameKind ? holder.getValue() : 0;
        field.ReadBoxTime(seconds);
        wanted.setConstant(seconds);
        return 0;
    }
    bool offerFormat = false;
    const int message = wanted.setKindAndParameters(kind, typed.c_str(), drawing, &offerFormat);
    // The report uses the generator of `wanted`, which setKindAndParameters has worked on by now,
    // and not the holder's.
    if (message != 0)
        report(message, offerFormat, *wanted.getGenerator(), drawing);
    return message;
}
