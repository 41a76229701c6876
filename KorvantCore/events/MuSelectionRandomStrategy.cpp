/*
 * Draws rows from cumulative weights that lie in the generator's cache, while the random stream
 * belongs to the strategy itself. prepare turns the selection's entries into weights under the
 * selection's own slot, and selectRow draws from that slot, laying the weights in again when they
 * have gone. The strategy keeps a plain pointer to the selection for this, so the selection must
 * outlive its use. Seeding touches the stream alone and leaves the weights as they are.
 */
#include "KorvantCore/events/MuSelectionRandomStrategy.h"

#include "KorvantCore/events/EmpiricalDeviateCacheData.h"
#include "KorvantCore/events/EmpiricalGenerator.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/MuSelection.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

// The slot of the cache that holds the selection's weights: no frequency column uses it.
constexpr std::int32_t selectionSlot = 0;

} // namespace

MuSelectionRandomStrategy::MuSelectionRandomStrategy() {
    stream_.setDefaultState();
}

// The stream gets a defined state at once, before any call of seed. The generator reports through
// an int, so its result is taken in a local and then handed on as the message number.
MuSelectionRandomStrategy::MuSelectionRandomStrategy(List& table, std::uint32_t& message) {
    stream_.setDefaultState();
    int check = 0;
    generator_ = std::make_unique<EmpiricalGenerator>(table.owner(), check);
    message = static_cast<std::uint32_t>(check);
}

MuSelectionRandomStrategy::~MuSelectionRandomStrategy() = default;

EmpiricalDeviateCacheData* MuSelectionRandomStrategy::cache() const {
    return generator_ ? static_cast<EmpiricalDeviateCacheData*>(generator_->cache()) : nullptr;
}

std::uint32_t MuSelectionRandomStrategy::prepare(const MuSelection& selection,
                                                 const NwObj* source) {
    selection_ = &selection;
    List* table = selection.table();
    numberColumn_ = table && MuSelection::hasNumberColumn(*table);
    const std::vector<MuSelectionEntry>& entries = selection.entries();
    // Tested before the cache is touched, so an empty table leaves the weights as they were. The
    // error is both shown and returned, and the caller should not show it again.
    if (entries.empty()) {
        ResMessage::loadUtf8With2(MuSelection::emptyTableMessage, MsgArg::fromObjectName(source),
                                  MsgArg::fromObjectName(table))
            .reportErrorUtf8();
        return MuSelection::emptyTableMessage;
    }
    EmpiricalDeviateCacheData* weights = cache();
    // A cache that already exists is used as it is; only a generator without one gets its own.
    // With no generator at all, prepare still returns 0, and selectRow then yields row 0.
    if (!weights && generator_)
        weights = generator_->attachOwnCache();
    if (!weights)
        return 0;
    buildWeights(*weights, entries);
    return 0;
}

// Each group carries the table row and not the position among the entries, because rows can be
// skipped: entries for rows 1 and 3 give groups 1 and 3, and the row drawn later has to be a table
// row.
void MuSelectionRandomStrategy::buildWeights(EmpiricalDeviateCacheData& weights,
                                             const std::vector<MuSelectionEntry>& entries) {
    std::vector<EmpiricalDeviateCacheData::Group> groups;
    groups.reserve(entries.size());
    for (const MuSelectionEntry& entry : entries)
        groups.push_back({entry.row(), entry.number(), entry.portion()});
    weights.buildFromGroups(groups, selectionSlot);
}

std::int32_t MuSelectionRandomStrategy::selectRow() {
    EmpiricalDeviateCacheData* weights = cache();
    if (!weights)
        return 0;
    // The table's empirical distributions share the cache and read it anew after the table
    // changed, which clears the weights: they are laid in again from the entries.
    if (!weights->hasColumn(selectionSlot) && selection_ && !selection_->entries().empty())
        buildWeights(*weights, selection_->entries());
    return weights->drawRow(stream_, selectionSlot);
}

std::vector<double> MuSelectionRandomStrategy::cumulativeWeights() const {
    EmpiricalDeviateCacheData* weights = cache();
    if (!weights)
        return {};
    std::vector<double> cumulative;
    // Rows count from 1 in the cache, so element 0 of the result belongs to row 1.
    for (std::int32_t row = 1; row <= weights->rows(selectionSlot); ++row)
        cumulative.push_back(weights->cumulative(selectionSlot, row));
    return cumulative;
}

void MuSelectionRandomStrategy::seed(const EventCtl* controller, std::uint32_t seedNumber) {
    if (controller)
        stream_.seedFromVariant2(*controller, seedNumber, MuSelection::randomSubStream);
    else
        stream_.setDefaultState();
}

// Differs from seed in needing no controller, so the same seed number gives the same stream
// whatever run is active.
void MuSelectionRandomStrategy::seedFromNumber(std::uint32_t seedNumber) {
    stream_.seedFromNumbers(seedNumber, static_cast<std::int32_t>(MuSelection::randomSubStream), 0);
}

void MuSelectionRandomStrategy::readFrom(ObjFileReader& reader) {
    generator_ = std::make_unique<EmpiricalGenerator>();
    generator_->readFrom(reader);
    // The generator stops in front of the stream's "G"; without it the stream waits for the
    // source's next reset.
    while (!reader.atLineEnd() && reader.peekByte() == ' ')
        reader.readChar();
    // Returns without consuming the byte, so whatever stands there is left for the next reader.
    // The stream then keeps the state it had, as it also does when the packed block cannot be
    // read.
    if (reader.peekByte() != 'G')
        return;
    reader.readChar();
    ObjFileReader::PackedRecord record;
    if (reader.readPackedBlock(record))
        stream_ = RandomStream::unpacked(record);
}

// The order must match readFrom, which reads the generator first and then looks for the "G". The
// stream is written even without a generator.
void MuSelectionRandomStrategy::writeTo(ObjFileWriter& writer) const {
    if (generator_)
        generator_->writeTo(writer);
    writer.writeSpacedChar('G');
    writer.writePackedBlock(stream_.packed());
}

std::size_t MuSelectionRandomStrategy::memUsage() const {
    return sizeof(*this) + (generator_ ? generator_->memUsage() : 0);
}
