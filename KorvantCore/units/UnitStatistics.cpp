#include "KorvantCore/units/UnitStatistics.h"

#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/BlockPool.h"

#include <algorithm>
#include <new>

namespace {

// Never destroyed: records may be freed into it by the destructors of other statics. Every
// move of a unit books into its record, which so lies in one cache line.
BlockPool& recordPool() {
    static BlockPool* const pool = new BlockPool(sizeof(UnitStatistics), BlockPool::Blocks::lines);
    return *pool;
}

// Blocks of every category's times, for records that book into more than one.
BlockPool& spreadTimesPool() {
    static BlockPool* const pool = new BlockPool(
        UnitStatistics::categoryCount * sizeof(UnitStatistics::Times), BlockPool::Blocks::fixed);
    return *pool;
}

namespace UnitStatisticsKeyword {
// 1 to n in row order; each category's seven keywords follow one another.
enum Id : std::int32_t {
    start = 1,
    last,
    prodWait,
    prodWork,
    prodFault,
    prodPause,
    prodSUCnt,
    prodSetUp,
    prodStopped,
    transWait,
    transWork,
    transFault,
    transPause,
    transSUCnt,
    transSetUp,
    transStopped,
    storeWait,
    storeWork,
    storeFault,
    storePause,
    storeSUCnt,
    storeSetUp,
    storeStopped,
    lifeTime,
    coverage,
    noOfDestructions,
};

constinit const KeywordRow rows[] = {
    {start, "start"},
    {last, "last"},
    {prodWait, "prodWait"},
    {prodWork, "prodWork"},
    {prodFault, "prodFault"},
    {prodPause, "prodPause"},
    {prodSUCnt, "prodSUCnt"},
    {prodSetUp, "prodSetUp"},
    {prodStopped, "prodStopped"},
    {transWait, "transWait"},
    {transWork, "transWork"},
    {transFault, "transFault"},
    {transPause, "transPause"},
    {transSUCnt, "transSUCnt"},
    {transSetUp, "transSetUp"},
    {transStopped, "transStopped"},
    {storeWait, "storeWait"},
    {storeWork, "storeWork"},
    {storeFault, "storeFault"},
    {storePause, "storePause"},
    {storeSUCnt, "storeSUCnt"},
    {storeSetUp, "storeSetUp"},
    {storeStopped, "storeStopped"},
    {lifeTime, "lifeTime"},
    {coverage, "coverage"},
    {noOfDestructions, "noOfDestructions"},
    {0, nullptr},
};
} // namespace UnitStatisticsKeyword

constexpr int firstCategoryKeyword = UnitStatisticsKeyword::prodWait;
constexpr int keywordsPerCategory = 7;

// The states in the order a record adds them up.
constexpr double UnitStatistics::Times::*addedStates[] = {
    &UnitStatistics::Times::wait,    &UnitStatistics::Times::work,  &UnitStatistics::Times::fault,
    &UnitStatistics::Times::stopped, &UnitStatistics::Times::pause, &UnitStatistics::Times::setUp,
};

// The real fields of a category in the order of its keywords, set-up count aside.
constexpr double UnitStatistics::Times::*categoryFields[] = {
    &UnitStatistics::Times::wait,
    &UnitStatistics::Times::work,
    &UnitStatistics::Times::fault,
    &UnitStatistics::Times::pause,
    nullptr,
    &UnitStatistics::Times::setUp,
    &UnitStatistics::Times::stopped,
};

// The category's keywords in the order they are written.
constexpr int writeOrder[] = {0, 1, 2, 6, 3, 4, 5};

void writeReal(ObjFileWriter& writer, const char* keyword, double value) {
    if (value == 0)
        return;
    writer.writeKeyword(keyword);
    writer.writeSpacedDouble(value);
}

void writeInteger(ObjFileWriter& writer, const char* keyword, std::int32_t value) {
    if (value == 0)
        return;
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(value);
}

// A pause outweighs a failure, and a failure a stop.
void bookInterruption(UnitStatistics& record, double now, int category, const MatCarrier& station) {
    if (station.shiftLink().inPause())
        record.bookPause(now, category);
    else if (station.hasFlag(MatCarrier::anyFailed))
        record.bookFault(now, category);
    else
        record.bookStopped(now, category);
}

// A unit's time from the record's last booking to now, by its situation: out of line, as
// nearly every span is the unit's work or wait at a station that runs (bookUpTo).
[[gnu::noinline]] void bookSpan(UnitStatistics& record, const MatToken& unit, double now) {
    const ProdElement* element = unit.element();
    const EventRecord* pending = unit.pendingEvent();
    // Asked of the station itself: no kind of element answers these otherwise.
    if (const MatCarrier* station = element ? element->carrier() : nullptr) {
        const int category = station->resourceType();
        if (!unit.blockers().empty()) {
            record.addWait(now - record.last, category);
            record.last = now;
        } else if (!pending || pending->type != MatToken::workerEventType ||
                   unit.hasFlag(MatToken::rememberedEv) || unit.isWorker()) {
            if (station->isInterrupted())
                bookInterruption(record, now, category, *station);
            else if (unit.hasFlag(MatToken::waiting))
                record.bookWait(now, category);
            else
                record.bookWork(now, category);
        } else {
            // A worker is busy with the unit.
            record.addWork(now - record.last, category);
            record.last = now;
        }
    } else {
        if (unit.hasFlag(MatToken::waiting))
            record.addWait(now - record.last, UnitStatistics::transport);
        else
            record.addWork(now - record.last, UnitStatistics::transport);
        record.last = now;
    }
}

} // namespace

constinit KeywordTable UnitStatistics::keywords("statistics", UnitStatisticsKeyword::rows);

void* UnitStatistics::operator new(std::size_t) {
    return recordPool().allocate();
}

void UnitStatistics::operator delete(void* record) {
    recordPool().release(record);
}

// Most units make a record: it fills one line.
static_assert(sizeof(UnitStatistics) <= BlockPool::cacheLine);

UnitStatistics::UnitStatistics(const UnitStatistics& other) {
    *this = other;
}

UnitStatistics& UnitStatistics::operator=(const UnitStatistics& other) {
    if (this == &other)
        return *this;
    start = other.start;
    last = other.last;
    lifeTime = other.lifeTime;
    coverage = other.coverage;
    noOfDestructions = other.noOfDestructions;
    std::copy_n(other.setUpCounts_, categoryCount, setUpCounts_);
    if (other.ownCategory_ == spreadMark) {
        if (ownCategory_ != spreadMark)
            spreadTimes();
        std::copy_n(other.spread_, categoryCount, spread_);
        return *this;
    }
    dropTimes();
    ownCategory_ = other.ownCategory_;
    ownTimes_ = other.ownTimes_;
    return *this;
}

UnitStatistics::~UnitStatistics() {
    dropTimes();
}

UnitStatistics::Times UnitStatistics::of(int category) const {
    if (ownCategory_ == spreadMark)
        return spread_[category - 1];
    Times times;
    if (ownCategory_ == category) {
        times.work = ownTimes_.work;
        times.wait = ownTimes_.wait;
        times.fault = ownTimes_.fault;
    }
    return times;
}

void UnitStatistics::spreadTimes() {
    auto* all = static_cast<Times*>(spreadTimesPool().allocate());
    for (int i = 0; i < categoryCount; ++i)
        ::new (&all[i]) Times{};
    if (ownCategory_ != 0) {
        Times& own = all[ownCategory_ - 1];
        own.work = ownTimes_.work;
        own.wait = ownTimes_.wait;
        own.fault = ownTimes_.fault;
    }
    spread_ = all;
    ownCategory_ = spreadMark;
}

void UnitStatistics::dropTimes() {
    if (ownCategory_ == spreadMark)
        spreadTimesPool().release(spread_);
    ownCategory_ = 0;
    ownTimes_ = OwnTimes{};
}

// Inline: nearly every move of a unit books its work or its wait here.
template <double UnitStatistics::Times::*state>
[[gnu::always_inline]] inline void UnitStatistics::bookState(double time, int category) {
    if (isCategory(category)) {
        // Each apart: a constant state finds its place in the record without a test.
        if (setUpCounts_[category - 1])
            into(category, &Times::setUp) += time - last;
        else
            into(category, state) += time - last;
    }
    last = time;
}

double UnitStatistics::bookUpTo(const MatToken& unit, const EventCtl& controller) {
    const double now = controller.absoluteTime();
    if (last < now) {
        const ProdElement* element = unit.element();
        const MatCarrier* station = element ? element->carrier() : nullptr;
        const EventRecord* pending = unit.pendingEvent();
        // Nearly every span: a unit that blocks nothing and that no worker holds, at a station
        // that runs, works or waits as it does itself. Anything else takes the whole decision.
        if (station && !station->isInterrupted() && unit.blockers().empty() &&
            (!pending || pending->type != MatToken::workerEventType)) {
            if (unit.hasFlag(MatToken::waiting))
                bookState<&Times::wait>(now, station->resourceType());
            else
                bookState<&Times::work>(now, station->resourceType());
        } else {
            bookSpan(*this, unit, now);
        }
    }
    coverage = now - start;
    lifeTime = now - unit.creationTime();
    return lifeTime;
}

void UnitStatistics::bookWait(double time, int category) {
    bookState<&Times::wait>(time, category);
}

void UnitStatistics::bookWork(double time, int category) {
    bookState<&Times::work>(time, category);
}

void UnitStatistics::bookStopped(double time, int category) {
    bookState<&Times::stopped>(time, category);
}

void UnitStatistics::bookPause(double time, int category) {
    if (isCategory(category) && !setUpCount(category))
        into(category, &Times::pause) += time - last;
    last = time;
}

void UnitStatistics::bookFault(double time, int category) {
    if (time < last) {
        // Booked ahead of time: the failure times start again from here.
        last = time;
        for (int category = 1; category <= categoryCount; ++category)
            if (holds(category))
                into(category, &Times::fault) = 0;
        return;
    }
    if (isCategory(category) && !setUpCount(category))
        into(category, &Times::fault) += time - last;
    last = time;
}

void UnitStatistics::beginSetUp(int category) {
    if (isCategory(category))
        setUpCounts_[category - 1] = 1;
}

void UnitStatistics::endSetUp(double time, int category) {
    if (!isCategory(category) || setUpCount(category) != 1)
        return;
    into(category, &Times::setUp) += time - last;
    last = time;
    setUpCounts_[category - 1] = 0;
}

void UnitStatistics::addWait(double duration, int category) {
    if (isCategory(category))
        into(category, &Times::wait) += duration;
    last += duration;
}

void UnitStatistics::addWork(double duration, int category) {
    if (isCategory(category))
        into(category, &Times::work) += duration;
    last += duration;
}

void UnitStatistics::add(const UnitStatistics& other) {
    for (int category = 1; category <= categoryCount; ++category) {
        if (!other.holds(category))
            continue;
        const Times theirs = other.of(category);
        // A state kept only in a block of all needs none for a 0 added to the 0 it holds.
        for (double Times::*state : addedStates)
            if (theirs.*state != 0 || ownField(state) || ownCategory_ == spreadMark)
                into(category, state) += theirs.*state;
    }
    coverage += other.coverage;
    noOfDestructions += other.noOfDestructions;
}

void UnitStatistics::reset(double now, bool keepSetUp) {
    dropTimes();
    if (!keepSetUp)
        std::fill_n(setUpCounts_, categoryCount, std::uint8_t{0});
    start = last = now;
    lifeTime = 0;
    coverage = 0;
    noOfDestructions = 0;
}

void UnitStatistics::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        if (id == UnitStatisticsKeyword::start) {
            start = reader.readDouble();
        } else if (id == UnitStatisticsKeyword::last) {
            last = reader.readDouble();
        } else if (id == UnitStatisticsKeyword::lifeTime) {
            lifeTime = reader.readDouble();
        } else if (id == UnitStatisticsKeyword::coverage) {
            coverage = reader.readDouble();
        } else if (id == UnitStatisticsKeyword::noOfDestructions) {
            noOfDestructions = reader.readInt();
        } else {
            const int category = (id - firstCategoryKeyword) / keywordsPerCategory + 1;
            const int field = (id - firstCategoryKeyword) % keywordsPerCategory;
            if (categoryFields[field])
                into(category, categoryFields[field]) = reader.readDouble();
            else
                setUpCounts_[category - 1] =
                    static_cast<std::uint8_t>(std::clamp(reader.readInt(), 0, 255));
        }
    }
}

void UnitStatistics::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("statistics");
    writeReal(writer, "start", start);
    writeReal(writer, "last", last);
    for (int category = 1; category <= categoryCount; ++category) {
        const Times t = of(category);
        for (int field : writeOrder) {
            const int id = firstCategoryKeyword + (category - 1) * keywordsPerCategory + field;
            const char* keyword = keywords.byId(id).keyword;
            if (categoryFields[field])
                writeReal(writer, keyword, t.*categoryFields[field]);
            else
                writeInteger(writer, keyword, setUpCount(category));
        }
    }
    writeReal(writer, "lifeTime", lifeTime);
    writeReal(writer, "coverage", coverage);
    writeInteger(writer, "noOfDestructions", noOfDestructions);
    writer.endBlock();
}
