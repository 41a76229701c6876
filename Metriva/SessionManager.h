#pragma once

#include "CacheManager.h"
#include "ClientInfo.h"
#include "ConfigLoader.h"
#include "ConfigManager.h"
#include "DataSender.h"
#include "Endpoint.h"
#include "JsonRecord.h"
#include "MetrivaValue.h"
#include "PersistentStorage.h"
#include "ProductInfo.h"
#include "Thread.h"
#include "TypedValue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace Metriva {

// What the application set for one run; -1 leaves a value to the server or the default.
struct SessionParameters {
    std::string productName;
    std::string productVersion;
    std::string gatewayOverride;
    std::int32_t sendInterval = 300;
    std::int32_t cacheFiles = -1;
    std::int32_t cacheFileBytes = -1;
    std::int32_t recordSize = -1;
    std::int32_t maximumEventSize = 100000;
    std::int32_t sendThreshold = -1;
    std::int32_t maximumMemory = -1;
    std::int32_t flushTime = -1;
    std::int32_t pauseTime = -1;
    bool eventsOnly = false;
    std::unique_ptr<TypedValueMap> productInformation;
    std::unique_ptr<TypedValueMap> sessionEnvironment;
};

// The engine of the library: its thread takes the logged events from a locked queue, packs
// them into compressed records, sends them when the send interval and the pause allow, backs
// off after failures, keeps what cannot be sent in the cache, and sends or caches the rest at
// the end.
class SessionManager : public Thread {
public:
    explicit SessionManager(SessionParameters parameters);

    // 0, or 4 when the thread did not start.
    int start();
    // Takes the event (on the application's thread).
    void log(MetrivaEvent_s* event);
    void queueSuspend();
    void queueResume();
    // Takes the value; its name is the key.
    void queueProductEnvironment(MetrivaValue_s* value);
    // Blocks until everything pending was packed and a send was tried: 0 all sent, 1 not,
    // 2 a write to the cache failed since the start.
    int commit();
    // Waits at most the termination time for the thread to end.
    void stop();
    std::string endpointId() const;

protected:
    ~SessionManager() override;
    void run() override;

private:
    enum Code : std::int32_t {
        clientStart = 0,
        eventItem = 1,
        suspendItem = 2,
        resumeItem = 3,
        commitItem = 4,
        terminateItem = 5,
        productEnvironmentItem = 6,
    };
    struct ValueDisposer {
        void operator()(MetrivaValue_s* value) const;
    };
    using OwnedValue = std::unique_ptr<MetrivaValue_s, ValueDisposer>;
    struct WorkItem {
        std::int32_t code;
        std::string timeStamp;
        OwnedValue payload;
    };
    using Time = std::int64_t;

    void enqueue(std::int32_t code, MetrivaValue_s* payload);
    std::deque<WorkItem> takeAll(std::int32_t timeoutSeconds);
    void process(WorkItem& item, Time now);
    void addEvent(WorkItem&& item, Time now);
    void onePass();
    void stepMinuteRing(Time now);
    std::int32_t computeTimeout(Time now) const;
    void checkTimers(Time now);
    bool earlySendCheck();
    bool sendAllowed() const;
    void packEvents(bool force);
    std::unique_ptr<JsonRecord> buildRecord();
    void appendRecords(std::unique_ptr<JsonRecord> records);
    bool send(Time now);
    bool sendAll();
    bool sendOneRecord();
    void backOff(Time now);
    void flushToCache();
    void freeRecords();
    void terminationProcessing();

    // Start-up: change detection, endpoint, settings.
    void startUpChecks();
    void detectChanges();
    void resolveSettings();
    std::string serverGateway() const;
    void logBanner() const;
    void startConfigDownloadOncePerDay();
    void finishConfigDownload();
    std::int32_t computeBaseRecordSize() const;
    void persistChanges();

    ClientInfo client_;
    ProductInfo product_;
    Endpoint endpoint_;
    CacheManager cache_;
    PersistentStorage storage_;
    ConfigManager configuration_;
    std::unique_ptr<DataSender> sender_;

    mutable std::mutex identifierMutex_;
    std::string implicitSession_;
    std::string publishedEndpoint_;

    bool clientChanged_ = false;
    bool productChanged_ = false;
    bool sendInfo_ = false;
    bool terminateRequested_ = false;
    bool suspended_ = false;
    std::string gatewayUrl_;
    std::deque<WorkItem> queue_;
    Time waitDeadline_ = 0;
    std::int32_t sendInterval_;
    std::atomic<std::int32_t> terminationTime_{10};
    std::int32_t cacheFiles_;
    std::int32_t cacheFileBytes_;
    std::int32_t sendThreshold_;
    std::int32_t pendingEventBytes_ = 0;
    std::int32_t recordBytes_ = 0;
    std::int32_t maximumMemory_;
    std::int32_t baseRecordSize_ = 0;
    std::int32_t sessionEnvironmentSize_ = 0;
    std::int32_t resendTime_ = 300;
    std::int32_t resendDelta_ = 900;
    std::uint32_t sendFailures_ = 0;
    std::int32_t flushTime_;
    std::int32_t pauseTime_;
    Time flushDeadline_ = 0;
    Time pauseDeadline_ = 0;
    bool holdExpired_ = false;
    std::int32_t recordSize_;
    std::int32_t maximumEventSize_;
    bool disabled_ = false;
    const bool eventsOnly_;
    std::atomic<std::int32_t> commitResult_{0};
    bool cacheFailure_ = false;
    std::atomic<Time> terminationDeadline_{0};
    std::int32_t eventsPerMinuteLimit_ = 0;
    std::int32_t eventsPerHourLimit_ = 0;
    std::int32_t minuteCount_ = 0;
    std::int32_t hourCount_ = 0;
    std::int32_t minuteIndex_ = 0;
    std::array<std::int32_t, 60> minuteSlots_{};
    std::deque<WorkItem> events_;
    std::unique_ptr<JsonRecord> records_;
    JsonRecord* lastRecord_ = nullptr;
    std::unique_ptr<TypedValueMap> sessionEnvironment_;
    ConfigLoader* configLoader_ = nullptr;
};

// True while a session thread runs its body.
bool isSessionThreadRunning();

} // namespace Metriva
