// The exporter statistics' keys in the exporter's block: written after the key "statistics",
// read in any order until a key that is none of them.
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cctype>

// Both writeTo and readKey walk this table, so one entry here makes a duration written and read
// alike. Its order is the order in the file; reading doesn't depend on it.
const ExporterStatistics::DurationKey ExporterStatistics::durationKeys[] = {
    {"unplanned", &ExporterStatistics::unplanned_},
    {"pause", &ExporterStatistics::pause_},
    {"faultNoCap", &ExporterStatistics::faultNoCap_},
};

// Indexed by Counter, so the entries must keep the order of the enumerators: swapping two would
// load one state's values into another's counter without any error. The capital first letter
// matters too, as readKey takes a small one for the older layout.
const char* const ExporterStatistics::counterKeys[counterCount] = {
    "SetupWork", "ProdWork", "DisruptWork",  "TransportWork",
    "ImpWait",   "MuWait",   "EnRouteToJob", "EnRouteIdle",
};

const ExporterStatistics::CountKey ExporterStatistics::countKeys[] = {
    {"requests", &ExporterStatistics::requests_},
    {"releases", &ExporterStatistics::releases_},
    {"reqCap", &ExporterStatistics::reqCap_},
    {"relCap", &ExporterStatistics::relCap_},
    {"minMedCap", &ExporterStatistics::minMedCap_},
    {"maxMedCap", &ExporterStatistics::maxMedCap_},
    {"minFreeCap", &ExporterStatistics::minFreeCap_},
    {"maxFreeCap", &ExporterStatistics::maxFreeCap_},
};

void ExporterStatistics::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword("statistics");
    for (const DurationKey& key : durationKeys) {
        const DurationStatistic& statistic = this->*key.statistic;
        // A skipped duration leaves no trace in the file, and readKey resets nothing, so it reads
        // back right only into an object whose duration is still initial. A period that began at 0
        // has zero sums but since = 0, which counts as running, so it is written.
        if (!statistic.runs() && statistic.sum == 0 && statistic.sumOfSquares == 0 &&
            statistic.count == 0)
            continue;
        writer.writeKeyword(key.keyword);
        writer.writeSpacedDouble(statistic.since);
        writer.writeSpacedDouble(statistic.sum);
        writer.writeSpacedDouble(statistic.sumOfSquares);
        writer.writeSpacedInt(statistic.count);
    }
    for (int which = 0; which < counterCount; ++which) {
        const UsageCounter& counter = counters_[which];
        writer.writeKeyword(counterKeys[which]);
        writer.writeSpacedInt(counter.value);
        // Written even when it is -1, so a counter that does not accrue is still not accruing
        // after reading.
        writer.writeSpacedDouble(counter.since);
        writer.writeSpacedDouble(counter.area);
        writer.writeSpacedInt(counter.changes);
    }
    writer.writeKeyword("statStart");
    writer.writeSpacedDouble(statStart_);
    writer.writeKeyword("complArea");
    writer.writeSpacedDouble(complArea_);
    for (const CountKey& key : countKeys) {
        writer.writeKeyword(key.keyword);
        writer.writeSpacedInt(this->*key.count);
    }
}

void ExporterStatistics::readDuration(ObjFileReader& reader, DurationStatistic& statistic) {
    // The values carry no names in the file; the order must stay that of writeTo: since, sum, sum
    // of squares, count.
    statistic.since = reader.readDouble();
    statistic.sum = reader.readDouble();
    statistic.sumOfSquares = reader.readDouble();
    statistic.count = reader.readInt();
}

// Whatever depends on the keyword's text is settled before consumeKeyword, because the view does
// not own that text.
bool ExporterStatistics::readKey(std::string_view keyword, ObjFileReader& reader) {
    for (const DurationKey& key : durationKeys)
        if (KeywordTable::sameKeyword(keyword, key.keyword)) {
            reader.consumeKeyword();
            readDuration(reader, this->*key.statistic);
            return true;
        }
    for (int which = 0; which < counterCount; ++which) {
        if (!KeywordTable::sameKeyword(keyword, counterKeys[which]))
            continue;
        // Older files spell the counters from a small letter and keep two more values.
        const bool older = std::islower(static_cast<unsigned char>(keyword.front())) != 0;
        reader.consumeKeyword();
        UsageCounter& counter = counters_[which];
        counter.value = reader.readInt();
        // An older line holds value, extra, since, area, extra, changes. From "prodWork 2 7 10.5
        // 40 0 3" come value 2, since 10.5, area 40 and changes 3, while the 7 and the 0 are read
        // only to stay in step.
        if (older)
            reader.readInt();
        counter.since = reader.readDouble();
        counter.area = reader.readDouble();
        if (older)
            reader.readDouble();
        counter.changes = reader.readInt();
        return true;
    }
    for (const CountKey& key : countKeys)
        if (KeywordTable::sameKeyword(keyword, key.keyword)) {
            reader.consumeKeyword();
            this->*key.count = reader.readInt();
            return true;
        }
    if (KeywordTable::sameKeyword(keyword, "statStart") ||
        KeywordTable::sameKeyword(keyword, "complArea")) {
        const bool start = KeywordTable::sameKeyword(keyword, "statStart");
        reader.consumeKeyword();
        (start ? statStart_ : complArea_) = reader.readDouble();
        return true;
    }
    // Nothing of this key is kept, but it must count as recognised, or reading would stop here and
    // leave the keys behind it unread.
    if (KeywordTable::sameKeyword(keyword, "noSched")) {
        reader.consumeKeyword();
        reader.skipLine();
        return true;
    }
    if (KeywordTable::sameKeyword(keyword, "fault")) {
        // The older failure periods, behind two numbers that are no longer kept.
        reader.consumeKeyword();
        reader.readInt();
        reader.readInt();
        // Fills the same statistic as "faultNoCap"; if a block held both keys, the later one would
        // win.
        readDuration(reader, faultNoCap_);
        return true;
    }
    return false;
}
