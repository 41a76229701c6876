// The value of a random-time attribute: a distributed time and a random stream of its own with
// its seed number, so that the attribute's draws do not shift the random numbers of the rest of
// the model. The stream starts again from the seed number at every reset of the model.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/RandomStream.h"

#include <cstdint>
#include <memory>
#include <string>

class EventCtl;
class ObjFileReader;
class ObjFileWriter;
class OLObject;
struct MemberAccess;

class KORVANT_CORE_API RandomTimeHolder {
public:
    static constexpr const char* streamKeyword = "RNG";
    // The sub-stream of the random times of moving units' attributes.
    static constexpr std::uint32_t unitSubStream = 999883;

    // A constant 0 and the model's next seed number.
    RandomTimeHolder();
    RandomTimeHolder(const RandomTimeHolder&) = delete;
    RandomTimeHolder& operator=(const RandomTimeHolder&) = delete;

    // A copy of the value sharing the source's distribution (an owned clone when `ownDistribution`)
    // and a stream not seeded yet; `newSeed` takes the model's next seed number instead of the
    // source's.
    static std::unique_ptr<RandomTimeHolder> copyOf(const RandomTimeHolder& source,
                                                    bool ownDistribution, bool newSeed);

    // Seed number 0 and a shared constant 0, for a holder whose line is read next.
    static std::unique_ptr<RandomTimeHolder> forReading();
    // A holder read without seed number takes the model's next one, its stream seeded without a
    // run (for a unit number of 0 or more the unit's sub-stream).
    void takeSeedIfNone(std::int32_t unitNumber);

    double value() const { return time_.getValue(); }
    // A constant of the time, which is then also the value.
    void setValue(double seconds) { time_.setConstant(seconds); }
    std::int32_t seedNumber() const { return seed_; }
    // A number the model has given out already (1 up to the next seed number), a real cut to
    // its whole part; false, nothing changed, for any other.
    bool setSeedNumber(double number);
    bool ownsDistribution() const { return time_.ownsGenerator(); }
    void makeDistributionOwn() { time_.makeOwn(); }
    void shareDistribution(const RandomTimeHolder& origin);
    const DistributedTime& distribution() const { return time_; }
    // An own copy of the distribution.
    void takeDistribution(const DistributedTime& wanted) { time_.assign(wanted); }
    const RandomStream& stream() const { return stream_; }

    // The stream starts from the seed number, with the run's variant when a controller is
    // given. A unit number of 0 or more seeds the unit's sub-stream, so that the units of a
    // class, which share the seed number, draw apart.
    void seed(const EventCtl* controller, std::int32_t unitNumber);
    // Seeds the stream again for the run; a drawn value goes back to 0.
    void reset(const EventCtl& controller, std::int32_t unitNumber);
    // The distribution's members: "rollDice" draws from the holder's stream.
    bool getFromLanguage(MemberAccess& access, OLObject* object);
    bool setFromLanguage(MemberAccess& access, OLObject* object);
    std::string asString() const;
    std::size_t memUsage() const;

    // The distributed time, then a line "RNG" with the stream and the seed number.
    void writeTo(ObjFileWriter& writer) const;
    // What writeTo wrote; without "RNG" the stream stays unseeded. False for a distribution the
    // core does not know.
    bool readFrom(ObjFileReader& reader);

private:
    // Keeps the number; the stream is not seeded yet.
    explicit RandomTimeHolder(std::int32_t seedNumber);

    DistributedTime time_;
    RandomStream stream_;
    std::int32_t seed_ = 0;
};
