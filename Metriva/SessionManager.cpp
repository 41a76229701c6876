#include "SessionManager.h"

#include "JsonData.h"
#include "MetrivaLog.h"
#include "MetrivaStatistics.h"
#include "RecordLayout.h"
#include "ServerSettings.h"
#include "TextUtilities.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <jansson.h>

namespace Metriva {
namespace {

constexpr const char* sdkVersion = "2.0.1.275";
constexpr std::int32_t perEventBase = 78;
constexpr std::int32_t longestWait = 86400;
constexpr std::int32_t defaultWaitAfterSend = 300;
constexpr int configurationWaitMilliseconds = 5000;
constexpr std::int32_t blockOverhead = 8;
constexpr std::int32_t initialCacheFiles = 50;
constexpr std::int32_t initialCacheFileBytes = 1048576;

// The collection service's built-in addresses; this build sends only to the schemes that
// createDataSender knows, so these name the service without reaching it.
constexpr const char* externalGateway = "https://gateway.metriva.invalid/";
constexpr const char* internalGateway = "https://internal.metriva.invalid/metrivagateway/";
constexpr const char* developmentGateway = "https://development.metriva.invalid/metrivagateway/";

constexpr std::int32_t defaultCacheFileBytes = 1048576;

std::atomic<bool> sessionThreadRunning{false};

std::int64_t secondsNow() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int32_t textLength(const std::string& text) {
    return static_cast<std::int32_t>(text.size());
}

} // namespace

bool isSessionThreadRunning() {
    return sessionThreadRunning.load();
}

void SessionManager::ValueDisposer::operator()(MetrivaValue_s* value) const {
    disposeValue(value);
}

SessionManager::SessionManager(SessionParameters parameters)
    : product_(parameters.productName, parameters.productVersion,
               std::move(parameters.productInformation)),
      cache_(parameters.productName, parameters.productVersion, initialCacheFiles,
             initialCacheFileBytes),
      configuration_(parameters.productName, parameters.productVersion, ProductInfo::platformName),
      gatewayUrl_(parameters.gatewayOverride), sendInterval_(parameters.sendInterval),
      cacheFiles_(parameters.cacheFiles), cacheFileBytes_(parameters.cacheFileBytes),
      sendThreshold_(parameters.sendThreshold), maximumMemory_(parameters.maximumMemory),
      flushTime_(parameters.flushTime), pauseTime_(parameters.pauseTime),
      recordSize_(parameters.recordSize),
      maximumEventSize_(parameters.maximumEventSize < 1 ? 100000 : parameters.maximumEventSize),
      eventsOnly_(parameters.eventsOnly),
      sessionEnvironment_(std::move(parameters.sessionEnvironment)) {
    if (const TypedValueMap* values = product_.values())
        for (const auto& [key, value] : *values)
            logTrace("SM: ProdEnv: key: %s, type: %d, val(str): %s, val(num): %f", key.c_str(),
                     static_cast<int>(value.type), value.textValue.c_str(), value.numberValue);
}

SessionManager::~SessionManager() {
    sender_.reset();
    queue_.clear();
    freeRecords();
    if (configLoader_ != nullptr)
        configLoader_->release();
    eventSizeBases().perEvent = 0;
    eventSizeBases().sessionEnvironment = 0;
    logDebug("SM: End");
}

int SessionManager::start() {
    eventSizeBases().perEvent = perEventBase;
    sessionEnvironmentSize_ = sessionEnvironmentSize(sessionEnvironment_.get());
    eventSizeBases().sessionEnvironment = sessionEnvironmentSize_;
    logTrace("SM: Setting maxEventSize to %d in JsonData", maximumEventSize_);
    eventSizeBases().maximumEventSize = maximumEventSize_;
    if (!Thread::start())
        return 4;
    enqueue(clientStart, nullptr);
    return 0;
}

std::string SessionManager::endpointId() const {
    std::lock_guard<std::mutex> guard(identifierMutex_);
    return publishedEndpoint_;
}

void SessionManager::enqueue(std::int32_t code, MetrivaValue_s* payload) {
    WorkItem item{code, localTimeStamp(), OwnedValue(payload)};
    lock();
    queue_.push_back(std::move(item));
    unlock();
    signalWake();
}

std::deque<SessionManager::WorkItem> SessionManager::takeAll(std::int32_t timeoutSeconds) {
    std::deque<WorkItem> taken;
    lock();
    if (queue_.empty() && timeoutSeconds > 0) {
        unlock();
        waitWake(timeoutSeconds * 1000);
        lock();
    }
    taken.swap(queue_);
    unlock();
    return taken;
}

void SessionManager::log(MetrivaEvent_s* event) {
    if (event->discarded) {
        logDebug("SM: Log(): event '%s' is discarded.", event->name.c_str());
        freeValue(event);
        return;
    }
    event->tag = valueHandedOverTag;
    if (event->sessionIdentifier.empty()) {
        std::lock_guard<std::mutex> guard(identifierMutex_);
        if (implicitSession_.empty()) {
            implicitSession_ = newUuidText();
            if (!eventsOnly_) {
                logDebug("SM: Impl start. %s", implicitSession_.c_str());
                enqueue(eventItem, makeEvent("$b", implicitSession_, placeKind));
            }
        }
        event->sessionIdentifier = implicitSession_;
    }
    if (eventsOnly_ && event->kind != namedEventKind) {
        freeValue(event);
        return;
    }
    enqueue(eventItem, event);
}

void SessionManager::queueSuspend() {
    enqueue(suspendItem, nullptr);
}

void SessionManager::queueResume() {
    enqueue(resumeItem, nullptr);
}

void SessionManager::queueProductEnvironment(MetrivaValue_s* value) {
    enqueue(productEnvironmentItem, value);
}

int SessionManager::commit() {
    enqueue(commitItem, nullptr);
    waitDone();
    return commitResult_.load();
}

void SessionManager::stop() {
    {
        std::lock_guard<std::mutex> guard(identifierMutex_);
        if (!implicitSession_.empty()) {
            if (!eventsOnly_) {
                logDebug("SM: Impl stop. %s", implicitSession_.c_str());
                enqueue(eventItem, makeEvent("$e", implicitSession_, placeKind));
            }
            implicitSession_.clear();
        }
    }
    enqueue(terminateItem, nullptr);
    terminationDeadline_ = secondsNow() + terminationTime_.load() - 1;
    waitThread(terminationTime_.load() * 1000);
}

void SessionManager::run() {
    sessionThreadRunning = true;
    logTrace("SM: Session thread is running");
    client_.collect();
    startUpChecks();
    endpoint_.compute();
    {
        std::lock_guard<std::mutex> guard(identifierMutex_);
        publishedEndpoint_ = endpoint_.id();
    }
    logDebug("SM: client: OS: %s, ver: %s, Arch: %s", client_.osName().c_str(),
             client_.osVersion().c_str(), client_.architecture().c_str());
    logDebug("SM: client: locale: %s, timezone: %s", client_.locale().c_str(),
             client_.timeZone().c_str());
    logDebug("SM: Endpt: %s", endpoint_.id().c_str());
    cache_.scan();
    baseRecordSize_ = computeBaseRecordSize();
    if (sendInfo_ && cache_.fileCount() == 0)
        pauseDeadline_ = secondsNow() + pauseTime_;
    while (!terminateRequested_)
        onePass();
    terminationProcessing();
    logTrace("SM: Session thread is exiting");
    sessionThreadRunning = false;
}

void SessionManager::stepMinuteRing(Time time) {
    const auto minute = static_cast<std::int32_t>((time / 60) % 60);
    if (minute == minuteIndex_)
        return;
    minuteSlots_[minuteIndex_] = minuteCount_;
    while (minuteIndex_ != minute) {
        minuteIndex_ = (minuteIndex_ + 1) % 60;
        hourCount_ -= minuteSlots_[minuteIndex_];
        minuteSlots_[minuteIndex_] = 0;
    }
    minuteCount_ = 0;
}

std::int32_t SessionManager::computeTimeout(Time time) const {
    const Time dayLater = time + longestWait;
    const Time b = waitDeadline_ != 0 && waitDeadline_ < dayLater ? waitDeadline_ : dayLater;
    const Time c = flushDeadline_ != 0 && flushDeadline_ < b ? flushDeadline_ : b;
    const Time d = pauseDeadline_ != 0 && pauseDeadline_ < c ? pauseDeadline_ : c;
    const auto timeout = static_cast<std::int32_t>(std::max<Time>(0, d - time));
    logTrace("SM: ComputeTimeout: Timeout set to %d", timeout);
    return timeout;
}

void SessionManager::checkTimers(Time time) {
    if (waitDeadline_ != 0 && time >= waitDeadline_) {
        logTrace("SM: CheckTimers: Server wait time is over");
        waitDeadline_ = 0;
    }
    if (flushDeadline_ != 0 && time >= flushDeadline_) {
        ++statistics().flushExpiries;
        flushDeadline_ = 0;
        holdExpired_ = true;
        pauseDeadline_ = 0;
        logTrace("SM: Flush time is over");
    }
    if (pauseDeadline_ != 0 && time >= pauseDeadline_) {
        logTrace("SM: CheckTimers: Pause time is over");
        pauseDeadline_ = 0;
    }
}

bool SessionManager::sendAllowed() const {
    return waitDeadline_ == 0 && !suspended_ && pauseDeadline_ == 0 && sendInterval_ >= 0;
}

void SessionManager::onePass() {
    Time time = secondsNow();
    stepMinuteRing(time);
    const std::int32_t timeout = computeTimeout(time);
    checkTimers(time);
    std::deque<WorkItem> items = takeAll(timeout);
    time = secondsNow();
    for (WorkItem& item : items)
        process(item, time);
    if (terminateRequested_)
        return;
    bool early = earlySendCheck();
    bool sendNow = sendAllowed();
    packEvents(sendNow || holdExpired_);
    if (!early) {
        early = earlySendCheck();
        sendNow = sendAllowed();
        if (early)
            packEvents(sendNow || holdExpired_);
    }
    if (sendNow) {
        send(secondsNow());
    } else if (holdExpired_) {
        logDebug("SM: Flushing records to disk (hold timer expires)");
        flushToCache();
    } else if (recordBytes_ > maximumMemory_) {
        ++statistics().memoryFullFlushes;
        logDebug("SM: Flushing recs to disk (mem full): total sz = %d, cache mem sz = %d",
                 recordBytes_, maximumMemory_);
        packEvents(true);
        flushToCache();
    }
}

void SessionManager::process(WorkItem& item, Time time) {
    switch (item.code) {
    case clientStart:
        if (sendInfo_) {
            flushDeadline_ = time + flushTime_;
            pauseDeadline_ = time + pauseTime_;
            logTrace("SM: Client");
        }
        break;
    case eventItem:
        logTrace("SM: ev: %s", item.payload->name.c_str());
        if (!disabled_ && !configuration_.isInhibited(item.payload->name))
            addEvent(std::move(item), time);
        break;
    case suspendItem:
        suspended_ = true;
        ++statistics().suspends;
        logDebug("SM: Suspend");
        break;
    case resumeItem:
        suspended_ = false;
        ++statistics().resumes;
        logDebug("SM: Resume");
        break;
    case commitItem: {
        logDebug("SM: Commit");
        packEvents(true);
        // Records that may never be sent stay so at a commit too.
        const bool sent = sendInterval_ >= 0 && send(time);
        commitResult_ = cacheFailure_ ? 2 : sent ? 0 : 1;
        signalDone();
        break;
    }
    case terminateItem:
        terminateRequested_ = true;
        logTrace("SM: Term");
        break;
    case productEnvironmentItem: {
        logDebug("SM: ProdEnv");
        const MetrivaValue_s& value = *item.payload;
        if (product_.addValue(value.name, value.content, value.kind == mapKind)) {
            logDebug("SM: Add new product env %s", value.name.c_str());
            productChanged_ = true;
            sendInfo_ = true;
        }
        break;
    }
    default:
        logError("SM: Unhandled item code (%d)", item.code);
    }
}

void SessionManager::addEvent(WorkItem&& item, Time time) {
    if (events_.empty()) {
        if (flushDeadline_ == 0)
            flushDeadline_ = time + flushTime_;
        if (pauseDeadline_ == 0)
            pauseDeadline_ = time + pauseTime_;
    }
    pendingEventBytes_ += static_cast<MetrivaEvent_s&>(*item.payload).sizeEstimate;
    events_.push_back(std::move(item));
    ++minuteCount_;
    ++hourCount_;
    if (eventsPerMinuteLimit_ > 0 && minuteCount_ >= eventsPerMinuteLimit_) {
        disabled_ = true;
        logWarn("SM: Too many events (%d) generated in one minute. Disabling Analytics",
                minuteCount_);
        return;
    }
    if (eventsPerHourLimit_ > 0 && hourCount_ >= eventsPerHourLimit_) {
        disabled_ = true;
        logWarn("SM: Too many events (%d) generated in one hour. Disabling Analytics", hourCount_);
    }
}

bool SessionManager::earlySendCheck() {
    if (sendFailures_ != 0 || cache_.totalBytes() + recordBytes_ < sendThreshold_)
        return false;
    ++statistics().earlySends;
    logDebug("SM: Performing early send. totalMemoryUsed=%d cacheSize sz=%d", recordBytes_,
             static_cast<int>(cache_.totalBytes()));
    waitDeadline_ = 0;
    pauseDeadline_ = 0;
    flushDeadline_ = 0;
    holdExpired_ = false;
    return true;
}

void SessionManager::packEvents(bool force) {
    if (disabled_ || (events_.empty() && !sendInfo_))
        return;
    while (force || baseRecordSize_ + pendingEventBytes_ >= recordSize_) {
        if (std::unique_ptr<JsonRecord> record = buildRecord()) {
            recordBytes_ += static_cast<std::int32_t>(record->length());
            appendRecords(std::move(record));
            logTrace("SM: ProcessEventList: jsonRec added: totalMemoryUsed = %d", recordBytes_);
        }
        if (events_.empty())
            break;
    }
}

std::unique_ptr<JsonRecord> SessionManager::buildRecord() {
    JsonData json;
    json.begin();
    std::int32_t size =
        addRecordHeader(json, {product_.name(), product_.version(), endpoint_.id()});
    if (sendInfo_) {
        if (productChanged_) {
            logTrace("SM: BeginData: Adding product data");
            size += blockOverhead + json.addObject("pe");
            if (const TypedValueMap* values = product_.values())
                for (const auto& [key, value] : *values) {
                    if (value.type == TypedValue::none)
                        logError("SM: AddProductInfo - invalid data type %d (key: %s)",
                                 static_cast<int>(value.type), key.c_str());
                    else
                        size += json.add(key, value.toJson(), false);
                }
            size += json.addText("t", localTimeStamp());
            json.up();
        }
        if (clientChanged_) {
            logTrace("SM: BeginData: Adding client data");
            size += blockOverhead + json.addObject("ce");
            size += json.addText("OsName", client_.osName());
            size += json.addText("OsVersion", client_.osVersion());
            size += json.addText("OsLocale", client_.locale());
            size += json.addText("OsArch", client_.architecture());
            size += json.addText("TZ", client_.timeZone());
            size += json.addText("t", localTimeStamp());
            json.up();
        }
        sendInfo_ = false;
    }
    if (!events_.empty()) {
        logTrace("SM: BuildOneJsonRecord: Adding events");
        json.addArray("rt");
        bool first = true;
        while (!events_.empty()) {
            WorkItem& item = events_.front();
            auto& event = static_cast<MetrivaEvent_s&>(*item.payload);
            const std::int32_t estimate = event.sizeEstimate;
            if (!first && size + estimate > recordSize_) {
                logDebug("SM: Record full. size=%d, eventSize=%d, max=%d", size, estimate,
                         recordSize_);
                break;
            }
            addEventObject(json, event, item.timeStamp, sessionEnvironment_.get());
            pendingEventBytes_ -= estimate;
            size += estimate;
            events_.pop_front();
            first = false;
        }
        json.up();
    } else {
        logDebug("SM: No events added");
    }
    std::unique_ptr<JsonRecord> record = json.finish();
    if (!record)
        logWarn("SM: Oops, could not convert json object to a string");
    json.end();
    return record;
}

void SessionManager::appendRecords(std::unique_ptr<JsonRecord> records) {
    JsonRecord* last = records.get();
    while (last->next)
        last = last->next.get();
    if (lastRecord_ == nullptr)
        records_ = std::move(records);
    else
        lastRecord_->next = std::move(records);
    lastRecord_ = last;
}

bool SessionManager::send(Time time) {
    if (disabled_)
        return false;
    if (!records_ && cache_.totalBytes() == 0)
        return true;
    const Time deadline = terminationDeadline_.load();
    if (deadline != 0 && time >= deadline) {
        logWarn("SM: Send canceled due to being too close to final termination");
        return false;
    }
    logDebug("SM: Connecting to server");
    ++statistics().connectionAttempts;
    bool result = false;
    if (sender_->connect() != 0) {
        logWarn("SM: Send data to server: Server connection failed");
        ++statistics().connectionFailures;
    } else if (records_) {
        result = sendAll();
    } else {
        result = sender_->send(nullptr, 0, false) == 0 && sendAll();
    }
    sender_->disconnect();
    if (result) {
        persistChanges();
        sendFailures_ = 0;
        waitDeadline_ = secondsNow() + (sendInterval_ > 0 ? sendInterval_ : defaultWaitAfterSend);
        logTrace("SM: Persist app sts changes: next access time: %lld",
                 static_cast<long long>(waitDeadline_));
        flushDeadline_ = 0;
    } else {
        backOff(secondsNow());
    }
    pauseDeadline_ = 0;
    holdExpired_ = false;
    return result;
}

bool SessionManager::sendAll() {
    for (;;) {
        if (!records_) {
            if (std::unique_ptr<JsonRecord> loaded = cache_.loadOldest()) {
                logDebug("SM: Found cache records");
                for (const JsonRecord* record = loaded.get(); record; record = record->next.get())
                    recordBytes_ += static_cast<std::int32_t>(record->length());
                appendRecords(std::move(loaded));
            }
        }
        if (!records_)
            return true;
        const Time deadline = terminationDeadline_.load();
        if (deadline != 0 && secondsNow() >= deadline) {
            logWarn("SM: Send cancelled due to being too close to final termination");
            return false;
        }
        if (!sendOneRecord()) {
            logWarn("SM: Send of record to server failed");
            return false;
        }
        ++statistics().recordsSent;
    }
}

bool SessionManager::sendOneRecord() {
    JsonRecord& record = *records_;
    const bool last = !record.next && cache_.totalBytes() == 0;
    const double started = nowSeconds();
    const int result = sender_->send(record.data.data(), record.length(), last);
    const auto length = static_cast<std::int32_t>(record.length());
    statistics().countRecordHandedOver(length);
    if (result != 0) {
        logWarn("SM: SendRecord: Send of record failed");
        return false;
    }
    statistics().countSuccessfulSend(nowSeconds() - started);
    recordBytes_ -= length;
    records_ = std::move(record.next);
    if (!records_)
        lastRecord_ = nullptr;
    logTrace("SM: SendRecord: Record sent");
    return true;
}

void SessionManager::backOff(Time time) {
    waitDeadline_ = time + static_cast<Time>(sendFailures_) * resendDelta_ + resendTime_;
    if (flushDeadline_ == 0)
        flushDeadline_ = time + flushTime_;
    ++sendFailures_;
    logWarn("SM: Server send failure #%d. New waitTime = %lld. Flush time = %lld",
            static_cast<int>(sendFailures_), static_cast<long long>(waitDeadline_),
            static_cast<long long>(flushDeadline_));
}

void SessionManager::flushToCache() {
    flushDeadline_ = 0;
    holdExpired_ = false;
    if (!records_)
        return;
    logDebug("SM: Flushing records to cache");
    if (!cache_.append(records_.get()))
        cacheFailure_ = true;
    freeRecords();
}

void SessionManager::freeRecords() {
    // One by one: a long chain must not recurse through the records' destructors.
    while (records_)
        records_ = std::move(records_->next);
    lastRecord_ = nullptr;
    recordBytes_ = 0;
}

void SessionManager::terminationProcessing() {
    logTrace("SM: ProcessTermination");
    packEvents(true);
    if (sendInterval_ >= 0)
        send(secondsNow());
    flushToCache();
    if (configLoader_ != nullptr)
        finishConfigDownload();
}

// Start-up.

void SessionManager::startUpChecks() {
    detectChanges();
    resolveSettings();
    if (gatewayUrl_ != product_.server()) {
        product_.setServer(gatewayUrl_);
        clientChanged_ = productChanged_ = sendInfo_ = true;
        logDebug("SM: Sending product and client information due to server change");
    }
    startConfigDownloadOncePerDay();
}

void SessionManager::startConfigDownloadOncePerDay() {
    logTrace("SM: Opening alt (timestamp) PS file");
    storage_.OpenTimestamp(true);
    const bool newDay = configuration_.touchAccessDay(storage_);
    storage_.Close(newDay);
    if (!newDay) {
        logTrace("SM: Config stamp unchanged");
        return;
    }
    logDebug("SM: Config stamp update. Starting loader");
    ++statistics().configLoadsStarted;
    configLoader_ = createConfigLoader(product_.name(), product_.version(), product_.platform());
    if (!configLoader_->start()) {
        configLoader_->release();
        configLoader_ = nullptr;
    }
}

void SessionManager::finishConfigDownload() {
    if (configLoader_->waitThread(configurationWaitMilliseconds) != Thread::WaitResult::Ended) {
        logWarn("SM: Config loader is not done");
    } else if (configLoader_->reply().empty()) {
        logWarn("SM: No settings retrieved");
    } else {
        logDebug("SM: Settings retrieved from server");
        TypedValueMap settings;
        std::vector<std::string> inhibited;
        configuration_.parseSettings(settings, inhibited, configLoader_->reply());
        if (configuration_.settingsDiffer(settings, inhibited)) {
            logTrace("SM: Updating PS with new settings");
            storage_.Open(true);
            configuration_.saveToStorage(storage_, settings, inhibited);
            storage_.CloseAndSave();
            ++statistics().settingsUpdates;
        }
    }
    // A loader still running frees itself when it ends.
    configLoader_->release();
    configLoader_ = nullptr;
}

void SessionManager::detectChanges() {
    storage_.Open(false);
    clientChanged_ = client_.hasChanged(storage_);
    productChanged_ = product_.hasChanged(storage_);
    const bool endpointMissing = endpoint_.load(storage_);
    configuration_.loadFromStorage(storage_);
    if (clientChanged_ || productChanged_)
        sendInfo_ = true;
    product_.loadFromStorage(storage_);
    storage_.Close(false);
    logDebug("SM: App changed: %d (prodEnv: %d, cli: %d, ep: %d)", sendInfo_ ? 1 : 0,
             productChanged_ ? 1 : 0, clientChanged_ ? 1 : 0, endpointMissing ? 1 : 0);
    if (!endpointMissing)
        return;
    endpoint_.compute();
    storage_.Open(true);
    // An identifier stored meanwhile by another process wins.
    Endpoint stored;
    const bool stillMissing = stored.load(storage_);
    if (stillMissing)
        endpoint_.save(storage_);
    else
        endpoint_ = stored;
    storage_.Close(stillMissing);
}

void SessionManager::resolveSettings() {
    namespace rows = serverSettings;
    const auto resolve = [this](std::int32_t application, const ServerSetting& row) {
        return resolveSetting(configuration_, application, row);
    };
    flushTime_ = resolve(flushTime_, rows::flushTime);
    pauseTime_ = resolve(pauseTime_, rows::pauseTime);
    // A larger record could not be cached.
    recordSize_ = std::min(resolve(recordSize_, rows::recordSize), CacheManager::largestRecord);
    maximumMemory_ = resolve(maximumMemory_, rows::maximumMemory);
    cacheFiles_ = resolve(cacheFiles_, rows::cacheFiles);
    if (cacheFileBytes_ == -1)
        cacheFileBytes_ = defaultCacheFileBytes;
    sendThreshold_ = resolve(sendThreshold_, rows::sendThreshold);
    terminationTime_ = resolve(-1, rows::terminateTime);
    resendTime_ = resolve(-1, rows::resendTime);
    resendDelta_ = resolve(-1, rows::resendDelta);
    eventsPerMinuteLimit_ = resolve(-1, rows::perMinute);
    eventsPerHourLimit_ = resolve(-1, rows::perHour);
    cache_.setLimits(cacheFiles_, cacheFileBytes_);
    gatewayUrl_ = chooseServiceUrl(gatewayUrl_, "METRIVA_GATEWAY", serverGateway(), externalGateway,
                                   internalGateway, developmentGateway);
    if (resolve(-1, rows::disabled) != 0) {
        disabled_ = true;
        logDebug("SM: Analytics disabled due to settings");
    } else {
        sender_ = createDataSender(gatewayUrl_);
        if (!sender_) {
            disabled_ = true;
            logWarn("SM: Disabling due to bad dataSender");
        }
    }
    logBanner();
}

std::string SessionManager::serverGateway() const {
    std::string gateway = configuration_.getString("gateway", std::string());
    // A downloaded address may only name the service: a file or test address from the server
    // would let it write the user's files.
    std::string scheme = gateway.substr(0, 8);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!gateway.empty() && scheme != "https://") {
        logWarn("SM: Ignoring a server gateway that is not an HTTPS address");
        gateway.clear();
    }
    return gateway;
}

void SessionManager::logBanner() const {
    logNote("\n    ---------------------------\n"
            "    ANALYTICS SDK VERSION:     %s\n"
            "    Product name:              %s\n"
            "    Product version:           %s\n"
            "    Gateway URL:               %s\n"
            "    Send interval (seconds):   %d\n"
            "    Cache size (megabytes):    %d\n"
            "    Max memory size (bytes):   %d\n"
            "    Flush interval (seconds):  %d\n"
            "    Pause interval (seconds):  %d\n"
            "    Record size (bytes):       %d\n"
            "    Max event size (bytes):    %d\n"
            "    Send threshold (bytes):    %d\n"
            "    ---------------------------",
            sdkVersion, product_.name().c_str(), product_.version().c_str(),
            maskedAddress(gatewayUrl_).c_str(), sendInterval_, cacheFiles_, maximumMemory_,
            flushTime_, pauseTime_, recordSize_, maximumEventSize_, sendThreshold_);
}

std::int32_t SessionManager::computeBaseRecordSize() const {
    std::int32_t size = 10 + 8;
    for (const std::string& value :
         {product_.name(), product_.version(), product_.platform(), endpoint_.id()})
        size += 2 + textLength(value) + 6;
    return size;
}

void SessionManager::persistChanges() {
    if (!clientChanged_ && !productChanged_)
        return;
    logDebug("SM: PersistAppStatusChanges: Persisting information");
    storage_.Open(true);
    if (productChanged_) {
        product_.persist(storage_);
        productChanged_ = false;
    }
    if (clientChanged_) {
        client_.save(storage_);
        clientChanged_ = false;
    }
    storage_.CloseAndSave();
}

} // namespace Metriva
