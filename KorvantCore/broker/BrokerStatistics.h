// What a broker with statistics switched on counts: the requests that had to wait and those it
// satisfied, the capacity they asked for and were given, and samples of how long requests
// waited for their grant (the mediation time) and held it (the stay time). Times are absolute
// times of the broker node's controller, in seconds.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string_view>
#include <vector>

class ObjFileReader;
class ObjFileWriter;
class ServiceRequestList;
class ServiceStatistics;
class ZYQ_TableString;

class KORVANT_CORE_API BrokerStatistics {
public:
    // Count, sum and sum of squares of durations.
    struct SampleSum {
        std::int32_t count = 0;
        double sum = 0;
        double sumOfSquares = 0;

        void add(double duration);
        // Sum over count; 0 without samples.
        double mean() const;
        // The samples' standard deviation; 0 below two samples or for a quotient not above 0.
        double deviation() const;
    };

    // Counting from the start time (-1 without a controller).
    explicit BrokerStatistics(double start);
    ~BrokerStatistics();
    BrokerStatistics(const BrokerStatistics&) = delete;
    BrokerStatistics& operator=(const BrokerStatistics&) = delete;

    // Everything back to 0, counting from the start time; the services stay.
    void reset(double start);
    // The services counted from now on, each with nothing counted yet.
    void rebuildServices(const std::vector<ZYQ_TableString>& services);
    // A service counted from now on; one already counted stays as it is.
    void addService(const ZYQ_TableString& service);
    // In the order of their names.
    const std::vector<ServiceStatistics>& services() const { return services_; }
    // A request began to wait: one more, with the largest amount of its alternatives.
    void countOpened(const ServiceRequestList& request);
    // The request got its grant now; it waited since its time stamp, which still tells when
    // it was made. Each of its services waited as its waiting record tells.
    void bookSatisfied(const ServiceRequestList& request, double now);
    // The request gives back what it held since its time stamp, for each service of its set.
    void bookStay(const ServiceRequestList& request, double now);

    double start() const { return statStart_; }
    std::int32_t openedRequests() const { return openReqsSum_; }
    std::int32_t satisfiedRequests() const { return satReqsSum_; }
    std::int32_t openedCapacity() const { return openCapSum_; }
    std::int32_t mediatedCapacity() const { return satCapSum_; }
    const SampleSum& mediationTimes() const { return medTime_; }
    const SampleSum& stayTimes() const { return stayTime_; }

    // "brokStatistics" and the record's keys, with "servStat" and the services' blocks when
    // there are any.
    void writeTo(ObjFileWriter& writer) const;
    // One of the record's keys, pending: consumed with its values; false for another key, left
    // pending.
    bool readKey(std::string_view keyword, ObjFileReader& reader);

private:
    // The counts by their keys in the file, in the order written.
    struct CountKey {
        const char* keyword;
        std::int32_t BrokerStatistics::*count;
    };
    static const CountKey countKeys[];

    ServiceStatistics* serviceNamed(const ZYQ_TableString& service);
    // The blocks after the count, as many as follow it.
    void readServices(ObjFileReader& reader);

    double statStart_;
    std::int32_t openReqsSum_ = 0;
    std::int32_t satReqsSum_ = 0;
    std::int32_t openCapSum_ = 0;
    std::int32_t satCapSum_ = 0;
    SampleSum medTime_;
    SampleSum stayTime_;
    std::vector<ServiceStatistics> services_;
};
