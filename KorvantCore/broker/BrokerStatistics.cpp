#include "KorvantCore/broker/BrokerStatistics.h"

#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>

namespace {

void writeSamples(ObjFileWriter& writer, const char* keyword,
                  const BrokerStatistics::SampleSum& samples) {
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(samples.count);
    writer.writeSpacedDouble(samples.sum);
    writer.writeSpacedDouble(samples.sumOfSquares);
}

void readSamples(ObjFileReader& reader, BrokerStatistics::SampleSum& samples) {
    samples.count = reader.readInt();
    samples.sum = reader.readDouble();
    samples.sumOfSquares = reader.readDouble();
}

} // namespace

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
    const double quotient = (sumOfSquares - sum * sum / count) / (count - 1);
    return quotient > 0 ? std::sqrt(quotient) : 0;
}

void BrokerStatistics::reset(double start) {
    *this = BrokerStatistics(start);
}

void BrokerStatistics::countOpened(const ServiceRequestList& request) {
    ++openReqsSum_;
    openCapSum_ += request.maxAlternativeAmount();
}

void BrokerStatistics::bookSatisfied(const ServiceRequestList& request, double now) {
    ++satReqsSum_;
    satCapSum_ += request.chosenAlternativeAmount();
    const double waited = now - request.statTime();
    if (waited > 0)
        medTime_.add(waited);
}

void BrokerStatistics::bookStay(const ServiceRequestList& request, double now) {
    stayTime_.add(now - request.statTime());
}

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
}

bool BrokerStatistics::readKey(std::string_view keyword, ObjFileReader& reader) {
    for (const CountKey& key : countKeys) {
        if (keyword != key.keyword)
            continue;
        reader.consumeKeyword();
        this->*key.count = reader.readInt();
        return true;
    }
    if (keyword == "statStart") {
        reader.consumeKeyword();
        statStart_ = reader.readDouble();
        return true;
    }
    if (keyword == "medTime" || keyword == "stayTime") {
        reader.consumeKeyword();
        readSamples(reader, keyword == "medTime" ? medTime_ : stayTime_);
        return true;
    }
    return false;
}
