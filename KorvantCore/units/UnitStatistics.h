// How a unit spent its life: seconds waiting, working, failed, stopped, pausing and being set
// up, separately in production, transport and storage stations. A unit class's record also
// collects the records of its deleted units.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <cstddef>
#include <cstdint>

class EventCtl;
class MatToken;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API UnitStatistics {
public:
    // Station categories; a unit on nothing, or on an element without carrier, is transported.
    enum Category : int { production = 1, transport = 2, storage = 3 };
    static constexpr int categoryCount = 3;

    // Work first: every move books it.
    struct Times {
        double work = 0;
        double wait = 0;
        double fault = 0;
        double stopped = 0;
        double pause = 0;
        double setUp = 0;
    };

    static KeywordTable keywords;

    // A unit's record is made when something first books into it; they come from a pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* record);

    UnitStatistics() = default;
    UnitStatistics(const UnitStatistics& other);
    UnitStatistics& operator=(const UnitStatistics& other);
    ~UnitStatistics();

    double start = 0;
    double last = 0;
    double lifeTime = 0;
    double coverage = 0;
    std::int32_t noOfDestructions = 0;

    // A category's times, all 0 while nothing was booked into it.
    Times of(int category) const;
    // A category's time of a state to book into. Most units stay in one category and book
    // only work, waiting and failures there, so those three of the first category are kept
    // inside the record, which so fits one cache line; a second category or another state
    // moves them to a block of all.
    double& into(int category, double Times::*state) {
        if (ownCategory_ == spreadMark)
            return spread_[category - 1].*state;
        if (ownCategory_ == category || ownCategory_ == 0)
            if (double OwnTimes::*own = ownField(state)) {
                ownCategory_ = static_cast<std::uint8_t>(category);
                return ownTimes_.*own;
            }
        spreadTimes();
        return spread_[category - 1].*state;
    }
    // 1 while the unit is being set up for in the category, else 0.
    std::int32_t setUpCount(int category) const { return setUpCounts_[category - 1]; }

    // Books the time from last to the controller's absolute now by the unit's situation;
    // answers the unit's life time.
    double bookUpTo(const MatToken& unit, const EventCtl& controller);
    // Whether bookUpTo at now has nothing to book but the spans: the record is booked up to now
    // or beyond.
    bool isBookedTo(double now) const { return last >= now; }
    // The spans up to now, all that bookUpTo sets in such a record (as it sets them last);
    // answers the life time.
    double setSpansTo(double now, double creationTime) {
        coverage = now - start;
        lifeTime = now - creationTime;
        return lifeTime;
    }
    // Book last..time into one state and move last to time.
    void bookWait(double time, int category);
    void bookWork(double time, int category);
    void bookFault(double time, int category);
    void bookStopped(double time, int category);
    void bookPause(double time, int category);
    // Set-up in the category begins, or ends with the time from last booked into it.
    void beginSetUp(int category);
    void endSetUp(double time, int category);
    // Add a duration and move last on by it.
    void addWait(double duration, int category);
    void addWork(double duration, int category);
    // Adds the state times, coverage and deletions of another record.
    void add(const UnitStatistics& other);
    // Everything 0 from `now` on; a statistics reset keeps the set-up marks.
    void reset(double now, bool keepSetUp);

    // The fields after the consumed "statistics" keyword, up to the closing brace.
    void readFrom(ObjFileReader& reader);
    // The "statistics" block with the fields that are not 0.
    void writeTo(ObjFileWriter& writer) const;

private:
    // The states of the first category that the record keeps inside.
    struct OwnTimes {
        double work = 0;
        double wait = 0;
        double fault = 0;
    };
    static double OwnTimes::*ownField(double Times::*state) {
        if (state == &Times::work)
            return &OwnTimes::work;
        if (state == &Times::wait)
            return &OwnTimes::wait;
        if (state == &Times::fault)
            return &OwnTimes::fault;
        return nullptr;
    }

    static bool isCategory(int category) { return category >= 1 && category <= categoryCount; }
    // Whether something was booked into the category, or the record holds every category's
    // times.
    bool holds(int category) const {
        return ownCategory_ == spreadMark || ownCategory_ == category;
    }
    void spreadTimes();
    // Every category's times go.
    void dropTimes();
    // Into the state, or into set-up while the category is being set up.
    template <double Times::*state> void bookState(double time, int category);

    // The category whose times ownTimes_ holds, 0 for none; once a second category is booked,
    // spreadMark, and every category's times sit in spread_, by category, from a pool.
    static constexpr std::uint8_t spreadMark = 0xff;
    std::uint8_t ownCategory_ = 0;
    // By category: 1 while the unit is being set up for.
    std::uint8_t setUpCounts_[categoryCount] = {};
    union {
        OwnTimes ownTimes_{};
        Times* spread_;
    };
};
