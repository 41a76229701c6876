#include "Backdoor.h"

#include "DataSender.h"
#include "LibrarySettings.h"
#include "MetrivaStatistics.h"
#include "SessionManager.h"
#include "StorageFolder.h"
#include "TextUtilities.h"

#include <algorithm>
#include <cstring>

namespace Metriva {
namespace {

std::string argumentText(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}

} // namespace

Backdoor::~Backdoor() {
    clientInfo_.reset();
    productInfo_.reset();
    clientView_.reset();
    productView_.reset();
    productEnvView_.reset();
    endpoint_.reset();
    storage_.reset();
    cacheManager_.reset();
}

ClientInfo* Backdoor::clientInfo() {
    if (!clientInfo_)
        clientInfo_ = std::make_unique<ClientInfo>();
    return clientInfo_.get();
}

ProductInfo* Backdoor::productInfo(const char* name, const char* version) {
    productInfo_ =
        std::make_unique<ProductInfo>(argumentText(name), argumentText(version), nullptr);
    return productInfo_.get();
}

void Backdoor::setAlternateStorageFile(const char* path) {
    PersistentStorage::setAlternateFile(argumentText(path));
}

void Backdoor::setAlternateStorageDirectory(const char* path) {
    PersistentStorage::setAlternateDirectory(argumentText(path));
}

void Backdoor::setCachePrefix(const char* prefix) {
    CacheManager::setPrefixOverride(argumentText(prefix));
}

PersistentStorage* Backdoor::storage() {
    if (!storage_)
        storage_ = std::make_unique<PersistentStorage>();
    return storage_.get();
}

PersistentStorage::ClientView* Backdoor::clientView() {
    clientView_.reset();
    clientView_ = std::make_unique<PersistentStorage::ClientView>(*storage());
    return clientView_.get();
}

PersistentStorage::ProductView* Backdoor::productView(const char* name, const char* version) {
    productView_.reset();
    productView_ = std::make_unique<PersistentStorage::ProductView>(
        *storage(), argumentText(name), argumentText(version), ProductInfo::platformName);
    return productView_.get();
}

PersistentStorage::ProductEnvView* Backdoor::productEnvView(const char* name, const char* version) {
    productEnvView_.reset();
    productEnvView_ = std::make_unique<PersistentStorage::ProductEnvView>(
        *storage(), argumentText(name), argumentText(version), ProductInfo::platformName, false);
    return productEnvView_.get();
}

Endpoint* Backdoor::endpoint() {
    if (!endpoint_)
        endpoint_ = std::make_unique<Endpoint>();
    return endpoint_.get();
}

void Backdoor::setTestCallback(TestCallback callback) {
    TestDataSender::setCallback(callback);
}

void Backdoor::destroy() {
    delete this;
}

bool Backdoor::isSessionThreadRunning() const {
    return Metriva::isSessionThreadRunning();
}

CacheManager* Backdoor::cacheManager(const char* name, const char* version, std::int32_t maxFiles,
                                     std::int32_t maxFileBytes) {
    if (!cacheManager_)
        cacheManager_ = std::make_unique<CacheManager>(argumentText(name), argumentText(version),
                                                       maxFiles, maxFileBytes);
    return cacheManager_.get();
}

std::string Backdoor::storageDirectory() const {
    return storageFolder();
}

std::string Backdoor::storageFilePath(bool timestampFile) const {
    return timestampFile ? PersistentStorage::timestampFilePath()
                         : PersistentStorage::mainFilePath();
}

void Backdoor::setLimits(std::int32_t cacheFileBytes, std::int32_t recordSize,
                         std::int32_t maxEventSize, std::int32_t sendThreshold,
                         std::int32_t maxMemory, std::int32_t flushTime, std::int32_t pauseTime) {
    LibrarySettings& settings = librarySettings();
    settings.cacheFileBytes = cacheFileBytes;
    settings.recordSize = recordSize;
    settings.maximumEventSize = maxEventSize;
    settings.sendThreshold = sendThreshold;
    settings.maximumMemory = maxMemory;
    settings.flushTime = flushTime;
    settings.pauseTime = pauseTime;
}

MetrivaStatistics* Backdoor::statistics() {
    return &Metriva::statistics();
}

void Backdoor::resetStatistics() {
    Metriva::statistics().reset();
}

void Backdoor::setConfigurationUrl(const char* url) {
    librarySettings().configurationUrl = argumentText(url);
}

std::size_t Backdoor::fetchText(const char* url, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0)
        return 0;
    std::string text;
    if (std::unique_ptr<DataSender> sender = createDataSender(argumentText(url)))
        text = sender->fetchSettings();
    const std::size_t copied = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return copied;
}

std::string Backdoor::chooseUrl(const char* override, const char* environmentVariableName,
                                const char* serverValue, const char* external, const char* internal,
                                const char* development) {
    return chooseServiceUrl(argumentText(override),
                            environmentVariableName == nullptr ? "" : environmentVariableName,
                            argumentText(serverValue), argumentText(external),
                            argumentText(internal), argumentText(development));
}

} // namespace Metriva
