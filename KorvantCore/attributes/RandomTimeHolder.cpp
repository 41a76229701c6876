/*
 * Joins a time distribution with the random stream it draws from and the seed number that stream
 * starts from. The distribution may be shared with other holders, while stream and seed belong to
 * this one. Setting a seed number does not touch the stream; only seed, which reset calls,
 * restarts it. A seed of 0 means that none has been given yet.
 */
#include "KorvantCore/attributes/RandomTimeHolder.h"

#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

namespace {
constexpr int constantKind = 1;
} // namespace

RandomTimeHolder::RandomTimeHolder() {
    ObjectSeed::assignObjectSeed(stream_, seed_);
}

std::unique_ptr<RandomTimeHolder> RandomTimeHolder::copyOf(const RandomTimeHolder& source,
                                                           bool ownDistribution, bool newSeed) {
    // The copy never takes over the position of the source's stream: it gets a new seed, or the
    // same number with the stream in its default state.
    std::unique_ptr<RandomTimeHolder> copy(newSeed ? new RandomTimeHolder()
                                                   : new RandomTimeHolder(source.seed_));
    // Shared first, since makeOwn then turns the shared generator into the copy's own.
    copy->time_.shareGenerator(source.time_);
    if (ownDistribution)
        copy->time_.makeOwn();
    return copy;
}

RandomTimeHolder::RandomTimeHolder(std::int32_t seedNumber) : seed_(seedNumber) {
    stream_.setDefaultState();
}

// Seed 0 marks the holder as having none, and the shared zero generator fills time_ until readFrom
// replaces it.
std::unique_ptr<RandomTimeHolder> RandomTimeHolder::forReading() {
    std::unique_ptr<RandomTimeHolder> holder(new RandomTimeHolder(0));
    holder->time_.shareZero();
    return holder;
}

// Does nothing for a holder with a seed, so it can be called again without disturbing the stream.
void RandomTimeHolder::takeSeedIfNone(std::int32_t unitNumber) {
    if (seed_ != 0)
        return;
    ObjectSeed::assignObjectSeed(stream_, seed_);
    seed(nullptr, unitNumber);
}

bool RandomTimeHolder::setSeedNumber(double number) {
    // A result of 0 means the number was refused; the old seed then stays.
    const std::uint32_t given = ObjectSeed::givenOut(number);
    if (!given)
        return false;
    seed_ = static_cast<std::int32_t>(given);
    return true;
}

void RandomTimeHolder::shareDistribution(const RandomTimeHolder& origin) {
    time_.shareGenerator(origin.time_);
}

// A negative unit number means no unit. With one, the unit enters the seeding, so units sharing a
// seed number still get their own starting points; without a controller, only the numbers count.
void RandomTimeHolder::seed(const EventCtl* controller, std::int32_t unitNumber) {
    const auto number = static_cast<std::uint32_t>(seed_);
    const auto unit = static_cast<std::uint32_t>(unitNumber);
    if (controller && unitNumber >= 0)
        stream_.seedFromVariant3(*controller, number, unitSubStream, unit);
    else if (controller)
        stream_.seedFromVariant(*controller, number);
    else if (unitNumber >= 0)
        stream_.seedFromNumbers(number, static_cast<std::int32_t>(unitSubStream), unit);
    else
        stream_.seedFromNumbers(number, -1, 0);
}

void RandomTimeHolder::reset(const EventCtl& controller, std::int32_t unitNumber) {
    seed(&controller, unitNumber);
    // A value of constantKind survives the reset; other kinds lose theirs, as it came from the
    // stream before it was restarted.
    if (time_.getGenerator()->kindNumber() != constantKind)
        time_.clearValue();
}

bool RandomTimeHolder::getFromLanguage(MemberAccess& access, OLObject* object) {
    return time_.getFromLanguage(access, object, &stream_);
}

bool RandomTimeHolder::setFromLanguage(MemberAccess& access, OLObject* object) {
    return time_.setFromLanguage(access, object);
}

std::string RandomTimeHolder::asString() const {
    char buffer[256];
    time_.printOn(buffer, sizeof buffer);
    return buffer;
}

// A shared generator is left out, or it would be counted once for each holder.
std::size_t RandomTimeHolder::memUsage() const {
    return sizeof(RandomTimeHolder) +
           (time_.ownsGenerator() ? time_.getGenerator()->memUsage() : 0);
}

// readFrom expects exactly this order: time, keyword, packed stream, seed.
void RandomTimeHolder::writeTo(ObjFileWriter& writer) const {
    time_.writeTo(writer, nullptr);
    writer.writeKeyword(streamKeyword);
    writer.writePackedBlock(stream_.packed());
    writer.writeSpacedInt(seed_);
}

bool RandomTimeHolder::readFrom(ObjFileReader& reader) {
    if (!time_.readFrom(reader))
        return false;
    // Only peeked at, so a different keyword is left for the next reader. The seed then keeps its
    // value, which is 0 after forReading, and takeSeedIfNone can supply one.
    const char* next = reader.peekKeyword();
    if (!next || std::strcmp(next, streamKeyword) != 0)
        return true;
    reader.consumeKeyword();
    RandomStream::Packed record;
    // If the block cannot be read, the stream stays as it was and the seed is still read.
    if (reader.readPackedBlock(record))
        stream_ = RandomStream::unpacked(record);
    seed_ = reader.readInt();
    return true;
}
