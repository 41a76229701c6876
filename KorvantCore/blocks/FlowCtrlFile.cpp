// The flow control in the model's keyword text: both strategies with their lists and tables, the
// random stream, the objects waiting for it, and the conversions of older files after loading.
#include "KorvantCore/blocks/AttributeKindList.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <string>
#include <utility>

namespace {

namespace FlowCtrlKeyword {
// Ids 1 to 13 are the entry's, 14 to 26 the exit's in the same order.
enum Id : std::int32_t {
    // Numbering starts at 1 because readFrom takes 0 from the keyword search as "not found". A
    // keyword added to one side needs its partner at the same place in the other, or the
    // subtraction of perSide leads to the wrong case.
    entryType = 1,
    entryMethod,
    entryBlocking,
    entryLi,
    entrySeq,
    entryDist,
    entryAttr,
    entrySeqNo,
    entryData,
    entryList,
    entryAutoFormat,
    entryCycle,
    entryFIFO,
    exitType,
    exitMethod,
    exitBlocking,
    exitLi,
    exitSeq,
    exitDist,
    exitAttr,
    exitSeqNo,
    exitData,
    exitList,
    exitAutoFormat,
    exitCycle,
    exitFIFO,
    // From here on the keywords belong to the flow control as a whole, and readOwnKeyword handles
    // them itself.
    hasUBEvent,
    defSucc,
    attrType,
    attrLi,
    attrList,
    blkListFwd,
    tokenCnt,
    rng,
};
// The distance between partners, 14 - 1 = 13. The id of exitSeq is 18, and 18 - 13 = 5 is
// entrySeq, so one switch reads both sides.
constexpr std::int32_t perSide = exitType - entryType;

// The words have to equal those that writeStrategy joins from prefix and ending, such as "entry"
// and "SeqNo", and those that writeTo writes; a word that differs would not be found again on
// loading.
constinit const KeywordRow rows[] = {
    {entryType, "entryType"},
    {entryMethod, "entryMethod"},
    {entryBlocking, "entryBlocking"},
    {entryLi, "entryLi"},
    {entrySeq, "entrySeq"},
    {entryDist, "entryDist"},
    {entryAttr, "entryAttr"},
    {entrySeqNo, "entrySeqNo"},
    {entryData, "entryData"},
    {entryList, "entryList"},
    {entryAutoFormat, "entryAutoFormat"},
    {entryCycle, "entryCycle"},
    {entryFIFO, "entryFIFO"},
    {exitType, "exitType"},
    {exitMethod, "exitMethod"},
    {exitBlocking, "exitBlocking"},
    {exitLi, "exitLi"},
    {exitSeq, "exitSeq"},
    {exitDist, "exitDist"},
    {exitAttr, "exitAttr"},
    {exitSeqNo, "exitSeqNo"},
    {exitData, "exitData"},
    {exitList, "exitList"},
    {exitAutoFormat, "exitAutoFormat"},
    {exitCycle, "exitCycle"},
    {exitFIFO, "exitFIFO"},
    {hasUBEvent, "hasUBEvent"},
    {defSucc, "defSucc"},
    {attrType, "attrType"},
    {attrLi, "attrLi"},
    {attrList, "attrList"},
    {blkListFwd, "blkListFwd"},
    {tokenCnt, "tokenCnt"},
    {rng, "RNG"},
    {0, nullptr},
};
} // namespace FlowCtrlKeyword

// No flow control has more connectors or list entries than this; a larger count is damage.
constexpr std::int64_t maxCount = 1000000;

// The count that opens a line of values: within the limit, and no more than the line holds
// (`perEntry` values each), which the caller checks as it reads. A bad one stops the reading.
bool readCount(ObjFileReader& reader, std::int32_t& count) {
    // Read with 64 bits so that the range is tested before the value is narrowed: 4294967297 cut
    // to 32 bits would pass as 1. On failure the caller's count is left as it was.
    const std::int64_t value = reader.readInt64();
    if (value < 0 || value > maxCount) {
        reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
        return false;
    }
    count = static_cast<std::int32_t>(value);
    return true;
}

// Whether the next value of a counted line is there; its absence stops the reading.
bool valueFollows(ObjFileReader& reader) {
    if (!reader.atLineEnd())
        return true;
    reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
    return false;
}

// The file holds these lists last entry first, so the vector is filled from its end. The line "3
// 30 20 10" gives {10, 20, 30}: index 2 gets 30, index 1 gets 20, index 0 gets 10. A count of 0
// gives an empty list and counts as success.
template <class Value, class Read>
bool readReversed(ObjFileReader& reader, std::vector<Value>& values, Read read) {
    std::int32_t count = 0;
    if (!readCount(reader, count))
        return false;
    // Filled apart and moved over at the end, so a line that breaks off leaves the caller's values
    // unchanged.
    std::vector<Value> read_(static_cast<std::size_t>(count));
    for (std::int32_t i = count; i-- > 0;) {
        if (!valueFollows(reader))
            return false;
        read_[static_cast<std::size_t>(i)] = read();
    }
    values = std::move(read_);
    return true;
}

// The list or table object that follows, held in the slot in place of one held before.
void holdListObject(ObjFileReader& reader, List*& slot) {
    TolvaneObject* read = ReaderRegistries::readListObject(reader);
    // An object that is no list is deleted and the slot keeps what it held. Deleting null does
    // nothing, so a failed read can share the branch.
    if (!read || !read->isKindOf(List::Class())) {
        delete read;
        return;
    }
    if (slot)
        slot->releaseFrom(nullptr);
    slot = static_cast<List*>(read);
}

// The counterpart of readReversed; the two must agree on the order. An own list without entries is
// still written, with the count 0, which keeps it apart from an inherited one that is not written.
template <class Value, class Write>
void writeReversed(ObjFileWriter& writer, const char* keyword, const std::vector<Value>& values,
                   Write write) {
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(static_cast<int>(values.size()));
    for (auto value = values.rbegin(); value != values.rend(); ++value)
        write(*value);
}

} // namespace

constinit KeywordTable FlowCtrl::keywords("FlowCtrl", FlowCtrlKeyword::rows);

// A setting with an ownership flag is written only when it is own. The keyword's presence is what
// sets the flag again in readStrategyKeyword, and afterLoad fetches the missing settings from the
// origin. Writing an inherited value would therefore turn it into an own one on the next load.
void FlowCtrl::writeStrategy(ObjFileWriter& writer, const FlowStrategy& side,
                             const char* prefix) const {
    const std::string key(prefix);
    if (side.owns(FlowStrategy::ownKind)) {
        writer.writeKeyword(key + "Type");
        writer.writeSpacedInt(side.kind());
    }
    if (side.owns(FlowStrategy::ownBlocking)) {
        writer.writeKeyword(key + "Blocking");
        writer.writeBool(side.blocking());
    }
    if (side.owns(FlowStrategy::ownMethod)) {
        writer.writeKeyword(key + "Method");
        PathVar::writeTo(side.method(), writer);
    }
    if (side.owns(FlowStrategy::ownPercentages))
        writeReversed(writer, (key + "Li").c_str(), side.percentages(),
                      [&](double value) { writer.writeSpacedDouble(value); });
    if (side.owns(FlowStrategy::ownSequence))
        writeReversed(writer, (key + "Seq").c_str(), side.sequenceNumbers(),
                      [&](std::int32_t value) { writer.writeSpacedInt(value); });
    side.distribution().writeTo(writer, (key + "Dist").c_str());
    if (side.owns(FlowStrategy::ownProperty)) {
        writer.writeKeyword(key + "Attr");
        writer.writeSpacedInt(side.property());
    }
    // The cursor is running state and has no ownership, so it is written in each case.
    writer.writeKeyword(key + "SeqNo");
    writer.writeSpacedInt(side.cursor());
    if (side.hasTable()) {
        writer.writeKeyword(key + "Data");
        writer.writeSpacedInt(side.rowCount());
        // Rows count from 1. Each gives four values, in the order value, counter, deficit, tried,
        // and the entryData case reads them in exactly this order.
        for (std::int32_t i = 1; i <= side.rowCount(); ++i) {
            const StrategyRow& entry = side.row(i);
            writer.writeSpacedDouble(entry.value);
            writer.writeSpacedInt(entry.counter);
            writer.writeSpacedDouble(entry.deficit);
            writer.writeSpacedInt(entry.tried ? 1 : 0);
        }
    }
}

// The flow control's own lines and those of Node go into one block. The settings of the whole flow
// control follow the rule of writeStrategy: written only when own.
bool FlowCtrl::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("FlowCtrl");
    writeStrategy(writer, entry_, "entry");
    writeStrategy(writer, exit_, "exit");
    writer.writeKeyword("RNG");
    // Goes out and comes back with 64 bits, because an unsigned 32-bit seed such as 3000000000
    // does not fit a signed 32-bit number.
    writer.writeSpacedInt64(seed_);
    writer.writePackedBlock(stream_.packed());
    if (ownsSetting(ownAttributeTable) && attributes_)
        attributes_->writeTo(writer, "attrLi");
    if (ownsSetting(ownAttributeValueKind)) {
        writer.writeKeyword("attrType");
        // The file holds the position in AttributeKindList, not the kind's own number; loading
        // turns it back with kindAtPosition. A changed order of that list would change the meaning
        // of saved models.
        writer.writeSpacedInt(AttributeKindList::positionOf(attributeValueKind_));
    }
    if (ownsSetting(ownDefaultSuccessor)) {
        writer.writeKeyword("defSucc");
        writer.writeSpacedInt(defaultSuccessor_);
    }
    // A keyword without a value: its presence alone means true, and the reader takes nothing after
    // it.
    if (unblockPending_)
        writer.writeKeyword("hasUBEvent");
    blocking_.writeBlock(writer);
    blockedBy_.writeTo(writer);
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int FlowCtrl::readFrom(ObjFileReader& reader) {
    // Kept for afterLoad, which hands it to the check of blockedBy_.
    readFormat_ = reader.fileFormat();
    // The function answers whether the keyword was taken. blockedBy_ is asked first, and the word
    // is consumed only once the table knows it, so an unknown one is still there for BlockFrame
    // when the answer is false.
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        if (blockedBy_.readFrom(reader))
            return true;
        const std::int32_t id = keywords.find(keyword);
        if (id == 0)
            return false;
        reader.consumeKeyword();
        return readOwnKeyword(reader, id);
    });
}

// Reads for either side, with the exit's ids already shifted to the entry's. The result is true on
// every path, even for damaged values: it says that the keyword belongs here, while damage is told
// to the reader through refuseFormat.
bool FlowCtrl::readStrategyKeyword(ObjFileReader& reader, FlowStrategy& side, std::int32_t id) {
    using namespace FlowCtrlKeyword;
    switch (id) {
    case entryType:
        side.setKindValue(reader.readInt());
        side.setOwn(FlowStrategy::ownKind, true);
        return true;
    case entryMethod: {
        // A PathVar is made and ended by its own functions, so the shared pointer needs destroy as
        // its deleter. It is shared because afterLoad lets inheriting flow controls hold the same
        // path.
        auto path = std::shared_ptr<PathVar>(PathVar::create(), PathVar::destroy);
        path->readFrom(reader);
        side.methodSlot() = std::move(path);
        side.setOwn(FlowStrategy::ownMethod, true);
        return true;
    }
    case entryBlocking:
        side.setBlockingValue(reader.readBool());
        side.setOwn(FlowStrategy::ownBlocking, true);
        return true;
    case entryLi: {
        FlowStrategy::Percentages values;
        // After a bad list neither the values nor the ownership are set.
        if (!readReversed(reader, values, [&] { return reader.readDouble(); }))
            return true;
        side.percentagesSlot() = std::make_shared<FlowStrategy::Percentages>(std::move(values));
        side.setOwn(FlowStrategy::ownPercentages, true);
        return true;
    }
    case entrySeq: {
        FlowStrategy::Sequence values;
        if (!readReversed(reader, values, [&] { return reader.readInt(); }))
            return true;
        side.sequenceSlot() = std::make_shared<FlowStrategy::Sequence>(std::move(values));
        side.setOwn(FlowStrategy::ownSequence, true);
        return true;
    }
    case entryDist:
        side.distribution().readFrom(reader);
        return true;
    case entryAttr:
        side.setPropertyValue(static_cast<std::uint8_t>(reader.readInt()));
        side.setOwn(FlowStrategy::ownProperty, true);
        return true;
    case entrySeqNo:
        side.setCursor(reader.readInt());
        return true;
    case entryData: {
        std::int32_t count = 0;
        if (!readCount(reader, count))
            return true;
        // One row more than the count, because rows are numbered from 1 and index 0 stays unused.
        // A count of 3 makes four rows, of which 1 to 3 are read.
        std::vector<StrategyRow> rows(static_cast<std::size_t>(count) + 1);
        for (std::int32_t i = 1; i <= count; ++i) {
            StrategyRow& entry = rows[static_cast<std::size_t>(i)];
            if (!valueFollows(reader))
                return true;
            entry.value = reader.readDouble();
            if (!valueFollows(reader))
                return true;
            // A counter no 32-bit number holds is damage, as a bad count is.
            const double counter = reader.readDouble();
            if (!truncatesToInt32(counter)) {
                reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
                return true;
            }
            // Converting a double outside the 32-bit range is undefined in C++, so the test has to
            // come before this cast.
            entry.counter = static_cast<std::int32_t>(counter);
            if (!valueFollows(reader))
                return true;
            entry.deficit = reader.readDouble();
            if (!valueFollows(reader))
                return true;
            entry.tried = reader.readDouble() != 0;
        }
        // Reached only when all rows were read. After an early return the side does not get the
        // partial table, and if it has none, phase 1 of afterLoad builds one.
        side.setTable(std::move(rows));
        return true;
    }
    // This value and those of the next two keywords are not kept, but they are read past so that
    // the reader gets to what follows.
    case entryAutoFormat:
        reader.readBool();
        return true;
    case entryCycle:
        reader.readInt();
        return true;
    case entryFIFO:
        reader.skipBlock();
        return true;
    default:
        reader.skipValue();
        return true;
    }
}

bool FlowCtrl::readOwnKeyword(ObjFileReader& reader, std::int32_t id) {
    using namespace FlowCtrlKeyword;
    // Has to stand before the range tests: entryList is 10 and lies within 1 to 13, so
    // readStrategyKeyword would otherwise get it and skip the object in its default case.
    if (id == entryList || id == exitList) {
        holdListObject(reader, heldLists_[id == entryList ? entrySide : exitSide]);
        return true;
    }
    if (id >= entryType && id <= entryFIFO)
        return readStrategyKeyword(reader, entry_, id);
    if (id >= exitType && id <= exitFIFO)
        return readStrategyKeyword(reader, exit_, id - perSide);
    switch (id) {
    case hasUBEvent:
        unblockPending_ = true;
        return true;
    case defSucc:
        defaultSuccessor_ = reader.readInt();
        ownSettings_ |= ownDefaultSuccessor;
        return true;
    case attrType:
        attributeValueKind_ = AttributeKindList::kindAtPosition(reader.readInt());
        ownSettings_ |= ownAttributeValueKind;
        return true;
    // The table comes in two forms that both make it own. This one is read straight into
    // attributes_, while attrList gives a table object that waits in heldAttributeTable_ for
    // convertHeldObjects.
    case attrLi:
        attributes_ = std::make_shared<MUAttributeList>();
        attributes_->readFrom(reader);
        ownSettings_ |= ownAttributeTable;
        return true;
    case attrList:
        holdListObject(reader, heldAttributeTable_);
        ownSettings_ |= ownAttributeTable;
        return true;
    case blkListFwd:
        blocking_.readBlockEntries(reader);
        return true;
    case tokenCnt:
        reader.readInt();
        return true;
    case rng: {
        seed_ = static_cast<std::uint32_t>(reader.readInt64());
        RandomStream::Packed record;
        // Without a readable record the stream stays as it was; the seed has been taken over
        // already.
        if (reader.readPackedBlock(record))
            stream_ = RandomStream::unpacked(record);
        return true;
    }
    default:
        reader.skipValue();
        return true;
    }
}

// The objects held from the file go first; convertHeldObjects takes their contents later, in
// afterLoad. Method and attribute table are relocated only when own, so one shared with an origin
// is left to that origin.
void FlowCtrl::relocate() {
    for (List* held : {heldLists_[entrySide], heldLists_[exitSide], heldAttributeTable_})
        if (held)
            held->relocate();
    Node::relocate();
    blocking_.relinkAfterLoad();
    blockedBy_.relinkAfterLoad();
    for (Side side : {entrySide, exitSide})
        if (strategy(side).owns(FlowStrategy::ownMethod) && strategy(side).methodSlot())
            strategy(side).methodSlot()->relocate();
    if (ownsSetting(ownAttributeTable) && attributes_)
        attributes_->relocate();
}

// Turns the list and table objects read from the file into the plain values the flow control works
// with. The slots must be empty afterwards, because the dialog uses the same ones for its open
// editors and would take a leftover object for one of them.
void FlowCtrl::convertHeldObjects() {
    for (Side side : {entrySide, exitSide}) {
        List* held = std::exchange(heldLists_[side], nullptr);
        if (!held)
            continue;
        FlowStrategy& own = strategy(side);
        // The side's kind is not asked: both forms are made from the one list and both become own.
        own.percentagesSlot() = std::make_shared<FlowStrategy::Percentages>(toPercentages(*held));
        own.sequenceSlot() = std::make_shared<FlowStrategy::Sequence>(toSequence(*held));
        own.setOwn(FlowStrategy::ownPercentages, true);
        own.setOwn(FlowStrategy::ownSequence, true);
        held->releaseFrom(nullptr);
    }
    if (List* held = std::exchange(heldAttributeTable_, nullptr)) {
        attributes_ = std::make_shared<MUAttributeList>();
        // Exit kinds other than byUnitName are taken with three columns, that is with a value
        // between name and successor.
        attributes_->assignFromTable(*held, exit_.kind() == FlowStrategy::byUnitName ? 2 : 3);
        held->releaseFrom(nullptr);
    }
    // Rows that name units compare texts only.
    if (exit_.kind() == FlowStrategy::byUnitName && attributes_ && ownsSetting(ownAttributeTable))
        attributes_->keepTextValuesOnly();
}

// Phase 0 settles the settings, own or taken from the origin; phase 1 builds what depends on them
// and on the connectors. Inherited values are copied as the origin holds them at that moment, so
// an origin that itself inherits needs its phase 0 done before.
void FlowCtrl::afterLoad(int phase) {
    FlowCtrl* from = originFlowCtrl();
    if (phase == 0) {
        // A seed of 0 means that none has been given. The detour through a signed number is there
        // because assignObjectSeed hands its result back in one.
        if (seed_ == 0) {
            auto number = static_cast<std::int32_t>(seed_);
            ObjectSeed::assignObjectSeed(stream_, number);
            seed_ = static_cast<std::uint32_t>(number);
        }
        // The table of unit names belongs to the exit alone, so an entry with that kind falls back
        // to the waiting order.
        if (entry_.kind() == FlowStrategy::byUnitName)
            entry_.setKindValue(FlowStrategy::inWaitingOrder);
        // Comes before the ownership is looked at below, since it marks converted lists as own;
        // done later, the origin's lists would already stand in their place.
        convertHeldObjects();
        for (Side side : {entrySide, exitSide}) {
            FlowStrategy& own = strategy(side);
            // Older files name some kinds as properties of kind 3.
            if (own.kind() == FlowStrategy::byProperty) {
                // Only the kind changes here. The property keeps its number, by which phase 1
                // recognizes the side: property 12 becomes leastRecentlyUsed now, and phase 1
                // makes the kind own and resets the property to the default.
                if (own.property() == 1)
                    own.setKindValue(FlowStrategy::byMethod);
                else if (own.property() == 12)
                    own.setKindValue(FlowStrategy::leastRecentlyUsed);
                else if (own.property() == 13)
                    own.setKindValue(FlowStrategy::mostRecentlyUsed);
            }
            if (!from) {
                // Without an origin these settings have to be own, since nobody else could supply
                // them. Flags already set are kept, and empty objects fill the slots the file left
                // null.
                own.setStoredOwnFlags(own.storedOwnFlags() | FlowStrategy::ownKind |
                                      FlowStrategy::ownMethod | FlowStrategy::ownPercentages |
                                      FlowStrategy::ownSequence | FlowStrategy::ownProperty);
                if (!own.methodSlot())
                    own.methodSlot() =
                        std::shared_ptr<PathVar>(PathVar::create(), PathVar::destroy);
                if (!own.percentagesSlot())
                    own.percentagesSlot() = std::make_shared<FlowStrategy::Percentages>();
                if (!own.sequenceSlot())
                    own.sequenceSlot() = std::make_shared<FlowStrategy::Sequence>();
            } else {
                // Each setting that is not own comes from the origin. Method, percentages and
                // sequence are shared pointers, so both flow controls then hold the same object
                // and not a copy.
                const FlowStrategy& origin = from->strategy(side);
                if (!own.owns(FlowStrategy::ownKind))
                    own.setKindValue(origin.kind());
                if (!own.owns(FlowStrategy::ownMethod))
                    own.methodSlot() = from->strategy(side).methodSlot();
                if (!own.owns(FlowStrategy::ownPercentages))
                    own.percentagesSlot() = from->strategy(side).percentagesSlot();
                if (!own.owns(FlowStrategy::ownSequence))
                    own.sequenceSlot() = from->strategy(side).sequenceSlot();
                if (!own.owns(FlowStrategy::ownProperty))
                    own.setPropertyValue(origin.property());
                if (!own.owns(FlowStrategy::ownDistribution))
                    own.distribution().shareGenerator(origin.distribution());
            }
            // An own kind needs own blocking, because the kind can force it. When the file gives
            // the kind but no blocking, the value is looked up along the origins; without an
            // origin the present value stays and becomes own.
            if (own.owns(FlowStrategy::ownKind) && !own.owns(FlowStrategy::ownBlocking)) {
                // The nearest origin that owns its blocking gives it, else the topmost.
                FlowCtrl* giver = from;
                while (giver && !giver->strategy(side).owns(FlowStrategy::ownBlocking) &&
                       giver->originFlowCtrl())
                    giver = giver->originFlowCtrl();
                if (giver)
                    own.setBlockingValue(giver->strategy(side).blocking());
                own.setOwn(FlowStrategy::ownBlocking, true);
            } else if (!own.owns(FlowStrategy::ownBlocking) && from) {
                own.setBlockingValue(from->strategy(side).blocking());
            }
            // Comes last so that a forced value wins over one read or looked up above. Blocking
            // that is not own keeps the origin's value.
            if (own.owns(FlowStrategy::ownBlocking))
                if (std::optional<bool> forced =
                        FlowStrategy::forcedBlocking(own.kind(), own.property()))
                    own.setBlockingValue(*forced);
        }
        if (!from) {
            // The same rule as for the sides, for the settings of the whole flow control: all own
            // without an origin, and a table that is never null.
            ownSettings_ |= ownNodeSettings;
            if (!attributes_)
                attributes_ = std::make_shared<MUAttributeList>();
        } else {
            // A shared pointer again, so the table is the origin's own object until this flow
            // control gets one of its own.
            if (!ownsSetting(ownAttributeTable))
                attributes_ = from->attributes_;
            if (!ownsSetting(ownAttributeValueKind))
                attributeValueKind_ = from->attributeValueKind_;
            if (!ownsSetting(ownDefaultSuccessor))
                defaultSuccessor_ = from->defaultSuccessor_;
        }
    } else if (phase == 1) {
        for (Side side : {entrySide, exitSide}) {
            FlowStrategy& own = strategy(side);
            // Goes by the property number alone, whatever the kind is by now. Phase 0 must have
            // run before, as it needs these numbers to convert the kind.
            if (own.property() == 1 || own.property() == 12 || own.property() == 13) {
                own.setOwn(FlowStrategy::ownKind, true);
                own.setPropertyValue(FlowStrategy::defaultProperty);
            }
        }
        // The user is told, and loading goes on.
        if (isOwnPredecessor())
            ResMessage::loadUtf8With1(ownPredecessorMessage, MsgArg::fromString(getName()))
                .showErrorUtf8();
        // A table read keeps its rows; the connectors decide its size.
        for (Side side : {entrySide, exitSide}) {
            FlowStrategy& own = strategy(side);
            if (!own.hasTable())
                rebuildTable(side);
            else
                own.resizeTable(connectorCount(side));
        }
        // A unit the file names as waiting here records the wait, so that its going tells us.
        blocking_.checkAfterLoad(*this);
    }
    // A blocker that does not list the flow control would never tell it that it went.
    blockedBy_.checkAfterLoad(*this, phase, readFormat_);
    // Node takes part in each phase, as the check of blockedBy_ does, also in one that has no
    // branch above.
    Node::afterLoad(phase);
}
