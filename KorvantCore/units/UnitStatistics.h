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

    // Work first: every move books it, so it lies next to start and last in the record.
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
    const Times& of(int category) const {
        const Times* times = held(category);
        return times ? *times : noTimes;
    }
    // A category's times to book into; most units stay in one category, so the first one's
    // times are made inside the record, and only a second one moves them to a block of all.
    Times& into(int category) {
        if (ownCategory_ == spreadMark)
            return spread_[category - 1];
        if (ownCategory_ == category)
            return ownTimes_;
        return makeTimes(category);
    }
    // 1 while the unit is being set up for in the category, else 0.
    std::int32_t setUpCount(int category) const { return setUpCounts_[category - 1]; }

    // Books the time from last to the controller's absolute now by the unit's situation;
    // answers the unit's life time.
    double bookUpTo(const MatToken& unit, const EventCtl& controller);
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
    static const Times noTimes;

    static bool isCategory(int category) { return category >= 1 && category <= categoryCount; }
    // The category's times; null while nothing was booked into it and the record holds one
    // category's times at most.
    const Times* held(int category) const {
        if (ownCategory_ == spreadMark)
            return &spread_[category - 1];
        return ownCategory_ == category ? &ownTimes_ : nullptr;
    }
    // The first category's times inside the record; a second one spreads them.
    Times& makeTimes(int category);
    void spreadTimes();
    // Every category's times go.
    void dropTimes();
    // Into the state, or into set-up while the category is being set up.
    void bookState(double time, int category, double Times::*state);

    // The category whose times ownTimes_ holds, 0 for none; once a second category is booked,
    // spreadMark, and every category's times sit in spread_, by category, from a pool.
    static constexpr std::uint8_t spreadMark = 0xff;
    std::uint8_t ownCategory_ = 0;
    // By category: 1 while the unit is being set up for.
    std::uint8_t setUpCounts_[categoryCount] = {};
    union {
        Times ownTimes_{};
        Times* spread_;
    };
};
