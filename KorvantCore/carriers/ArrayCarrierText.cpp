// The grid carrier's keyword text: writing and reading its block, the older form of its places,
// and what a load leaves to relocation and the after-load steps.
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// Dimensions and coordinates are 32-bit: larger numbers read are out of range, and products of
// two of them stay within 64 bits.
constexpr std::int64_t coordinateBound = 0xffffffff;

bool within(std::int64_t value, std::int64_t low) {
    return value >= low && value <= coordinateBound;
}

// A number that stands as a word of its own, wherever the line breaks; -1 for another word.
std::int64_t readNumberWord(ObjFileReader& reader) {
    const std::string_view word = reader.peekKeyword();
    std::int64_t value = -1;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        return -1;
    reader.consumeKeyword();
    return value;
}

void writeUnitList(ObjFileWriter& writer, const char* keyword, const PackedPointerArray& list) {
    if (list.empty())
        return;
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(static_cast<int>(list.count()));
    for (MatToken* unit : list)
        writer.writeObjectRef(unit);
}

// The unit a saved number names; null, reported, when none does.
MatToken* resolveUnit(std::uint64_t number) {
    Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                        ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                        : nullptr;
    auto* unit = dynamic_cast<MatToken*>(found);
    if (!unit)
        reportMissingRelocation(number);
    return unit;
}

void resolveUnitList(const std::vector<std::uint64_t>& numbers, PackedPointerArray& list) {
    list.clear();
    for (std::uint64_t number : numbers)
        if (MatToken* unit = resolveUnit(number))
            list.append(unit);
}

} // namespace

std::string ArrayCarrier::stationName() const {
    return node().getPath().value_or(node().getName());
}

void ArrayCarrier::dropEntry(const std::string& what) {
    // Appended, not "'" + text: GCC 12 warns falsely (-Wrestrict) on that operator.
    std::string line = "'";
    line += stationName();
    line += "': " + what + " is out of range and was dropped.";
    consoleWriteLine(line.c_str(), consolePrint);
}

bool ArrayCarrier::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(blockKeyword());
    // The station's keys; the capacity follows the grid and is not among them.
    setOwnBits(ownCapacity, false);
    writeKeys(writer);
    setOwnBits(ownCapacity, true);
    MatCarrier::blockingList()->writeBlock(writer);
    writeUnitList(writer, "setUpList", setUpList_);
    writeUnitList(writer, "waitProcExpList", waitProcExpList_);
    if (chXDim_)
        writer.writeKeyword("chXDim");
    if (chYDim_)
        writer.writeKeyword("chYDim");
    if (chZDim_)
        writer.writeKeyword("chZDim");
    if (MatToken* holder = exitHolder()) {
        writer.writeKeyword("blockedMU");
        writer.writeObjectRef(holder);
    }
    writer.writeKeyword("PEs");
    writer.writeSpacedInt(static_cast<int>(xDim_));
    writer.writeSpacedInt(static_cast<int>(yDim_));
    writer.writeSpacedInt(zDim_);
    for (std::uint32_t block = 0; block < blockCount(); ++block) {
        if (!blocks_[block])
            continue;
        for (std::uint32_t slot = 0; slot < placesInBlock(block); ++slot)
            if (PE_Stack& place = blocks_[block][slot];
                place.hasSavedState() && !place.writePlace(writer))
                return false;
    }
    writer.endBlock();
    return true;
}

int ArrayCarrier::readFrom(ObjFileReader& reader) {
    if (!load_)
        load_ = std::make_unique<LoadState>();
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key = keyword;
        if (key == "setUpList" || key == "waitProcExpList") {
            reader.consumeKeyword();
            const bool setUp = key == "setUpList";
            if (!readUnitList(reader, setUp ? load_->setUpList : load_->waitProcExpList))
                dropEntry(setUp ? "The set-up list" : "The list of units waiting for workers");
        } else if (key == "chXDim" || key == "chYDim" || key == "chZDim") {
            bool ArrayCarrier::*flag = key == "chXDim"   ? &ArrayCarrier::chXDim_
                                       : key == "chYDim" ? &ArrayCarrier::chYDim_
                                                         : &ArrayCarrier::chZDim_;
            this->*flag = true;
            reader.skipValue();
        } else if (key == "blockedMU") {
            reader.consumeKeyword();
            load_->blockedMU = reader.readHex64();
        } else if (const std::int32_t list = BlockingList::keywords.find(keyword);
                   list == BlockingList::blockKeyword || list == BlockingList::olderBlockKeyword) {
            reader.consumeKeyword();
            MatCarrier::blockingList()->readBlockEntries(reader);
        } else if (key == "PEs") {
            reader.consumeKeyword();
            readGrid(reader);
        } else if (key == "ProdElements") {
            reader.consumeKeyword();
            readOlderGrid(reader);
        } else if (!readKey(reader)) {
            reader.skipKeyword();
        }
    }
    if (reader.textEnded())
        return 0;
    ensureBlock(0);
    rebuildIndexes();
    return 1;
}

bool ArrayCarrier::readUnitList(ObjFileReader& reader, std::vector<std::uint64_t>& numbers) {
    const std::int64_t count = reader.readInt64();
    // A list longer than any grid can be is no list of this station's units.
    if (count < 0 || count > placeLimit) {
        reader.skipLine();
        return false;
    }
    numbers.clear();
    for (std::int64_t i = 0; i < count; ++i)
        numbers.push_back(reader.readHex64());
    return true;
}

void ArrayCarrier::readGrid(ObjFileReader& reader) {
    const std::int64_t x = reader.readInt64();
    const std::int64_t y = reader.readInt64();
    const std::int64_t z = reader.atLineEnd() ? 1 : reader.readInt64();
    if (!within(x, 0) || !within(y, 0) || z < 1 || z > std::numeric_limits<std::int32_t>::max() ||
        x * y > placeLimitOfOwner()) {
        dropEntry("The grid " + std::to_string(x) + " x " + std::to_string(y) + " x " +
                  std::to_string(z));
    } else {
        xDim_ = static_cast<std::uint32_t>(x && y ? x : 0);
        yDim_ = static_cast<std::uint32_t>(x && y ? y : 0);
        zDim_ = static_cast<std::int32_t>(z);
    }
    blocks_.clear();
    setLayout(std::max<std::uint32_t>(xDim_ * yDim_, 1));
    storeCapacity();
    while (std::string_view(reader.peekKeyword()) == "{") {
        reader.consumeKeyword();
        const std::uint64_t number = reader.readHex64();
        const std::uint64_t slot = number % 256;
        const std::uint64_t index = number / 256 * placesPerBlock + slot;
        if (slot >= placesPerBlock || index >= placeCount()) {
            dropEntry("The place " + std::to_string(number));
            reader.skipBlock();
            continue;
        }
        placeAtIndex(static_cast<std::uint32_t>(index))->readPlace(reader);
    }
    rebuildIndexes();
}

PE_Stack* ArrayCarrier::highestUnusedPlace() {
    for (std::int64_t index = std::int64_t{placeCount()} - 1; index >= 0; --index) {
        const PE_Stack* place = existingPlace(static_cast<std::uint32_t>(index));
        if (!place || !place->hasSavedState())
            return placeAtIndex(static_cast<std::uint32_t>(index));
    }
    return nullptr;
}

void ArrayCarrier::readOlderGrid(ObjFileReader& reader) {
    const std::int64_t x = reader.readInt64();
    const std::int64_t y = reader.readInt64();
    const std::int64_t stored = reader.readInt64();
    if (!within(x, 0) || !within(y, 0) || stored < 0 || stored > placeLimit ||
        (x == 0 && stored > 0)) {
        dropEntry("The grid " + std::to_string(x) + " x " + std::to_string(y));
        return;
    }
    // An older file may hold a grid beyond today's limit: it is cut to the limit, which is
    // raised so far that every stored place still finds one.
    std::int64_t rows = y;
    std::int64_t limit = placeLimitOfOwner();
    if (x * y > unitPlaceLimit)
        limit = std::max(limit, x + stored - 1);
    if (x * y > limit) {
        rows = limit / x;
        load_->heldYDimBefore = chYDim_;
        load_->reduced = true;
        chYDim_ = true;
    }
    xDim_ = static_cast<std::uint32_t>(x && rows ? x : 0);
    yDim_ = static_cast<std::uint32_t>(x && rows ? rows : 0);
    blocks_.clear();
    setLayout(std::max<std::uint32_t>(xDim_ * yDim_, 1));
    storeCapacity();
    for (std::int64_t i = 0; i < stored; ++i) {
        const std::int64_t column = readNumberWord(reader);
        const std::int64_t row = readNumberWord(reader);
        PE_Stack* place = nullptr;
        if (within(column, 1) && within(row, 1)) {
            const std::int64_t index = (row - 1) * x + column - 1;
            place = index < std::int64_t{placeCount()}
                        ? placeAtIndex(static_cast<std::uint32_t>(index))
                        : nullptr;
            if (!place)
                load_->rearranged = true;
            if (!place || place->topUnit())
                place = highestUnusedPlace();
        } else {
            dropEntry("The place at " + std::to_string(column) + ", " + std::to_string(row));
        }
        if (place) {
            place->readOlderPlace(reader);
        } else {
            reader.peekKeyword();
            reader.consumeKeyword();
            reader.skipBlock();
        }
    }
    rebuildIndexes();
}

void ArrayCarrier::relocateCarrier() {
    MatCarrier::relocateCarrier();
    ensureExitStrategy();
    for (std::uint32_t block = 0; block < blockCount(); ++block)
        if (blocks_[block])
            for (std::uint32_t slot = 0; slot < placesInBlock(block); ++slot)
                blocks_[block][slot].relocate();
    MatCarrier::blockingList()->relinkAfterLoad();
    if (load_) {
        resolveUnitList(load_->setUpList, setUpList_);
        resolveUnitList(load_->waitProcExpList, waitProcExpList_);
        if (load_->blockedMU) {
            MatToken* holder = resolveUnit(load_->blockedMU);
            releaseExit();
            blockedMU_ = holder ? holder->getObjLink() : nullptr;
        }
    }
    setUnitCount(countUnits());
    rebuildIndexes();
}

void ArrayCarrier::afterLoadCarrier(int phase) {
    forEachOccupiedPlace([&](PE_Stack& place) { place.afterLoad(phase); });
    recountProgress();
    MatCarrier::afterLoadCarrier(phase);
    const ArrayCarrier* origin = nullptr;
    if (MatCarrier* carrier = originCarrier(); carrier && carrier->getClass() == getClass())
        origin = static_cast<const ArrayCarrier*>(carrier);
    if (phase == 0) {
        // A dimension that differs from the origin's is the carrier's own, whatever was saved.
        if (!origin) {
            chXDim_ = chYDim_ = chZDim_ = true;
            return;
        }
        chXDim_ = chXDim_ || xDim_ != origin->xDim_;
        chYDim_ = chYDim_ || yDim_ != origin->yDim_;
        chZDim_ = chZDim_ || zDim_ != origin->zDim_;
        return;
    }
    if (phase != 1)
        return;
    // A unit the file names as waiting here records the wait, so that its going tells us.
    MatCarrier::blockingList()->checkAfterLoad(*this);
    // A set-up after a number of parts would come due while several units are processed side
    // by side; it stays off here and is not taken from the origin. One that is off already
    // keeps following its origin, so that the carrier is saved as it was read.
    if (!hasFlag(emptySetUp) && setUpAfterParts() != 0)
        setSetUpAfterParts(0, true);
    // Units saved as stopped at the exit that stand elsewhere now do not wait here.
    for (std::size_t i = exitBlockedUnits().size(); i-- > 0;)
        if (MatToken* unit = exitBlockedUnits()[i]; unit->containerNode() != &node())
            removeBlockedUnit(unit);
    if (!load_)
        return;
    if (load_->reduced) {
        if (!load_->heldYDimBefore && origin && origin->yDim_ == yDim_)
            chYDim_ = false;
        else
            consoleWriteLine(("The capacity of '" + stationName() +
                              "' was too great. The y-dimension has been reduced" +
                              (load_->rearranged ? ", and the places have been rearranged" : "") +
                              ".")
                                 .c_str(),
                             consolePrint);
    }
    load_.reset();
}
