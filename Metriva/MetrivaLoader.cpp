#include "MetrivaLoader.h"

#include "Backdoor.h"
#include "HandleRegistry.h"
#include "LibrarySettings.h"
#include "MetrivaLog.h"
#include "MetrivaSession.h"
#include "MetrivaValue.h"
#include "SessionManager.h"
#include "TextUtilities.h"

#include <algorithm>
#include <cstdint>
#include <jansson.h>
#include <limits>

// The entries of the function table: they check their arguments and hand the work to the one
// session manager while the library is initialised.
namespace Metriva {
namespace {

constexpr int interfaceVersion = 6;
constexpr const char* sdkVersion = "2.0.1.275";
constexpr std::size_t longestGatewayUrl = 127;

constexpr int initialiseOk = 0;
constexpr int initialiseThreadNotStarted = 4;
constexpr int initialiseAlready = 7;
constexpr int initialiseBadProduct = 8;

// Created by initialize, released by terminate; the entries must not race with either.
SessionManager* manager = nullptr;

LibrarySettings& settings() {
    return librarySettings();
}

const char* asPassed(const char* text) {
    return text == nullptr ? "" : text;
}

// The value behind a handle while the caller still owns it, else null.
MetrivaValue_s* liveValue(void* handle) {
    if (!handleRegistry().holds(handle, HandleType::value))
        return nullptr;
    auto* value = static_cast<MetrivaValue_s*>(handle);
    return value->isLive() ? value : nullptr;
}

MetrivaSession_s* liveSession(void* handle) {
    if (!handleRegistry().holds(handle, HandleType::session))
        return nullptr;
    auto* session = static_cast<MetrivaSession_s*>(handle);
    return session->tag == sessionLiveTag ? session : nullptr;
}

TypedValueMap& storedMap(std::unique_ptr<TypedValueMap>& map) {
    if (!map)
        map = std::make_unique<TypedValueMap>();
    return *map;
}

// The checks shared by the entries that add to an event: false when one failed and reported.
MetrivaEvent_s* eventForProperty(void* handle, const char* nullMessage, const char* reusedMessage,
                                 const char* badEventMessage) {
    if (handle == nullptr) {
        logError("%s", nullMessage);
        return nullptr;
    }
    MetrivaValue_s* value = liveValue(handle);
    if (value == nullptr) {
        logError("%s", reusedMessage);
        return nullptr;
    }
    if (value->kind == mapKind || value->kind == listKind) {
        logError("%s", badEventMessage);
        return nullptr;
    }
    return static_cast<MetrivaEvent_s*>(value);
}

// The checks shared by the entries that add to a map or list value.
MetrivaValue_s* valueToFill(void* handle, ValueKind kind, const char* entry) {
    if (handle == nullptr) {
        logError("Metriva: %s called with a null list", entry);
        return nullptr;
    }
    MetrivaValue_s* value = liveValue(handle);
    if (value == nullptr) {
        logError("Metriva: %s called with a re-used list", entry);
        return nullptr;
    }
    if (value->kind != kind) {
        logError("Metriva: %s called with a bad list", entry);
        return nullptr;
    }
    return value;
}

int initialize(const char* productName, const char* productVersion) {
    if (manager != nullptr) {
        logError("Metriva: Oops, MetrivaInitialize has already been called");
        return initialiseAlready;
    }
    auto& library = settings();
    installLogging(library.messageCallback, library.logLineCallback, library.debugMode);
    library.logLineCallback = nullptr;
    serviceAddressFlags().development = library.debugMode;
    const std::string name = normaliseInput(productName, true);
    std::string version = normaliseInput(productVersion, true);
    if (!library.versionSuffix.empty())
        version += " - " + library.versionSuffix;
    if (!isValidProductName(name) || !isValidVersion(version)) {
        logError("Metriva: MetrivaInitialize called with a bad product/version");
        return initialiseBadProduct;
    }
    storedMap(library.productInformation)["SDKVersion"] = TypedValue::ofText(sdkVersion);
    SessionParameters parameters;
    parameters.productName = name;
    parameters.productVersion = version;
    parameters.gatewayOverride = library.gatewayUrl;
    parameters.sendInterval = library.sendIntervalSeconds;
    parameters.cacheFiles = library.cacheFiles;
    parameters.cacheFileBytes = library.cacheFileBytes;
    parameters.recordSize = library.recordSize;
    parameters.maximumEventSize = library.maximumEventSize;
    parameters.sendThreshold = library.sendThreshold;
    parameters.maximumMemory = library.maximumMemory;
    parameters.flushTime = library.flushTime;
    parameters.pauseTime = library.pauseTime;
    parameters.eventsOnly = library.eventsOnly;
    parameters.productInformation = std::move(library.productInformation);
    parameters.sessionEnvironment = std::move(library.sessionEnvironment);
    auto* created = new SessionManager(std::move(parameters));
    if (created->start() != initialiseOk) {
        created->release();
        return initialiseThreadNotStarted;
    }
    manager = created;
    return initialiseOk;
}

void terminate() {
    if (manager != nullptr) {
        manager->stop();
        manager->release();
        manager = nullptr;
    } else {
        logDebug("MetrivaTerminate called with no manager defined");
    }
    settings().reset();
    uninstallLogging();
}

void logPlace(const char* place) {
    if (normaliseInput(place, true).empty()) {
        logError("Metriva: MetrivaLogPlace called with an invalid place");
        return;
    }
    if (manager == nullptr) {
        logError("Metriva: MetrivaLogPlace called with no manager defined");
        return;
    }
    const std::string trimmed = normaliseInput(place, true);
    logTrace("MetrivaLogPlace: Place = '%s'", trimmed.c_str());
    manager->log(makeEvent(trimmed, std::string(), placeKind));
}

void logEvent(void* handle) {
    if (handle == nullptr) {
        logError("Metriva: MetrivaLogEvent called with a null event");
        return;
    }
    MetrivaValue_s* event = liveValue(handle);
    if (event == nullptr) {
        logError("Metriva: MetrivaLogEvent called with a re-used event");
        return;
    }
    // A map or list value is no event: taking it as one would read past the object.
    if (event->kind == mapKind || event->kind == listKind) {
        logError("Metriva: MetrivaLogEvent called with a bad event");
        return;
    }
    if (event->name.empty()) {
        freeValue(event);
        return;
    }
    if (manager == nullptr) {
        logError("Metriva: MetrivaLogEvent called with no manager defined");
        freeValue(event);
        return;
    }
    manager->log(static_cast<MetrivaEvent_s*>(event));
}

void logIdle() {
    if (manager == nullptr) {
        logError("Metriva: MetrivaLogIdle called with no manager defined");
        return;
    }
    manager->log(makeEvent("$i", std::string(), placeKind));
}

void* newEvent(const char* name) {
    const std::string trimmed = normaliseInput(name, true);
    if (trimmed.empty())
        logError("Metriva: MetrivaNewEvent called with an invalid event");
    return makeEvent(trimmed, std::string(), namedEventKind);
}

void addEventProperty(void* handle, const char* name, const char* value) {
    MetrivaEvent_s* event =
        eventForProperty(handle, "Metriva: MetrivaAddEventProperty called with a null event",
                         "Metriva: MetrivaAddEventProperty called with a re-used event",
                         "Metriva: MetrivaAddEventProperty called with a bad event");
    if (event == nullptr)
        return;
    const std::string propertyName = normaliseInput(name, true);
    if (propertyName.empty()) {
        logError("Metriva: MetrivaAddEventProperty called with a bad name");
        return;
    }
    addTextProperty(*event, propertyName, normaliseInput(value, false));
}

void freeHandle(void* handle) {
    if (MetrivaValue_s* value = liveValue(handle))
        freeValue(value);
}

void* sessionBegin() {
    auto* session = new MetrivaSession_s();
    if (manager == nullptr)
        logError("Metriva: MetrivaSessionBegin called with no manager defined");
    else
        manager->log(makeEvent("$b", session->identifier, placeKind));
    return session;
}

void sessionEnd(void* handle) {
    MetrivaSession_s* session = liveSession(handle);
    if (session == nullptr) {
        logError("Metriva: MetrivaSessionEnd called with an invalid session");
        return;
    }
    if (manager == nullptr)
        logError("Metriva: MetrivaSessionEnd called with no manager defined");
    else
        manager->log(makeEvent("$e", session->identifier, placeKind));
    delete session;
}

void* sessionNewEvent(void* handle, const char* name) {
    MetrivaSession_s* session = liveSession(handle);
    if (session == nullptr) {
        logError("Metriva: MetrivaSessionNewEvent called with an invalid session");
        return nullptr;
    }
    const std::string trimmed = normaliseInput(name, true);
    if (trimmed.empty())
        logError("Metriva: MetrivaSessionNewEvent called with an invalid event");
    return makeEvent(trimmed, session->identifier, namedEventKind);
}

void sessionLogPlace(void* handle, const char* place) {
    if (normaliseInput(place, true).empty()) {
        logError("Metriva: MetrivaSessionLogPlace called with an invalid place");
        return;
    }
    if (liveSession(handle) == nullptr) {
        logError("Metriva: MetrivaSessionLogPlace called with an invalid session");
        return;
    }
    if (manager == nullptr) {
        logError("Metriva: MetrivaSessionLogPlace called with no manager defined");
        return;
    }
    const std::string trimmed = normaliseInput(place, true);
    logTrace("MetrivaSessionLogPlace: Place = '%s'", trimmed.c_str());
    manager->log(makeEvent(trimmed, static_cast<MetrivaSession_s*>(handle)->identifier, placeKind));
}

void sessionLogIdle(void* handle) {
    MetrivaSession_s* session = liveSession(handle);
    if (session == nullptr) {
        logError("Metriva: MetrivaSessionLogIdle called with an invalid session");
        return;
    }
    if (manager == nullptr) {
        logError("Metriva: MetrivaSessionLogIdle called with no session defined");
        return;
    }
    manager->log(makeEvent("$i", session->identifier, placeKind));
}

void suspend() {
    if (manager == nullptr)
        logError("Metriva: MetrivaSuspend called with no manager defined");
    else
        manager->queueSuspend();
}

void resume() {
    if (manager == nullptr)
        logError("Metriva: MetrivaResume called with no manager defined");
    else
        manager->queueResume();
}

void* getBackdoor() {
    return new Backdoor();
}

// False (after the message) when the key is not one to store.
bool storeProductInfo(const char* key, TypedValue value) {
    const std::string trimmed = normaliseInput(key, true);
    if (!isValidKey(trimmed)) {
        logError("Metriva: MetrivaAddProductInfo failed because of bad input key: %s",
                 asPassed(key));
        return false;
    }
    if (manager == nullptr) {
        storedMap(settings().productInformation)[trimmed] = std::move(value);
        return true;
    }
    // A scalar travels to the session thread as a value holding it under its key.
    MetrivaValue_s* scalar = makeMapValue();
    json_decref(scalar->content);
    scalar->content = value.toJson();
    scalar->name = trimmed;
    scalar->tag = valueHandedOverTag;
    manager->queueProductEnvironment(scalar);
    return true;
}

void addProductInfo(const char* key, const char* value) {
    storeProductInfo(key, TypedValue::ofText(normaliseInput(value, false)));
}

void addNumericProductInfo(const char* key, double value) {
    storeProductInfo(key, TypedValue::ofNumber(value));
}

void storeSessionEnvironment(const char* key, TypedValue value) {
    const std::string trimmed = normaliseInput(key, true);
    if (!isValidKey(trimmed)) {
        logError("Metriva: MetrivaAddSessionEnvInfo failed because of bad input data");
        return;
    }
    if (manager != nullptr) {
        logError("Metriva: MetrivaAddSessionEnvInfo called after MetrivaInitialize");
        return;
    }
    storedMap(settings().sessionEnvironment)[trimmed] = std::move(value);
}

void addSessionEnvInfo(const char* key, const char* value) {
    storeSessionEnvironment(key, TypedValue::ofText(normaliseInput(value, false)));
}

void addNumericSessionEnvInfo(const char* key, double value) {
    storeSessionEnvironment(key, TypedValue::ofNumber(value));
}

void setGatewayUrl(const char* url) {
    if (url == nullptr)
        return;
    const std::string text = normaliseInput(url, false);
    if (!text.empty() && text.size() <= longestGatewayUrl)
        settings().gatewayUrl = text;
}

void setDebugMode() {
    settings().debugMode = true;
    serviceAddressFlags().development = true;
}

void setMessageCallback(MetrivaTextCallback callback) {
    settings().messageCallback = callback;
}

void setLogLineCallback(MetrivaTextCallback callback) {
    settings().logLineCallback = callback;
}

void setSendInterval(int value, int unit) {
    static constexpr std::int64_t secondsPerUnit[] = {1, 60, 3600, 86400};
    const std::int64_t factor = unit >= 1 && unit <= 3 ? secondsPerUnit[unit] : 1;
    // Large counts of days would overflow: they stay the longest interval there is.
    const std::int64_t seconds = std::clamp<std::int64_t>(std::int64_t{value} * factor,
                                                          std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    settings().sendIntervalSeconds = static_cast<std::int32_t>(seconds);
}

void setCacheSize(int megabytes) {
    if (megabytes <= 0) {
        logError("Metriva: Invalid cache size");
        return;
    }
    settings().cacheFiles = megabytes;
}

void addNumericEventProperty(void* handle, const char* name, double value) {
    MetrivaEvent_s* event = eventForProperty(
        handle, "Metriva: MetrivaAddNumericEventProperty (float) called with a null event",
        "Metriva: MetrivaAddNumericEventProperty (float) called with a re-used event",
        "Metriva: MetrivaAddNumericEventProperty called with a bad event");
    if (event == nullptr)
        return;
    const std::string propertyName = normaliseInput(name, true);
    if (propertyName.empty()) {
        logError("Metriva: MetrivaAddNumericEventProperty (float) called with a bad name");
        return;
    }
    addNumberProperty(*event, propertyName, value);
}

void setOptions(int eventsOnly, int internalMode) {
    settings().eventsOnly = eventsOnly != 0;
    serviceAddressFlags().internal = internalMode != 0;
}

int commit() {
    if (manager == nullptr) {
        logError("Metriva: MetrivaCommit called with no manager defined");
        return 0;
    }
    return manager->commit();
}

void setDevelopmentMode(int flag) {
    settings().developmentMode = flag != 0;
    serviceAddressFlags().development = flag != 0;
}

void addProductInfoValue(const char* key, void* handle) {
    const std::string trimmed = normaliseInput(key, true);
    if (!isValidKey(trimmed)) {
        logError("Metriva: MetrivaAddProductInfoValue failed because of bad input key: %s",
                 asPassed(key));
        if (MetrivaValue_s* value = liveValue(handle))
            disposeValue(value);
        return;
    }
    if (handle == nullptr) {
        logError("Metriva: MetrivaAddProductInfoValue called with a null value");
        return;
    }
    MetrivaValue_s* value = liveValue(handle);
    if (value == nullptr || (value->kind != mapKind && value->kind != listKind)) {
        logError("Metriva: MetrivaAddProductInfoValue called with a re-used value");
        return;
    }
    if (manager != nullptr) {
        value->name = trimmed;
        value->tag = valueHandedOverTag;
        manager->queueProductEnvironment(value);
        return;
    }
    mergeProductValue(storedMap(settings().productInformation), trimmed, *value);
    disposeValue(value);
}

void* newMapValue() {
    return makeMapValue();
}

void* newListValue() {
    return makeListValue();
}

void addStringValue(void* handle, const char* name, const char* text) {
    MetrivaValue_s* value = valueToFill(handle, mapKind, "MetrivaAddStringValue");
    if (value == nullptr)
        return;
    const std::string memberName = normaliseInput(name, true);
    if (memberName.empty()) {
        logError("Metriva: MetrivaAddStringValue called with a bad name");
        return;
    }
    addMapText(*value, memberName, normaliseInput(text, false));
}

void addNumericValue(void* handle, const char* name, double number) {
    MetrivaValue_s* value = valueToFill(handle, mapKind, "MetrivaAddNumericValue");
    if (value == nullptr)
        return;
    const std::string memberName = normaliseInput(name, true);
    if (memberName.empty()) {
        logError("Metriva: MetrivaAddNumericValue called with a bad name");
        return;
    }
    addMapNumber(*value, memberName, number);
}

void addListValue(void* handle, const char* item) {
    MetrivaValue_s* value = valueToFill(handle, listKind, "MetrivaAddListValue");
    if (value == nullptr)
        return;
    const std::string itemText = normaliseInput(item, false);
    if (itemText.empty()) {
        logError("Metriva: MetrivaAddListValue called with a bad name");
        return;
    }
    addListItem(*value, itemText);
}

void getEndpointId(char* buffer, std::size_t size) {
    if (buffer == nullptr || size < 1) {
        logError("Metriva: MetrivaGetEndpointId called with a bad buffer");
        return;
    }
    buffer[0] = '\0';
    if (manager == nullptr)
        return;
    const std::string identifier = manager->endpointId();
    const std::size_t copied = std::min(identifier.size(), size - 1);
    identifier.copy(buffer, copied);
    buffer[copied] = '\0';
}

void setVersionSuffix(const char* suffix) {
    settings().versionSuffix = normaliseInput(suffix, false);
}

const char* getSdkVersion() {
    return sdkVersion;
}

constexpr MetrivaFunctionTable functionTable = {
    initialize,
    terminate,
    logPlace,
    logEvent,
    logIdle,
    newEvent,
    addEventProperty,
    freeHandle,
    sessionBegin,
    sessionEnd,
    sessionNewEvent,
    sessionLogPlace,
    sessionLogIdle,
    suspend,
    resume,
    getBackdoor,
    addProductInfo,
    addSessionEnvInfo,
    setGatewayUrl,
    setDebugMode,
    setMessageCallback,
    setSendInterval,
    setCacheSize,
    setLogLineCallback,
    addNumericEventProperty,
    addNumericProductInfo,
    addNumericSessionEnvInfo,
    setOptions,
    commit,
    setDevelopmentMode,
    addProductInfoValue,
    newMapValue,
    newListValue,
    addStringValue,
    addNumericValue,
    addListValue,
    getEndpointId,
    setVersionSuffix,
    getSdkVersion,
};

} // namespace
} // namespace Metriva

const MetrivaFunctionTable* MetrivaLoader(int version) {
    return version == Metriva::interfaceVersion ? &Metriva::functionTable : nullptr;
}
