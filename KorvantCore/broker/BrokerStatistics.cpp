/*
 * Accumulates a broker's request counts, capacities and durations and moves them to and from the
 * model file. A request passes through countOpened if it has to wait, bookSatisfied at its grant
 * and bookStay when it gives its capacity back; the last two also feed the samples of the single
 * services. services_ stays sorted by name and free of duplicates, which the binary searches rely
 * on, so an insertion has to use the place lower_bound finds with byText.
 */
#include "KorvantCore/broker/BrokerStatistics.h"

#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/ServiceStatistics.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void writeSamples(ObjFileWriter& writer, const char* keyword,
                  const BrokerStatistics::SampleSum& samples) {
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(samples.count);
    writer.writeSpacedDouble(samples.sum);
    writer.writeSpacedDouble(samples.sumOfSquares);
}

// Reads the values in the order writeSamples puts them, without the keyword, which readKey has
// consumed; change both together.
void readSamples(ObjFileReader& reader, BrokerStatistics::SampleSum& samples) {
    samples.count = reader.readInt();
    samples.sum = reader.readDouble();
    samples.sumOfSquares = reader.readDouble();
}

// The one ordering of services_. Searching with another comparison than the one used for inserting
// would miss entries.
bool byText(const ServiceStatistics& entry, const char* text) {
    return std::strcmp(entry.name().getText(), text) < 0;
}

} // namespace

BrokerStatistics::BrokerStatistics(double start) : statStart_(start) {}

// Defined here because the header only declares ServiceStatistics, and destroying the vector needs
// the complete type.
BrokerStatistics::~BrokerStatistics() = default;

void BrokerStatistics::SampleSum::add(double duration) {
    ++count;
    sum += duration;
    sumOfSquares += duration * duration;
}

double BrokerStatistics::SampleSum::mean() const {
    return count > 0 ? sum / count : 0;
}

double BrokerStatistics::SampleSum::deviation() const {
    if (count < 2)
        return 0;
    // Sample variance from the running sums, so no single duration is stored. For 2, 4 and 6:
    // count 3, sum 12, squares 56, hence (56 - 48) / 2 = 4 and a deviation of 2.
    const double quotient = (sumOfSquares - sum * sum / count) / (count - 1);
    // With nearly equal samples, rounding can push the quotient slightly below 0, where the square
    // root would yield NaN.
    return quotient > 0 ? std::sqrt(quotient) : 0;
}

void BrokerStatistics::reset(double start) {
    statStart_ = start;
    openReqsSum_ = satReqsSum_ = openCapSum_ = satCapSum_ = 0;
    medTime_ = SampleSum();
    stayTime_ = SampleSum();
    for (ServiceStatistics& service : services_)
        service.clear();
}

// The names may come unsorted and repeated; addService sorts them in and drops repeats.
void BrokerStatistics::rebuildServices(const std::vector<ZYQ_TableString>& services) {
    services_.clear();
    for (const ZYQ_TableString& service : services)
        addService(service);
}

void BrokerStatistics::addService(const ZYQ_TableString& service) {
    auto place = std::lower_bound(services_.begin(), services_.end(), service.getText(), byText);
    if (place == services_.end() || !(place->name() == service))
        services_.insert(place, ServiceStatistics(service));
}

ServiceStatistics* BrokerStatistics::serviceNamed(const ZYQ_TableString& service) {
    auto place = std::lower_bound(services_.begin(), services_.end(), service.getText(), byText);
    return place != services_.end() && place->name() == service ? &*place : nullptr;
}

void BrokerStatistics::countOpened(const ServiceRequestList& request) {
    ++openReqsSum_;
    openCapSum_ = saturatedSum(openCapSum_, request.maxAlternativeAmount());
}

void BrokerStatistics::bookSatisfied(const ServiceRequestList& request, double now) {
    ++satReqsSum_;
    satCapSum_ = saturatedSum(satCapSum_, request.chosenAlternativeAmount());
    const double waited = now - request.statTime();
    // A request granted without delay counts as satisfied but adds no sample, so medTime_.count
    // can be lower than satReqsSum_ and the mean covers only requests that waited.
    if (waited > 0)
        medTime_.add(waited);
    for (const ServiceWithWaitingTime& record : request.waitTimes()) {
        // A record still waiting is measured up to now, a finished one has its stored time:
        // started at 40 and granted at 55 gives 15. Services without a wait, or not listed here,
        // are passed over.
        const double wait = record.isWaiting() ? now - record.waitStart : record.waitTime;
        if (ServiceStatistics* service = wait > 0 ? serviceNamed(record.name) : nullptr)
            service->waits().add(wait);
    }
}

// Measures from the same time stamp as bookSatisfied, so the stamp must have been moved to the
// grant in between. Unlike there, a duration of 0 is counted too.
void BrokerStatistics::bookStay(const ServiceRequestList& request, double now) {
    const double stayed = now - request.statTime();
    stayTime_.add(stayed);
    // The overall stay is already booked; without a valid choice there is no alternative to index
    // below.
    if (!request.hasValidChoice())
        return;
    // Each service gets the full stay, not a share: 30 seconds with two services adds 30 to both.
    for (const ImporterService& needed :
         request.importer().alternatives()[request.chosenIndex()].services())
        if (ServiceStatistics* service = serviceNamed(needed.name))
            service->stays().add(stayed);
}

// Drives both writeTo and readKey, so a new row is written and read without further code.
const BrokerStatistics::CountKey BrokerStatistics::countKeys[] = {
    {"openReqsSum", &BrokerStatistics::openReqsSum_},
    {"satReqsSum", &BrokerStatistics::satReqsSum_},
    {"openCapSum", &BrokerStatistics::openCapSum_},
    {"satCapSum", &BrokerStatistics::satCapSum_},
};

void BrokerStatistics::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword("brokStatistics");
    writer.writeKeyword("statStart");
    writer.writeSpacedDouble(statStart_);
    for (const CountKey& key : countKeys) {
        writer.writeKeyword(key.keyword);
        writer.writeSpacedInt(this->*key.count);
    }
    writeSamples(writer, "medTime", medTime_);
    writeSamples(writer, "stayTime", stayTime_);
    if (services_.empty())
        return;
    writer.writeKeyword("servStat");
    writer.writeSpacedInt(static_cast<int>(services_.size()));
    for (const ServiceStatistics& service : services_)
        service.writeTo(writer);
}

void BrokerStatistics::readServices(ObjFileReader& reader) {
    // The blocks that follow tell how many there are; a count that does not match them loses
    // none of them, nor the keys after them.
    reader.readInt();
    // The keyword is only peeked at, so the first one that opens no service block stays pending
    // for the next readKey call.
    for (;;) {
        const char* next = reader.peekKeyword();
        if (!next || !KeywordTable::sameKeyword(next, "servicesStat"))
            return;
        reader.consumeKeyword();
        // A service read twice keeps its first values.
        if (std::optional<ServiceStatistics> read = ServiceStatistics::readFrom(reader);
            read && !serviceNamed(read->name()))
            services_.insert(std::lower_bound(services_.begin(), services_.end(),
                                              read->name().getText(), byText),
                             std::move(*read));
    }
}

bool BrokerStatistics::readKey(std::string_view keyword, ObjFileReader& reader) {
    for (const CountKey& key : countKeys) {
        if (!KeywordTable::sameKeyword(keyword, key.keyword))
            continue;
        reader.consumeKeyword();
        this->*key.count = reader.readInt();
        return true;
    }
    if (KeywordTable::sameKeyword(keyword, "statStart")) {
        reader.consumeKeyword();
        statStart_ = reader.readDouble();
        return true;
    }
    if (KeywordTable::sameKeyword(keyword, "servStat")) {
        reader.consumeKeyword();
        readServices(reader);
        return true;
    }
    const bool mediation = KeywordTable::sameKeyword(keyword, "medTime");
    if (mediation || KeywordTable::sameKeyword(keyword, "stayTime")) {
        reader.consumeKeyword();
        // readKey got here by one of two keywords, so the flag alone tells which samples to fill.
        readSamples(reader, mediation ? medTime_ : stayTime_);
        return true;
    }
    return false;
}
