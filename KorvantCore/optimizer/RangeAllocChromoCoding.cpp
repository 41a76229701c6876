/*
 * Draws random genes from a stepped range and manages the three defaults that stand in for cells
 * without a number. One bit per default in ownDefaults_ tells an own value from an inherited one.
 * Member assignments, file keywords and assignFrom go through setDefault, which sets the bit and
 * hands the change down; copyInheritedValues fills only the values whose bit is clear, and only
 * own values are written to the file.
 */
#include "KorvantCore/optimizer/RangeAllocChromoCoding.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/optimizer/GaRandomStream.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

XQHRuntimeClass RangeAllocChromoCoding::myXQHRuntimeClass = {
    &AllocationChromosomeCoding::myXQHRuntimeClass, 0, 0, "RangeAllocChromoCoding",
    sizeof(RangeAllocChromoCoding)};
std::int32_t RangeAllocChromoCoding::classNumber = 0;

// The shell mode skips headings and data type in the constructor, leaving a bare table to be
// filled.
const ListFactory::Registration RangeAllocChromoCoding::factory{
    "rangeCoding",
    [](NwObj*) -> TolvaneObject* { return new RangeAllocChromoCoding(nullptr, List::shell); }};

namespace RangeAllocChromoCodingMember {
using namespace MemberRows;

// The ids start at 1 in the order of defaults_, because accessOwnMember uses id - 1 as the index.
// The English and German names of a default share one id.
enum : std::int32_t { rowDefaultMinimum = 1, rowDefaultMaximum, rowDefaultInterval };

// clang-format off
constinit const MemberRow rows[] = {
    member(rowDefaultMinimum, "DefaultMinimum", english, dtReal).writable(),
    member(rowDefaultMinimum, "StandardMinimum", german, dtReal).writable(),
    member(rowDefaultMaximum, "DefaultMaximum", english, dtReal).writable(),
    member(rowDefaultMaximum, "StandardMaximum", german, dtReal).writable(),
    member(rowDefaultInterval, "DefaultInterval", english, dtReal).writable(),
    member(rowDefaultInterval, "StandardInterval", german, dtReal).writable(),
    endOfRows(RangeAllocChromoCoding::members),
};
// clang-format on
} // namespace RangeAllocChromoCodingMember

// constinit makes the compiler reject a run-time initialisation, so the table is ready before any
// dynamic initialiser runs.
constinit MemberTable RangeAllocChromoCoding::members("RangeAllocChromoCoding",
                                                      RangeAllocChromoCodingMember::rows);

namespace {

// Same order as defaults_ and the bits of ownDefaults_: the position here is the index used for
// reading and writing.
constexpr const char* defaultKeywords[] = {"defMinimum", "defMaximum", "defInterval"};

// Returns false and leaves `value` untouched when the cell holds no number, so a caller can tell
// an empty cell from a zero.
bool numericCell(const TransientObject& cell, double& value) {
    if (cell.getKind() == TransientObject::kindInteger) {
        value = cell.getInteger();
        return true;
    }
    if (TransientObject::isNumberKind(cell.getKind())) {
        value = cell.getNumber();
        return true;
    }
    return false;
}

} // namespace

RangeAllocChromoCoding::RangeAllocChromoCoding(const RangeAllocChromoCoding* prototype,
                                               int creationMode)
    : AllocationChromosomeCoding(prototype, creationMode) {
    if (prototype) {
        std::copy(std::begin(prototype->defaults_), std::end(prototype->defaults_), defaults_);
        // 7 sets all three bits: a copy in copyMode owns its values and no longer follows an
        // origin. A replica keeps the prototype's bits, and in other modes every default counts as
        // inherited.
        ownDefaults_ = creationMode == copyMode  ? 7u
                       : creationMode == replica ? prototype->ownDefaults_
                                                 : 0u;
        return;
    }
    if (creationMode == shell)
        return;
    // A new coding has no origin to inherit from, so all three defaults count as its own.
    ownDefaults_ = 7u;
    setUpNewCoding();
    setUpColumns();
    setDataType(ldtInteger);
}

const XQHRuntimeClass* RangeAllocChromoCoding::getClass() const {
    return &myXQHRuntimeClass;
}

// With ownDefaults_ = 2 only the maximum is own, so minimum and interval are taken from the
// origin. The bits stay clear, so a later call updates these values again. An origin of another
// class passes on only what the base copies.
void RangeAllocChromoCoding::copyInheritedValues(const ChromosomeCoding& origin) {
    ChromosomeCoding::copyInheritedValues(origin);
    if (!origin.isKindOf(Class()))
        return;
    const auto& from = static_cast<const RangeAllocChromoCoding&>(origin);
    for (int which = 0; which < 3; ++which)
        if (!(ownDefaults_ & (1u << which)))
            defaults_[which] = from.defaults_[which];
}

void RangeAllocChromoCoding::assignFrom(const List& other, bool keepComment) {
    ChromosomeCoding::assignFrom(other, keepComment);
    if (!other.isKindOf(Class()))
        return;
    // Unlike inheriting, assigning makes all three defaults own values, even those inherited in
    // `other`.
    for (int which = 0; which < 3; ++which)
        setDefault(which, static_cast<const RangeAllocChromoCoding&>(other).defaults_[which]);
}

// Columns 1 to 3 must stay in this order, since randomGene reads column i + 1 into bounds[i];
// column 4 must agree with firstInitialColumn().
void RangeAllocChromoCoding::setUpColumns() {
    writeHeading(*this, 0, defineSetHeading);
    writeHeading(*this, 1, minimumHeading);
    writeHeading(*this, 2, maximumHeading);
    writeHeading(*this, 3, intervalHeading);
    writeHeading(*this, 4, initialSetsHeading);
}

// Minimum 10, maximum 20 and interval 3 give k = 3; u = 0.5 makes j = int(4 * 0.5) = 2 and the
// gene 16. The highest value is then 19: the maximum itself is reached only if the width is a
// multiple of the step.
void RangeAllocChromoCoding::randomGene(std::int32_t row, TransientObject& value) {
    TransientObject cell;
    double bounds[3];
    for (int i = 0; i < 3; ++i) {
        getCell(i + 1, row, cell);
        if (!numericCell(cell, bounds[i]))
            bounds[i] = defaults_[i];
    }
    // An interval of 0 in the cell counts as empty and takes the default too, which may itself be
    // 0.
    double step = bounds[2] == 0 ? defaults_[2] : bounds[2];
    // For date genes the interval is scaled by 86400, the seconds in a day, so it must happen
    // before the steps are counted.
    if (geneDataType() == ldtDate)
        step *= 86400;
    const double width = bounds[1] - bounds[0];
    // Without a step k is 1 and the unit is the whole width, so the gene is either the minimum or
    // the maximum; this also avoids a division by zero.
    const double k = step != 0 ? static_cast<double>(static_cast<std::int64_t>(width / step)) : 1;
    const double unit = step != 0 ? step : width;
    const double u = GaRandomStream::initStream().uniform();
    const auto j = static_cast<std::int64_t>((k + 1) * u);
    value.setNumber(TransientObject::kindReal, bounds[0] + static_cast<double>(j) * unit);
}

std::unique_ptr<MemberList> RangeAllocChromoCoding::memberTable() {
    return members.collectVisibleMembers(ChromosomeCoding::memberTable());
}

int RangeAllocChromoCoding::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return ChromosomeCoding::memberKind(name); });
}

std::int32_t RangeAllocChromoCoding::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return ChromosomeCoding::memberId(name); });
}

// Returns false for a name that is not in this table. Reading also reports through `ownership`
// whether the value is own or inherited. An assigned value must be a number above 0; otherwise the
// result becomes an error and the default stays as it was.
bool RangeAllocChromoCoding::accessOwnMember(MemberAccess& request,
                                             const ZYQ_TableStringEntry* name) {
    const MemberRow* row = members.find(name);
    if (!row)
        return false;
    const int which = row->id - 1;
    if (request.mode != MemberAccess::assignment) {
        request.result->setNumber(TransientObject::kindReal, defaults_[which]);
        request.ownership = (ownDefaults_ >> which) & 1u;
        return true;
    }
    double value = 0;
    if (!numericCell(*request.assigned, value) || value <= 0)
        request.result->setErrorId(outOfRangeMessage);
    else
        setDefault(which, value);
    return true;
}

// Inherited defaults are left out, since reading a keyword back would turn them into own values.
void RangeAllocChromoCoding::writeOwnKeywords(ObjFileWriter& writer) {
    for (int which = 0; which < 3; ++which)
        if (ownDefaults_ & (1u << which))
            writer.writeKeyedDouble(defaultKeywords[which], defaults_[which]);
}

bool RangeAllocChromoCoding::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    for (int which = 0; which < 3; ++which)
        if (std::strcmp(keyword, defaultKeywords[which]) == 0) {
            // The keyword has to be consumed before its number can be read; a keyword that matches
            // none of the three is left in place for the caller.
            reader.consumeKeyword();
            setDefault(which, reader.readDouble());
            return true;
        }
    return false;
}
