// What the rest of the system sees of the buffer: the run, its members, its contents list, its
// keyword block, copying and loading.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ReportMissingRelocation.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <new>
#include <string_view>

namespace PE_BufferMember {
using namespace MemberRows;

// `Empty` and `Occupied` answer for the unit `Cont` reports, but the list shows them once.
// Observers register under ProdElement's members, whose notices tell of changed contents;
// none of these rows is observed.
// clang-format off
constinit const MemberRow rows[] = {
    member(PE_Buffer::rowCont, "Cont", english, dtObject).in(categorySimulation),
    member(PE_Buffer::rowCont, "Inhalt", german, dtObject).in(categorySimulation),
    member(PE_Buffer::rowEmpty, "Empty", unlisted, dtBoolean).in(categorySimulation),
    member(PE_Buffer::rowEmpty, "Leer", unlisted, dtBoolean).in(categorySimulation),
    member(PE_Buffer::rowOccupied, "Occupied", unlisted, dtBoolean).in(categorySimulation),
    member(PE_Buffer::rowOccupied, "Belegt", unlisted, dtBoolean).in(categorySimulation),
    member(PE_Buffer::rowStatRelativeFullPortion, "StatRelativeFullPortion", english, dtReal).in(categoryStatistics),
    member(PE_Buffer::rowStatRelativeFullPortion, "StatRelativerVollAnteil", german, dtReal).in(categoryStatistics),
    endOfRows(PE_Buffer::members),
};
// clang-format on

constinit const char* const hiddenNames[] = {"Empty", "Leer", "Occupied", "Belegt", nullptr};
} // namespace PE_BufferMember

constinit MemberTable PE_Buffer::members("PE_Buffer", PE_BufferMember::rows,
                                         PE_BufferMember::hiddenNames);

namespace {

// The buffer starts without a station; readFrom then fills it from its block, and afterLoad
// therefore checks that there is a carrier before it changes the capacity.
TolvaneObject* createBuffer() {
    return new PE_Buffer(nullptr);
}

namespace BufferKeyword {
// The ids start at 1 because idOf answers 0 for a keyword that is not in the table. A new key
// needs an id here, a row in `entries` and a case in readFrom, whose default case takes the value
// as the saved refresh event.
enum Id : std::int32_t {
    nextAniEvent = 1,
    size,
    realCapacity,
    lastExitTime,
    lastPosUpdTime,
    actSumDist,
    endIn,
};

struct Entry {
    const char* keyword;
    Id id;
};

constexpr Entry entries[] = {
    {"nextAniEvent", nextAniEvent},
    {"size", size},
    {"realCapacity", realCapacity},
    {"lastExitTime", lastExitTime},
    {"lastPosUpdTime", lastPosUpdTime},
    {"actSumDist", actSumDist},
    {"endIn", endIn},
};

int idOf(std::string_view keyword) {
    for (const Entry& entry : entries)
        if (keyword == entry.keyword)
            return entry.id;
    return 0;
}
} // namespace BufferKeyword

} // namespace

const ElementFactory::Registration PE_Buffer::factory = {"pe_buffer", createBuffer};

// Copying

PE_Buffer::PE_Buffer(MatCarrier& carrier, const PE_Buffer& templateBuffer, int mode)
    : PE_Spot(&carrier, templateBuffer) {
    // The slots are had before anything else is taken over. If that fails, the copy stays a
    // consistent empty buffer: size_ 0, no slots, front_ and rear_ at -1.
    try {
        slots_.resize(templateBuffer.slots_.size());
    } catch (const std::bad_alloc&) {
        ResMessage::load(outOfMemoryMessage).reportError();
        return;
    }
    realCapacity_ = templateBuffer.realCapacity_;
    endIn_ = templateBuffer.endIn_;
    // Each copy goes into the slot with the same index as its original, so that front_ and rear_
    // can be taken over as they are when every unit was copied, even if the units wrap round the
    // end of the ring.
    for (int k = 0; k < templateBuffer.size_; ++k) {
        const int at = templateBuffer.slotFromExit(k);
        const Slot& original = templateBuffer.slots_[at];
        MatToken* copy = copyOfUnit(*original.unit, mode);
        if (!copy)
            continue;
        Slot& slot = slots_[at];
        // The whole slot is taken over first, for its gaps and places, and only then is the unit
        // replaced; otherwise the copy would point to the template's unit.
        slot = original;
        slot.unit = copy;
        holdUnit(*copy);
        ++size_;
    }
    // Gaps are relative to the unit ahead, so dropping a unit must not move those behind it. With
    // gaps 2, 3 and 4 from the exit and the second unit lost, the third takes on 3 and has gap 7:
    // its distance is 2 + 7 = 9, as before. The gap of a lost unit with nobody behind it is
    // dropped.
    if (size_ != templateBuffer.size_) {
        // A unit that could not be copied leaves its gap to the unit behind it.
        std::vector<Slot> held;
        double carried = 0;
        for (int k = 0; k < templateBuffer.size_; ++k) {
            Slot& slot = slots_[templateBuffer.slotFromExit(k)];
            if (!slot.unit) {
                carried += templateBuffer.slots_[templateBuffer.slotFromExit(k)].gap[movement];
                continue;
            }
            slot.gap[movement] += carried;
            slot.gap[display] += carried;
            carried = 0;
            held.push_back(slot);
        }
        // `held` runs from the exit to the rear, while the slots run from the rear to the front,
        // hence the reversed index. Two units left of three give slot 0 to the rear one and slot 1
        // to the front one; the other slots are emptied.
        for (std::size_t i = 0; i < slots_.size(); ++i)
            slots_[i] = i < held.size() ? held[held.size() - 1 - i] : Slot{};
        rear_ = size_ > 0 ? 0 : -1;
        front_ = size_ - 1;
    } else {
        front_ = templateBuffer.front_;
        rear_ = templateBuffer.rear_;
    }
    // The sum is formed anew, since it must match the gaps of the units really held. The place
    // clocks keep their initial -1, so that the copied place numbers count as stale.
    double sum = 0;
    for (int k = 0; k < size_; ++k)
        sum += slots_[slotFromExit(k)].gap[movement];
    clocks_[movement].sumDist = clocks_[display].sumDist = sum;
    clocks_[movement].updTime = clocks_[display].updTime = 0;
}

std::unique_ptr<ProdElement> PE_Buffer::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_Buffer>(carrier, *this, mode);
}

std::size_t PE_Buffer::memUsage() const {
    // The base's count already includes the size of a ProdElement, which is exchanged for that of
    // the whole buffer. Free slots count too, as they take the same memory.
    std::size_t bytes = ProdElement::memUsage() - sizeof(ProdElement) + sizeof(PE_Buffer) +
                        slots_.size() * sizeof(Slot);
    for (int k = 0; k < size_; ++k)
        bytes += slots_[slotFromExit(k)].unit->memUsage();
    return bytes;
}

// The run

void PE_Buffer::simReset(EventCtl& controller) {
    ProdElement::simReset(controller);
    // Both accounts are set to time 0 before they are advanced, so that no time of the previous
    // run is taken off the gaps. An empty buffer has no places to number, and its numbering counts
    // as done at time 0.
    clocks_[movement].updTime = clocks_[display].updTime = 0;
    advanceBoth(drawDwell(), false);
    if (size_ == 0) {
        clocks_[movement].placeTime = clocks_[display].placeTime = 0;
        return;
    }
    for (int k = size_ - 1; k >= 0; --k)
        slots_[slotFromExit(k)].unit->simReset(controller);
}

void PE_Buffer::resetStatistics(EventCtl& controller) {
    for (int k = 0; k < size_; ++k)
        slots_[slotFromExit(k)].unit->resetStatistics(controller);
}

// All units are initialized before any event is planned. Only the two ends are planned here: the
// front unit for its exit, the rear unit for leaving the entrance place. A single unit is both and
// is planned once.
void PE_Buffer::simInit(EventCtl& controller) {
    for (int k = 0; k < size_; ++k)
        slots_[slotFromExit(k)].unit->simInit(controller);
    if (size_ == 0)
        return;
    replanUnit(*slots_[front_].unit);
    if (size_ > 1)
        replanUnit(*slots_[rear_].unit);
}

void PE_Buffer::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == animationEventType) {
        // Nothing is drawn here: the refresh is only forgotten.
        if (&record == nextAniEvent_)
            nextAniEvent_ = nullptr;
        return;
    }
    ProdElement::onEvent(record, controller);
}

// The pointer must be dropped with the record, since writeTo follows it to save the event's
// identity.
void PE_Buffer::onEventRemoved(EventRecord& record) {
    if (&record == nextAniEvent_)
        nextAniEvent_ = nullptr;
    ProdElement::onEventRemoved(record);
}

// Members and contents

MatToken* PE_Buffer::contentUnit() {
    // Compares with the display account's place numbers, so the caller must have numbered them
    // first. Without a requested place the front unit answers; with one, only the unit at exactly
    // that place does, and an empty place gives null.
    if (size_ == 0)
        return nullptr;
    if (requestedPlace_ < 0)
        return slots_[front_].unit;
    for (int k = 0; k < size_; ++k)
        if (const Slot& slot = slots_[slotFromExit(k)]; slot.place[display] == requestedPlace_)
            return slot.unit;
    return nullptr;
}

// The contents check comes first and may settle the request by itself; only then are the buffer's
// own rows tried, with ProdElement for the rest.
bool PE_Buffer::accessMember(MemberAccess& request) {
    if (refusesContentsAccess(request, members, rowCont))
        return true;
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return ProdElement::accessMember(request); });
}

// The statistics row needs no unit and is answered before the places are numbered. The three
// others share one lookup, so that `Empty` and `Occupied` cannot disagree with `Cont`; the default
// case is `Occupied`.
bool PE_Buffer::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    if (id == rowStatRelativeFullPortion) {
        relativeFullPortionInto(result,
                                members.nameById(rowStatRelativeFullPortion, memberEnglish));
        return true;
    }
    numberPlaces(display, false);
    MatToken* unit = contentUnit();
    switch (id) {
    case rowCont:
        result.setObject(unit);
        break;
    case rowEmpty:
        result.setBoolean(unit == nullptr);
        break;
    default:
        result.setBoolean(unit != nullptr);
        break;
    }
    return true;
}

std::unique_ptr<MemberList> PE_Buffer::memberTable() {
    return members.collectVisibleMembers(
        ProdElement::members.collectVisibleMembers(TolvaneObject::memberTable()));
}

bool PE_Buffer::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return ProdElement::canAddUserAttribute(name); });
}

// A negative capacity means unlimited, and the rows then follow the number of units held. Place 1
// lies in `row` itself: with `row` 2, a unit at place 3 is written to row 4.
void PE_Buffer::fillContentsList(List& table, std::int32_t column, std::int32_t row) {
    const std::int32_t limit = capacity();
    const int places = limit < 0 ? size_ : limit;
    table.setColumnDataType(column, ldtObject);
    numberPlaces(display, false);
    TransientObject cell;
    bool lastFilled = false;
    for (int k = 0; k < size_; ++k) {
        const Slot& slot = slots_[slotFromExit(k)];
        cell.setObject(slot.unit);
        writeCell(table, column, row - 1 + slot.place[display], cell);
        lastFilled = lastFilled || slot.place[display] == places;
    }
    // With capacity 4, `row` 1 and units at places 1 and 2 only, an empty cell is set in row 4 so
    // that the table reaches the last place. A table that is already long enough is left alone.
    if (places > 0 && !lastFilled && table.rowExtent() < row - 1 + places) {
        // Every place has its row, the empty ones too.
        cell.setObject(nullptr);
        table.setCell(column, row - 1 + places, cell, true);
    }
}

// Persistence

bool PE_Buffer::writeTo(ObjFileWriter& writer) {
    // The order matters to readFrom: the slot count must precede the units, because readUnits
    // checks their number against it. The units go from the rear to the front, as readUnits fills
    // the slots. Only the movement account is saved, and its gaps hold for the update time written
    // with them.
    writer.beginBlock("pe_buffer");
    writer.writeKeyword("realCapacity");
    writer.writeSpacedInt(realCapacity());
    writer.writeKeyword("lastPosUpdTime");
    writer.writeSpacedDouble(clocks_[movement].updTime);
    writer.writeKeyword("actSumDist");
    writer.writeSpacedDouble(clocks_[movement].sumDist);
    writer.writeKeyword("size");
    writer.writeSpacedInt(size_);
    for (int k = size_ - 1; k >= 0; --k) {
        const Slot& slot = slots_[slotFromExit(k)];
        writer.writeObjectRef(slot.unit);
        if (!slot.unit->writeTo(writer))
            return false;
        writer.writeSpacedDouble(slot.gap[movement]);
    }
    writer.writeKeyword("endIn");
    writer.writeBool(endIn_);
    if (nextAniEvent_) {
        writer.writeKeyword("nextAniEvent");
        writer.writeObjectRef(nextAniEvent_->savedIdentity());
    }
    if (!ProdElement::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

// Succeeds only when the element's own keys, under "Ptr", were read and no key failed. After a
// failure the remaining keywords are skipped rather than left, so that the reader still gets to
// the end of the block.
int PE_Buffer::readFrom(ObjFileReader& reader) {
    bool read = true;
    bool keys = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "Ptr") == 0) {
            keys = readElementKeys(reader);
            read = read && keys;
            if (!keys)
                reader.skipKeyword();
            continue;
        }
        const int id = BufferKeyword::idOf(keyword);
        if (id == 0 || !read) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case BufferKeyword::realCapacity: {
            const int count = reader.readInt();
            // Slots are sized by the file: a damaged count fails the element.
            read = count >= 0 && resizeSlots(count);
            readCapacity_ = read;
            break;
        }
        case BufferKeyword::size:
            read = readUnits(reader);
            break;
        // Both keywords set the same time; if a block has both, the one read last counts. writeTo
        // writes only lastPosUpdTime.
        case BufferKeyword::lastExitTime:
        case BufferKeyword::lastPosUpdTime:
            clocks_[movement].updTime = clocks_[display].updTime = reader.readDouble();
            break;
        case BufferKeyword::actSumDist:
            clocks_[movement].sumDist = clocks_[display].sumDist = reader.readDouble();
            break;
        case BufferKeyword::endIn:
            endIn_ = reader.readBool();
            break;
        default:
            // Only the identity is kept here; relocate turns it into a pointer to the event
            // record.
            savedAniEvent_ = reader.readHex64();
            break;
        }
    }
    return read && keys ? 1 : 0;
}

bool PE_Buffer::readUnits(ObjFileReader& reader) {
    const int count = reader.readInt();
    // A list before the slot count fails unless it is empty, since realCapacity() is still 0 then.
    // A second list in the same block is refused, as filling starts at slot 0.
    if (count < 0 || count > realCapacity() || size_ != 0)
        return false;
    // The units fill the slots from the rear; a unit of a class no element holds is skipped
    // with the reader's note, with its gap, so that the units and keys behind it are read.
    const auto readAll = [&] {
        for (int i = 0; i < count; ++i) {
            // The object reference that writeTo puts before each unit is read only to get past it.
            reader.readHex64();
            if (reader.atBlockEnd())
                return false;
            MatToken* unit = reader.readAnnouncedUnit();
            const double gap = reader.readDouble();
            if (!unit)
                continue;
            // The ring may be smaller than the slot count read, so it grows as units come. The
            // ends are set with every unit, so that the ring is whole whenever growRing moves it.
            if (size_ == ringSize() && !growRing())
                return false;
            Slot& slot = slots_[static_cast<std::size_t>(size_)];
            slot.unit = unit;
            slot.unit->setElement(this);
            slot.gap[movement] = slot.gap[display] = gap;
            rear_ = 0;
            front_ = size_++;
        }
        return true;
    };
    const bool whole = readAll();
    // The units of a list that breaks off stand in their slots too, to be relocated or deleted
    // with the element.
    rear_ = size_ > 0 ? 0 : -1;
    front_ = size_ - 1;
    // The numbers were not saved, so they are marked stale.
    clocks_[movement].placeTime = clocks_[display].placeTime = -1;
    return whole;
}

// The saved identity is cleared even if no record was found, so that a second call does not look
// it up or report it again.
void PE_Buffer::relocate() {
    if (savedAniEvent_) {
        nextAniEvent_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
            savedAniEvent_, ObjFileReader::SavedRecordKind::event));
        if (!nextAniEvent_)
            reportMissingRelocation(savedAniEvent_);
        savedAniEvent_ = 0;
    }
    for (int k = 0; k < size_; ++k) {
        MatToken& unit = *slots_[slotFromExit(k)].unit;
        unit.relocate();
        unit.setElement(this);
    }
    ProdElement::relocate();
}

void PE_Buffer::afterLoad(int phase) {
    MatCarrier* station = carrier();
    // A file that gave a slot count of 0 passes that 0 on to the station. readCapacity_ tells this
    // from a block without the keyword, where realCapacity_ is 0 as well. The capacity is
    // therefore read only afterwards.
    if (realCapacity_ == 0 && station && readCapacity_) {
        std::uint32_t error = 0;
        station->changeCapacity(realCapacity(), true, error);
    }
    for (int k = size_ - 1; k >= 0; --k)
        slots_[slotFromExit(k)].unit->afterLoad(phase);
    const std::int32_t limit = capacity();
    if (size_ == 0 && realCapacity_ == 0)
        resizeSlots(limit < 1 ? realCapacity() : limit);
    if (phase != 1)
        return;
    // onEvent recognizes only the current number; under the old one the refresh would be passed on
    // to ProdElement and stay noted as pending.
    if (nextAniEvent_ && nextAniEvent_->type == oldAnimationEventType)
        nextAniEvent_->type = animationEventType;
    if (limit >= 0 && limit < size_) {
        // The slots keep the units; the station is told it holds more than it may.
        const std::string path = getPath().value_or("");
        ResMessage message =
            ResMessage::loadUtf8With1(capacityBelowUnitsMessage, MsgArg::fromString(path.c_str()));
        consoleWriteLine(message.formatUtf8(), consoleMessage);
    }
    // With capacity 3 and 5 units loaded, resizeSlots still keeps room for the 5. An unlimited
    // buffer keeps the count from the file and gets the first step of 50 only if it has none.
    if (limit >= 0)
        resizeSlots(limit);
    else if (realCapacity_ == 0)
        resizeSlots(slotStep);
    // The display account is not in the file and starts as a copy of the movement account, gaps
    // and clock together; its places are numbered only after that.
    for (int k = 0; k < size_; ++k) {
        Slot& slot = slots_[slotFromExit(k)];
        slot.gap[display] = slot.gap[movement];
    }
    clocks_[display] = clocks_[movement];
    numberPlaces(display, true);
    if (stationHalted())
        numberPlaces(movement, true);
    readCapacity_ = false;
}
