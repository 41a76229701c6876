/*
 * Keeps the random streams in an array indexed by stream number and seeds them in index order when
 * they are first asked for. lastSeeded_ splits the array: records up to it hold a running state,
 * later ones only a seed number, so lowering it makes streams start again on their next use. Info
 * texts sit in a second array that the records point into by index, so clearing that array means
 * setting the indices again. Seed numbers and infos can be edited in a table whose close callback
 * feeds the rows back, and the same state goes to and from the model file as one block.
 */
#include "KorvantCore/events/RandomStreamPool.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomBuiltins.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <utility>

bool RandomStreamPool::antitheticNumbers = false;
std::uint32_t RandomStreamPool::globalVariant = 1;

using PackedRecord = ObjFileWriter::PackedRecord;

RandomStreamPool& RandomStreamPool::global() {
    static RandomStreamPool pool;
    return pool;
}

// The reference points into records_, so it is valid only until the pool grows, shrinks or is
// reset. With 10 records and lastSeeded_ at 3, a request for 6 seeds 4, 5 and 6; a request for
// 600000 sets the message, adds record 10 and seeds 4 to 10. On success the message is left as it
// was.
RandomStream& RandomStreamPool::getNumberedRandomStream(std::int32_t n, int& message) {
    if (n >= 0 && n <= lastSeeded_)
        return records_[n].stream;
    if (n < 0 || n >= capacity()) {
        // The upper limit is tested only for numbers that have no record yet, so an existing
        // record above it can still be reached.
        if (n < 0 || n > maxStreamNumber) {
            message = DistributionMessages::argumentOutOfRange;
            n = capacity();
        }
        growRandomStreamPool(n);
    }
    // The gap is seeded too, because lastSeeded_ promises that all records before it have a state.
    for (std::int32_t i = lastSeeded_ + 1; i <= n; ++i)
        records_[i].stream.seedFromGlobalVariant(
            static_cast<std::uint32_t>(records_[i].seedNumber));
    lastSeeded_ = n;
    return records_[n].stream;
}

// Counting starts at the present capacity, so a number that already has a record changes nothing.
// With 2 records and n = 4 it adds records 2, 3 and 4 with the seed numbers 2, 3 and 4, still
// unseeded.
void RandomStreamPool::growRandomStreamPool(std::int32_t n) {
    for (std::int32_t i = capacity(); i <= n; ++i)
        records_.push_back({RandomStream{}, i, -1});
}

void RandomStreamPool::reset() {
    antitheticNumbers = false;
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<NumberedStreamRecord>().swap(records_);
    std::vector<std::string>().swap(infoTexts_);
    lastSeeded_ = -1;
}

// Seed numbers and infos stay. A stream keeps its old state until getNumberedRandomStream reaches
// it again and seeds it with the new variant.
void RandomStreamPool::restart(std::uint32_t variant) {
    globalVariant = variant;
    lastSeeded_ = -1;
}

// Returns the index of the copy, or -1. Texts are only appended: one that a record no longer uses
// stays until the whole array is cleared.
std::int32_t RandomStreamPool::addInfo(const char* text) {
    if (!text || !*text)
        return -1;
    infoTexts_.emplace_back(text);
    return static_cast<std::int32_t>(infoTexts_.size() - 1);
}

// The pointer is good only until the info texts change. n must be the index of an existing record.
const char* RandomStreamPool::infoText(std::int32_t n) const {
    std::int32_t index = records_[n].infoIndex;
    return index < 0 ? nullptr : infoTexts_[index].c_str();
}

// A stream above lastSeeded_ needs no work here, since its first use seeds it from the same
// number.
void RandomStreamPool::reseedStream(std::int32_t n) {
    if (n >= 1 && n <= lastSeeded_)
        records_[n].stream.seedFromGlobalVariant(
            static_cast<std::uint32_t>(records_[n].seedNumber));
}

// With records 0 to 4, two values cut the pool to records 0 to 2, and seven values extend it to 0
// to 7. No values at all leave record 0 alone.
void RandomStreamPool::applySeedValues(std::span<const SeedValue> values) {
    // The old texts go before the new ones are copied, so the info pointers in values must not
    // come from infoText().
    infoTexts_.clear();
    auto rows = static_cast<std::int32_t>(values.size());
    // Lowered along with the record count, so that it cannot point past the last record.
    lastSeeded_ = std::min(rows, lastSeeded_);
    // This can only cut the array; the growing is left to the next call, which gives new records
    // their index as seed number.
    records_.resize(std::min(capacity(), rows + 1));
    // Also creates record 0 when the pool was empty, which the next two lines rely on.
    growRandomStreamPool(rows);
    records_[0].seedNumber = 0;
    records_[0].infoIndex = -1;
    for (std::int32_t i = rows; i >= 1; --i) {
        NumberedStreamRecord& record = records_[i];
        const SeedValue& value = values[i - 1];
        // A stream with an unchanged seed number is not touched, so it goes on from where it was
        // in its sequence.
        if (value.seedNumber != record.seedNumber) {
            record.seedNumber = value.seedNumber;
            // An unseeded stream only takes the number; its first use seeds it.
            if (i <= lastSeeded_)
                record.stream.seedFromGlobalVariant(static_cast<std::uint32_t>(value.seedNumber));
        }
        // Set for each record, even when the text is the same, because clearing the texts made the
        // old indices meaningless.
        record.infoIndex = addInfo(value.info);
    }
}

// The seed-values table

namespace {

constexpr std::int32_t seedColumn = 1;
constexpr std::int32_t infoColumn = 2;

void setTextCell(List& table, std::int32_t column, std::int32_t row, const char* text) {
    TransientObject cell;
    cell.setString(text);
    table.setCell(column, row, cell, false);
}

// A cell that holds no number gives seed number 0, not the row number that a new record would
// start with.
std::int32_t seedNumberOf(const TransientObject& cell) {
    if (cell.getKind() == TransientObject::kindInteger)
        return cell.getInteger();
    if (TransientObject::isNumberKind(cell.getKind()))
        return RandomBuiltins::integerFromReal(cell.numericValue());
    return 0;
}

} // namespace

std::unique_ptr<Table> RandomStreamPool::createSeedValuesTable() {
    // Makes sure that stream 1 exists, so the table has at least one data row.
    if (capacity() < 2)
        growRandomStreamPool(1);
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    table->setName(ResMessage::loadUtf8(seedValuesTitle).formatUtf8());
    table->setColumnDataType(seedColumn, ldtInteger);
    table->setColumnDataType(infoColumn, ldtString);
    table->setColumnWidth(seedColumn, 10);
    table->setColumnWidth(infoColumn, 30);
    table->format()->setFlags(table->format()->flags() | ListFormat::columnIndexFlag);
    // Row 0 takes the column names, which leaves row k for stream k.
    setTextCell(*table, seedColumn, 0, "Seed");
    setTextCell(*table, infoColumn, 0, "Info");
    TransientObject cell;
    for (std::int32_t row = 1; row < capacity(); ++row) {
        cell.setInteger(records_[row].seedNumber);
        table->setCell(seedColumn, row, cell, false);
        if (const char* info = infoText(row))
            setTextCell(*table, infoColumn, row, info);
    }
    return table;
}

// The last used row decides the size of the pool: if it is row 3, the pool ends with stream 3.
// Unused rows before it count as well.
void RandomStreamPool::applySeedTable(const List& table) {
    // A negative row number would turn into a huge vector size in the casts below.
    const std::int32_t rows = std::max(table.lastUsedRow(), 0);
    // Sized once and not grown, so the strings stay in place and the pointers kept in values
    // remain valid until applySeedValues has copied them. The cell cannot serve for this, as the
    // next read overwrites it.
    std::vector<std::string> infos(static_cast<std::size_t>(rows));
    std::vector<SeedValue> values(static_cast<std::size_t>(rows));
    TransientObject cell;
    for (std::int32_t row = 1; row <= rows; ++row) {
        SeedValue& value = values[row - 1];
        table.getCell(seedColumn, row, cell);
        value.seedNumber = seedNumberOf(cell);
        table.getCell(infoColumn, row, cell);
        if (cell.getKind() == TransientObject::kindString && cell.getString()) {
            infos[row - 1] = cell.getString();
            value.info = infos[row - 1].c_str();
        }
    }
    applySeedValues(values);
}

void RandomStreamPool::showSeedValuesTable() {
    if (List* shown = shownSeedValuesTable()) {
        ListEditor::open(*shown);
        return;
    }
    // Kept for its editor alone: the table goes when the editor closes.
    Table* table = createSeedValuesTable().release();
    table->setOwnershipFlag(List::releaseOnCloseFlag, true);
    // The callback takes a plain pointer, so the pool passes itself along and closeSeedValuesTable
    // casts it back.
    table->setChangeCallback(closeSeedValuesTable, this);
    // The link of an earlier table can still be held although its table is gone; it is given up
    // before the member is overwritten.
    forgetShownSeedValuesTable();
    shownSeedTable_ = table->getObjLink();
    if (!ListEditor::open(*table)) {
        // If no editor opened, no close callback will clean up, so the link and the table are
        // given up here.
        forgetShownSeedValuesTable();
        table->releaseFrom(nullptr);
    }
}

List* RandomStreamPool::shownSeedValuesTable() const {
    // The cast holds because the link is only ever taken from a table made by
    // createSeedValuesTable.
    return shownSeedTable_ ? static_cast<List*>(shownSeedTable_->getOLObject()) : nullptr;
}

void RandomStreamPool::closeSeedValuesTable(List& table, void* pool) {
    auto* self = static_cast<RandomStreamPool*>(pool);
    self->applySeedTable(table);
    self->forgetShownSeedValuesTable();
}

void RandomStreamPool::forgetShownSeedValuesTable() {
    // The member is emptied before the link is given up, so a second call does nothing.
    if (ObjLink* link = std::exchange(shownSeedTable_, nullptr))
        link->forgetIt();
}

// The order of the parts is fixed, since readFrom expects the states first, then the two optional
// keywords, then the entries. Values that reading restores by itself are left out: the variant 1,
// and records with their own index as seed number and no info. Record 7 with seed number 12 gets
// an entry, record 7 with seed number 7 and no info gets none.
void RandomStreamPool::writeTo(ObjFileWriter& writer) const {
    writer.beginNumberedBlock("RandStreams", lastSeeded_);
    for (std::int32_t i = 1; i <= lastSeeded_; ++i)
        writer.writePackedBlock(records_[i].stream.packed());
    if (antitheticNumbers)
        writer.writeKeyword("antithetic");
    if (globalVariant != 1) {
        writer.writeKeyword("variant");
        writer.writeSpacedInt64(globalVariant);
    }
    // Going down from the highest index lets the first entry read back grow the pool to its full
    // need.
    for (std::int32_t i = capacity() - 1; i >= 0; --i) {
        const NumberedStreamRecord& record = records_[i];
        if (record.seedNumber == i && record.infoIndex < 0)
            continue;
        writer.writeKeyword("-");
        writer.writeSpacedInt(i);
        writer.writeSpacedInt(record.seedNumber);
        writer.writeString(infoText(i));
    }
    writer.endBlock();
}

void RandomStreamPool::readFrom(ObjFileReader& reader) {
    reset();
    // reset() leaves the variant alone, and the block names it only when it differs from 1.
    globalVariant = 1;
    if (std::string_view(reader.peekKeyword()) != "RandStreams")
        return; // the end of the data reads as an empty keyword
    reader.consumeKeyword();
    std::int32_t n = reader.readIntOpenBlock();
    if (RandomStream::holdsOldStreamNumbers(reader)) {
        reader.skipBlock();
        return;
    }
    if (n > 0) {
        // Grown as the states are read, so that a damaged count cannot ask for more records
        // than the text holds.
        records_.push_back({RandomStream{}, 0, -1});
        PackedRecord record;
        for (std::int32_t i = 1; i <= n && reader.readPackedBlock(record); ++i)
            records_.push_back({RandomStream::unpacked(record), i, -1});
        // Counts the states really read: if the block announces 5 but only 3 can be read, this is
        // 3.
        lastSeeded_ = capacity() - 1;
    }
    if (std::string_view(reader.peekKeyword()) == "antithetic") {
        reader.consumeKeyword();
        antitheticNumbers = true;
    }
    if (std::string_view(reader.peekKeyword()) == "variant") {
        reader.consumeKeyword();
        // Read as 64 bits because the variant is unsigned and can exceed the signed 32-bit range,
        // such as 3000000000.
        globalVariant = static_cast<std::uint32_t>(reader.readInt64());
    }
    readEntries(reader);
}

// Any keyword other than the closing brace or the end of the text is taken as the start of an
// entry.
void RandomStreamPool::readEntries(ObjFileReader& reader) {
    for (;;) {
        const char* keyword = reader.peekKeyword();
        if (keyword[0] == '}') {
            reader.consumeKeyword();
            return;
        }
        if (keyword[0] == 0)
            return; // the text ended inside the block
        reader.consumeKeyword();
        // All three fields are read before the index is judged, so a passed-over entry leaves the
        // reader at the next one.
        std::int32_t i = reader.readInt();
        std::int32_t seedNumber = reader.readInt();
        const char* info = reader.readString();
        // An index below 0, or one beyond both the records and the highest stream number,
        // names no stream: the entry is passed over.
        if (i < 0 || (i >= capacity() && i > maxStreamNumber))
            continue;
        growRandomStreamPool(i);
        // The stream is not seeded here: a state read from the block stays, and an unseeded stream
        // uses the number on its first use.
        records_[i].seedNumber = seedNumber;
        records_[i].infoIndex = addInfo(info);
    }
}
