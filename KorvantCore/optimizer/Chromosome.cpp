/*
 * The base of all chromosomes: a table with one gene per row in column 1, tied to its coding by a
 * path to the coding object. It supplies the chances and building blocks of the genetic operators,
 * and derived classes combine them into mutation and crossover. The random decisions here draw
 * from one operator stream, so the order and number of draws influence later results. Saving and
 * loading carry the path along with the table.
 */
#include "KorvantCore/optimizer/Chromosome.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/optimizer/GaRandomStream.h"
#include "KorvantCore/optimizer/NwChromosomeCoding.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

XQHRuntimeClass Chromosome::myXQHRuntimeClass = {&Table::myXQHRuntimeClass, 0, 0, "Chromosome",
                                                 sizeof(Chromosome)};
std::int32_t Chromosome::classNumber = 0;

namespace ChromosomeMember {
using namespace MemberRows;

enum : std::int32_t { rowCodingBuildingBlock = 1 };

// clang-format off
constinit const MemberRow rows[] = {
    member(rowCodingBuildingBlock, "codingBuildingBlock", english, dtObject),
    member(rowCodingBuildingBlock, "codierungsBaustein", german, dtObject),
    endOfRows(Chromosome::members),
};
// clang-format on
} // namespace ChromosomeMember

constinit MemberTable Chromosome::members("Chromosome", ChromosomeMember::rows);

Chromosome::Chromosome(const Chromosome* prototype, int creationMode)
    : Table(prototype, creationMode) {
    // A copy belongs to the same coding as its prototype.
    if (prototype)
        if (NwObj* object = prototype->codingObject())
            codingPath_.assignObject(object);
    // A format that is not owned is left alone, since the change would reach the other tables that
    // use it.
    if (creationMode == shell || !format() || !ownsFormat())
        return;
    // Read-only in the editor and to methods (permission 2 in both fields of the flags): only
    // the operators change a chromosome.
    constexpr std::uint8_t permissionBits = 0xF0;
    constexpr std::uint8_t readOnly = (2 << 6) | (2 << 4);
    // The upper four bits become 0xA0 (128 + 32) and the lower four stay: flags of 0x03 turn into
    // 0xA3.
    format()->setFlags(static_cast<std::uint8_t>((format()->flags() & ~permissionBits) | readOnly));
}

const XQHRuntimeClass* Chromosome::getClass() const {
    return &myXQHRuntimeClass;
}

// Needs a format, and calls the virtual setUpColumns; a derived class therefore calls it from its
// own constructor.
void Chromosome::setUpNew(bool rowHeaders) {
    std::uint8_t flags = format()->flags() | ListFormat::columnIndexFlag;
    format()->setFlags(rowHeaders ? flags | ListFormat::rowIndexFlag : flags);
    if (rowHeaders)
        setColumnDataType(0, ldtString);
    setColumnDataType(1, ldtString);
    setUpColumns();
}

void Chromosome::setCodingObject(NwObj* object) {
    if (object)
        codingPath_.assignObject(object);
    else
        codingPath_.clear();
}

NwObj* Chromosome::codingObject() const {
    return codingPath_.isVoid() ? nullptr : codingPath_.resolveObject(nullptr);
}

// Null at the first step that fails: no path, an object of another class, or a carrier that is no
// coding. Callers have to allow for that.
ChromosomeCoding* Chromosome::coding() const {
    NwObj* object = codingObject();
    if (!object || !object->isKindOf(NwChromosomeCoding::Class()))
        return nullptr;
    TolvaneObject* carrier = static_cast<Node*>(object)->getCarrier();
    return carrier && carrier->isKindOf(ChromosomeCoding::Class())
               ? static_cast<ChromosomeCoding*>(carrier)
               : nullptr;
}

ChromosomeCoding::OperatorParameters Chromosome::parameters() const {
    const ChromosomeCoding* held = coding();
    return held ? held->operatorParameters() : ChromosomeCoding::OperatorParameters{};
}

// The chance falls evenly with the generations, counted from 1: with p 0.5 and delta 0.25 it is
// 0.5, then 0.25, and from generation 3 on nothing happens. In that case the stream is not asked,
// so no draw is used up.
bool Chromosome::chanceFor(double p, double delta, std::int32_t generation) {
    const double lowered = p - (generation - 1) * delta;
    return lowered > 0 && GaRandomStream::operatorStream().chance(lowered);
}

bool Chromosome::mutationChance(const ChromosomeCoding::OperatorParameters& parameters,
                                std::int32_t generation) const {
    // The mutation flag chooses between mutation and inversion, so the two never happen under the
    // same parameters.
    return parameters.mutation &&
           chanceFor(parameters.mutationProb, parameters.mutationDelta, generation);
}

bool Chromosome::inversionChance(const ChromosomeCoding::OperatorParameters& parameters,
                                 std::int32_t generation) const {
    // Without a coding there is no inversion.
    return coding() && !parameters.mutation &&
           chanceFor(parameters.inversionProb, parameters.inversionDelta, generation);
}

bool Chromosome::crossOverChance(const ChromosomeCoding::OperatorParameters& parameters,
                                 std::int32_t generation) const {
    return chanceFor(parameters.crossOverProb, parameters.crossOverDelta, generation);
}

// The first row in the inclusive range that holds the value, or 0, which is free to mean "not
// found" because genes start at row 1.
std::int32_t Chromosome::findInRange(std::int32_t from, std::int32_t to,
                                     const TransientObject& value) const {
    TransientObject cell;
    for (std::int32_t row = from; row <= to; ++row) {
        getCell(1, row, cell);
        if (cellEquals(value, cell, true))
            return row;
    }
    return 0;
}

void Chromosome::swapGenes(std::int32_t a, std::int32_t b) {
    TransientObject first;
    TransientObject second;
    // Both genes are taken out before either is written, so neither is lost.
    takeCell(1, a, first);
    takeCell(1, b, second);
    setCell(1, a, second, true);
    setCell(1, b, first, true);
}

// Both ends are included, and column 0 with any gene names is not touched.
void Chromosome::exchangeSegment(Chromosome& other, std::int32_t from, std::int32_t to) {
    TransientObject mine;
    TransientObject theirs;
    for (std::int32_t row = from; row <= to; ++row) {
        takeCell(1, row, mine);
        other.takeCell(1, row, theirs);
        setCell(1, row, theirs, true);
        other.setCell(1, row, mine, true);
    }
}

std::pair<std::int32_t, std::int32_t> Chromosome::chooseSegment(std::int32_t length) {
    if (length <= 0)
        return {0, 0};
    if (length == 1)
        return {1, 1};
    // From length 2 on the segment has at least two genes, since the second bound is drawn above
    // the first; it may also span the whole length. Length 2 always gives {1, 2}.
    GaRandomStream& stream = GaRandomStream::operatorStream();
    const std::int32_t first = stream.uniformInt(1, length - 1);
    const std::int32_t second = stream.uniformInt(first + 1, length);
    return {first, second};
}

// Genes keep their cyclic order from behind the segment, and those that the other's segment will
// bring are left out. With A B C D E, other C E B A D and segment 2 to 3, reading D E A B C
// without E and B writes D, A, C to rows 4, 5, 1; the exchange then gives C E B D A. Both
// chromosomes need the same distinct genes, or the writes would run into the segment.
void Chromosome::orderCrossover(Chromosome& other, std::int32_t first, std::int32_t last) {
    const std::int32_t n = geneRows();
    // The row after the last is row 1: with five genes, 5 % 5 + 1 gives 1.
    const auto advance = [n](std::int32_t position) { return position % n + 1; };
    std::int32_t read = last;
    std::int32_t writeThis = last;
    std::int32_t writeOther = last;
    TransientObject value;
    for (std::int32_t step = 0; step < n; ++step) {
        // Writing never overtakes reading, so no gene is overwritten before it has been read.
        read = advance(read);
        getCell(1, read, value);
        if (!other.findInRange(first, last, value)) {
            writeThis = advance(writeThis);
            value.makeOwned();
            setCell(1, writeThis, value, true);
        }
        other.getCell(1, read, value);
        if (!findInRange(first, last, value)) {
            writeOther = advance(writeOther);
            value.makeOwned();
            other.setCell(1, writeOther, value, true);
        }
    }
    // Comes last, because the loop still compares against both original segments.
    exchangeSegment(other, first, last);
}

// Rows outside the segment give up genes that the exchange will bring in. With A B C D E, other C
// D A E B and segment 2 to 3, the incoming D A makes row 1 follow A to C and row 4 follow D to B;
// the result is C D A B E. Genes must be distinct within each chromosome, as only then can the
// chain not run in a circle.
void Chromosome::partiallyMappedCrossover(Chromosome& other, std::int32_t first,
                                          std::int32_t last) {
    const std::int32_t n = geneRows();
    // The value at row i of `target` follows the mapping of the segments until it leaves the
    // segment of `source`.
    const auto repair = [first, last](Chromosome& target, const Chromosome& source,
                                      std::int32_t row) {
        TransientObject value;
        target.getCell(1, row, value);
        std::int32_t found = source.findInRange(first, last, value);
        if (!found)
            return;
        TransientObject mapped;
        target.getCell(1, found, mapped);
        // The replacement may itself be in the incoming segment, so the mapping is followed until
        // it is not.
        while (std::int32_t next = source.findInRange(first, last, mapped))
            target.getCell(1, next, mapped);
        mapped.makeOwned();
        target.setCell(1, row, mapped, true);
    };
    for (std::int32_t row = 1; row <= n; ++row) {
        if (row >= first && row <= last)
            continue;
        repair(*this, other, row);
        repair(other, *this, row);
    }
    // The repairs read the original segments of both chromosomes, so these change places only now.
    exchangeSegment(other, first, last);
}

void Chromosome::crossOrdered(Chromosome& other, std::int32_t kind, std::int32_t length) {
    const auto [first, last] = chooseSegment(length);
    if (first < 1)
        return;
    // Kind 0 is order crossover; any other value means the partially mapped one.
    if (kind == 0)
        orderCrossover(other, first, last);
    else
        partiallyMappedCrossover(other, first, last);
}

// Swaps keep the set of genes intact, whatever positions are drawn.
bool Chromosome::shuffle() {
    const std::int32_t n = geneRows();
    for (std::int32_t row = 1; row <= n; ++row) {
        const std::int32_t drawn = GaRandomStream::operatorStream().position(n);
        if (drawn != row)
            swapGenes(row, drawn);
    }
    return true;
}

// Swaps from both ends inwards: rows 2 to 5 exchange 2 with 5 and 3 with 4, and an odd middle gene
// stays.
void Chromosome::reverseSegment(std::int32_t first, std::int32_t last) {
    for (std::int32_t a = first, b = last; a < b; ++a, --b)
        swapGenes(a, b);
}

std::unique_ptr<MemberList> Chromosome::memberTable() {
    return members.collectVisibleMembers(Table::memberTable());
}

int Chromosome::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Table::memberKind(name); });
}

std::int32_t Chromosome::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Table::memberId(name); });
}

bool Chromosome::accessMember(MemberAccess& request) {
    if (!request.name)
        return Table::accessMember(request);
    return members.accessMember(
        request,
        [&](std::int32_t) {
            // The coding can be read through this member but not assigned.
            if (request.mode == MemberAccess::assignment)
                return false;
            request.result->setObject(codingObject());
            return true;
        },
        [&] { return Table::accessMember(request); });
}

bool Chromosome::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword());
    const bool written = Table::writeTo(writer);
    // The keyword under which readFrom recognises the path; the two must agree.
    writer.writeKeyword("coding");
    PathVar::writeTo(&codingPath_, writer);
    writer.endBlock();
    return written;
}

int Chromosome::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "coding") == 0) {
            reader.consumeKeyword();
            codingPath_.readFrom(reader);
        } else {
            // Blocks other than the path belong to the table, which has to consume them for the
            // loop to advance.
            Table::readFrom(reader);
        }
    }
    return reader.textEnded() ? 0 : 1;
}

void Chromosome::relocate() {
    Table::relocate();
    codingPath_.relocate();
}

void Chromosome::afterLoad(int phase) {
    Table::afterLoad(phase);
    if (phase != 1 || !store())
        return;
    // Writing the headings again would mark a freshly loaded table as changed, so the marks are
    // saved and put back.
    const std::uint8_t marks = changeMarks();
    setUpColumns();
    setChangeMarks(marks);
}
