#include "MetrivaLoader.h"

#include "HandleRegistry.h"
#include "LibrarySettings.h"
#include "MetrivaLog.h"
#include "MetrivaSession.h"
#include "MetrivaValue.h"
#include "TextUtilities.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// The entries of the function table. Analytics needs the session manager, which this build
// does not have yet: every entry takes its path for "no manager", and the entries that can do
// nothing without it say so and return their failure value.
namespace Metriva {
namespace {

constexpr int interfaceVersion = 6;
constexpr const char* sdkVersion = "2.0.1.275";
constexpr std::size_t longestGatewayUrl = 127;

constexpr int initialiseOk = 0;
constexpr int initialiseThreadNotStarted = 4;
constexpr int initialiseBadProduct = 8;

LibrarySettings& settings() {
    return librarySettings();
}

void reportUnsupported(const char* entry) {
    logError("Metriva: %s is not supported", entry);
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
    reportUnsupported("MetrivaInitialize");
    return initialiseThreadNotStarted;
}

void terminate() {
    logDebug("MetrivaTerminate called with no manager defined");
    settings().reset();
    uninstallLogging();
}

void logPlace(const char* place) {
    if (normaliseInput(place, true).empty()) {
        logError("Metriva: MetrivaLogPlace called with an invalid place");
        return;
    }
    logError("Metriva: MetrivaLogPlace called with no manager defined");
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
    if (!event->name.empty())
        logError("Metriva: MetrivaLogEvent called with no manager defined");
    freeValue(event);
}

void logIdle() {
    logError("Metriva: MetrivaLogIdle called with no manager defined");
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
    logError("Metriva: MetrivaSessionBegin called with no manager defined");
    return session;
}

void sessionEnd(void* handle) {
    MetrivaSession_s* session = liveSession(handle);
    if (session == nullptr) {
        logError("Metriva: MetrivaSessionEnd called with an invalid session");
        return;
    }
    logError("Metriva: MetrivaSessionEnd called with no manager defined");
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
    logError("Metriva: MetrivaSessionLogPlace called with no manager defined");
}

void sessionLogIdle(void* handle) {
    if (liveSession(handle) == nullptr) {
        logError("Metriva: MetrivaSessionLogIdle called with an invalid session");
        return;
    }
    logError("Metriva: MetrivaSessionLogIdle called with no session defined");
}

void suspend() {
    logError("Metriva: MetrivaSuspend called with no manager defined");
}

void resume() {
    logError("Metriva: MetrivaResume called with no manager defined");
}

void* getBackdoor() {
    reportUnsupported("MetrivaGetBackdoor");
    return nullptr;
}

// False (after the message) when the key is not one to store.
bool storeProductInfo(const char* key, TypedValue value) {
    const std::string trimmed = normaliseInput(key, true);
    if (!isValidKey(trimmed)) {
        logError("Metriva: MetrivaAddProductInfo failed because of bad input key: %s",
                 asPassed(key));
        return false;
    }
    storedMap(settings().productInformation)[trimmed] = std::move(value);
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
    logError("Metriva: MetrivaCommit called with no manager defined");
    return 0;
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
    // The identifier comes from the session manager; without one it is not known.
    buffer[0] = '\0';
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
