#include "KorvantCore/units/DrainTypeStatistics.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/NameCompare.h"

#include <bitset>
#include <cstring>
#include <optional>

bool DrainTypeStatistics::NameLess::operator()(const std::string& a, const std::string& b) const {
    return compareNamesNoCase(a.c_str(), b.c_str()) < 0;
}

bool DrainTypeStatistics::NameLess::operator()(const std::string& a, const char* b) const {
    return compareNamesNoCase(a.c_str(), b) < 0;
}

bool DrainTypeStatistics::NameLess::operator()(const char* a, const std::string& b) const {
    return compareNamesNoCase(a, b.c_str()) < 0;
}

namespace {

// The all-units entry of older files: the number of units and their means per category, which
// become sums of the units read before or after them.
class OlderTotals {
public:
    explicit OlderTotals(TypeStatistics& all) : all_(all) {}

    void setCounter(double units) {
        all_.throughputTimesToRead().counter = units;
        for (int index = 0; index < TypeStatistics::olderMeanCount; ++index)
            if (read_[index])
                target(index).sumVal *= units;
        units_ = units;
        counted_ = true;
    }
    // The index-th mean from "avprodWait" on; a set-up count gives the count of its category's
    // figures.
    void setMean(int index, double mean) {
        if (index < categoryMeans && index % perCategory == setUpCountIndex) {
            for (int state = 0; state < TypeStatistics::unplanned + 1; ++state)
                all_.of(categoryAccumulator(index, state)).counter = mean;
            return;
        }
        StatParams& sums = target(index);
        sums.sumVal = mean * (counted_ ? units_ : 1);
        sums.forgetSquares();
        read_[index] = true;
    }

private:
    static constexpr int perCategory = 6;
    static constexpr int categoryMeans = 3 * perCategory;
    static constexpr int setUpCountIndex = 4;
    static constexpr TypeStatistics::CategoryState meanStates[perCategory] = {
        TypeStatistics::wait,  TypeStatistics::work,  TypeStatistics::fail,
        TypeStatistics::pause, TypeStatistics::setUp, TypeStatistics::setUp,
    };

    static int categoryAccumulator(int index, int state) {
        return TypeStatistics::categoryAccumulator(
            index / perCategory + 1, static_cast<TypeStatistics::CategoryState>(state));
    }
    StatParams& target(int index) {
        if (index >= categoryMeans)
            return all_.throughputTimesToRead();
        return all_.of(categoryAccumulator(index, meanStates[index % perCategory]));
    }

    TypeStatistics& all_;
    double units_ = 0;
    bool counted_ = false;
    std::bitset<TypeStatistics::olderMeanCount> read_;
};

} // namespace

void DrainTypeStatistics::book(const MatToken& unit, const EventCtl* controller) {
    const double now = controller ? controller->absoluteTime() : 0;
    const char* name = unit.getName();
    if (!name)
        name = "";
    // Units of one class come one after another and share its name's text: the same text, not
    // freed since, is the same name whatever the bytes. Another text with the same spelling is
    // settled by bytes.
    if (name != lastText_ || NwIcon::nameReleases() != lastTextReleases_) {
        if (!lastNamed_ || (std::strcmp(name, lastName_->c_str()) != 0 &&
                            compareNamesNoCase(name, lastName_->c_str()) != 0)) {
            // The first name of new figures stands for all units until another comes.
            const bool fresh = entries_.empty();
            settleAllUnits();
            const auto entry = findOrAddEntry(name);
            lastName_ = &entry->first;
            lastNamed_ = entry->second.get();
            if (fresh && !entry->first.empty())
                standsForAll_ = lastNamed_;
        }
        lastText_ = name;
        lastTextReleases_ = NwIcon::nameReleases();
    }
    if (!allUnits_ && !standsForAll_)
        allUnits_ = &findOrAdd("");
    // Both entries book the same times.
    TypeStatistics::UnitTimes times;
    const bool gathered = TypeStatistics::timesOf(unit, times);
    const TypeStatistics::UnitTimes* booked = gathered ? &times : nullptr;
    lastNamed_->book(unit, booked, now, now - start, controller != nullptr);
    // A unit without a name has the all-units entry as its name's entry: it books there once.
    if (!standsForAll_ && allUnits_ != lastNamed_)
        allUnits_->book(unit, booked, now, now - start, controller != nullptr);
}

void DrainTypeStatistics::settleAllUnits() const {
    if (!standsForAll_)
        return;
    // No all-units entry was made while another stood for it.
    allUnits_ =
        entries_.emplace("", std::make_unique<TypeStatistics>(*standsForAll_)).first->second.get();
    standsForAll_ = nullptr;
}

TypeStatistics& DrainTypeStatistics::findOrAdd(const char* name) {
    settleAllUnits();
    return *findOrAddEntry(name)->second;
}

DrainTypeStatistics::Entries::iterator DrainTypeStatistics::findOrAddEntry(const char* name) {
    // Found without a key of its own: booking a known name allocates nothing.
    const auto found = entries_.find(name);
    if (found != entries_.end())
        return found;
    return entries_.emplace(name, std::make_unique<TypeStatistics>()).first;
}

const TypeStatistics* DrainTypeStatistics::find(const char* name) const {
    settleAllUnits();
    const auto found = entries_.find(name);
    return found != entries_.end() ? found->second.get() : nullptr;
}

void DrainTypeStatistics::clear() {
    entries_.clear();
    lastName_ = nullptr;
    lastNamed_ = nullptr;
    lastText_ = nullptr;
    allUnits_ = nullptr;
    standsForAll_ = nullptr;
}

std::size_t DrainTypeStatistics::memUsage() const {
    settleAllUnits();
    std::size_t bytes = sizeof(*this);
    for (const auto& [name, figures] : entries_)
        bytes += sizeof(TypeStatistics) + name.size();
    return bytes;
}

void DrainTypeStatistics::writeTo(ObjFileWriter& writer) const {
    settleAllUnits();
    writer.beginBlock("typeStatistics");
    if (start != 0) {
        writer.writeKeyword("start");
        writer.writeSpacedDouble(start);
    }
    for (const auto& [name, figures] : entries_) {
        writer.writeKeyword("muName");
        writer.writeString(name.c_str());
        figures->writeTo(writer);
    }
    writer.endBlock();
}

void DrainTypeStatistics::readFrom(ObjFileReader& reader) {
    // The entry whose "mappedParameters" block comes next.
    TypeStatistics* entry = nullptr;
    std::optional<OlderTotals> older;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t key = TypeStatistics::keywords.find(keyword);
        if (key == TypeStatistics::startKey) {
            reader.consumeKeyword();
            start = reader.readDouble();
        } else if (key == TypeStatistics::muNameKey) {
            reader.consumeKeyword();
            const char* name = reader.readString();
            entry = &findOrAdd(name ? name : "");
        } else if (key == TypeStatistics::mappedParametersKey && entry) {
            reader.consumeKeyword();
            entry->readFrom(reader);
            entry = nullptr;
        } else if (key == TypeStatistics::olderCounterKey ||
                   (key >= TypeStatistics::firstOlderMeanKey &&
                    key < TypeStatistics::olderLastKey)) {
            reader.consumeKeyword();
            if (!older)
                older.emplace(findOrAdd(""));
            const double value = reader.readDouble();
            if (key == TypeStatistics::olderCounterKey)
                older->setCounter(value);
            else
                older->setMean(key - TypeStatistics::firstOlderMeanKey, value);
        } else if (key == TypeStatistics::olderLastKey ||
                   key == TypeStatistics::olderStatisticsKey) {
            reader.skipValue();
        } else {
            reader.skipKeyword();
        }
    }
}
