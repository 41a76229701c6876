#pragma once

#include "CacheManager.h"
#include "ClientInfo.h"
#include "Endpoint.h"
#include "PersistentStorage.h"
#include "ProductInfo.h"
#include "TestDataSender.h"

#include <cstdint>
#include <memory>
#include <string>

struct MetrivaStatistics;

namespace Metriva {

// The library's test access, handed out by the function table: the library's classes built in
// isolation, the storage redirected, limits overridden, the run statistics read, and a
// callback that receives every record sent to a "test://" address.
class Backdoor {
public:
    Backdoor() = default;
    Backdoor(const Backdoor&) = delete;
    Backdoor& operator=(const Backdoor&) = delete;

    virtual ClientInfo* clientInfo();
    virtual ProductInfo* productInfo(const char* name, const char* version);
    virtual void setAlternateStorageFile(const char* path);
    virtual void setAlternateStorageDirectory(const char* path);
    virtual void setCachePrefix(const char* prefix);
    virtual PersistentStorage* storage();
    virtual PersistentStorage::ClientView* clientView();
    virtual PersistentStorage::ProductView* productView(const char* name, const char* version);
    virtual PersistentStorage::ProductEnvView* productEnvView(const char* name,
                                                              const char* version);
    virtual Endpoint* endpoint();
    virtual void setTestCallback(TestCallback callback);
    virtual void destroy();
    virtual bool isSessionThreadRunning() const;
    // Made by the first call; later calls return it unchanged.
    virtual CacheManager* cacheManager(const char* name, const char* version, std::int32_t maxFiles,
                                       std::int32_t maxFileBytes);
    virtual std::string storageDirectory() const;
    virtual std::string storageFilePath(bool timestampFile) const;
    virtual void setLimits(std::int32_t cacheFileBytes, std::int32_t recordSize,
                           std::int32_t maxEventSize, std::int32_t sendThreshold,
                           std::int32_t maxMemory, std::int32_t flushTime, std::int32_t pauseTime);
    virtual MetrivaStatistics* statistics();
    virtual void resetStatistics();
    // The configuration server's address in place of the built-in one, until terminate.
    virtual void setConfigurationUrl(const char* url);
    // The text fetched from url, cut to size - 1 bytes; its length.
    virtual std::size_t fetchText(const char* url, char* buffer, std::size_t size);
    virtual std::string chooseUrl(const char* override, const char* environmentVariableName,
                                  const char* serverValue, const char* external,
                                  const char* internal, const char* development);
    virtual ~Backdoor();

private:
    std::unique_ptr<ClientInfo> clientInfo_;
    std::unique_ptr<ProductInfo> productInfo_;
    std::unique_ptr<PersistentStorage> storage_;
    std::unique_ptr<PersistentStorage::ClientView> clientView_;
    std::unique_ptr<PersistentStorage::ProductView> productView_;
    std::unique_ptr<PersistentStorage::ProductEnvView> productEnvView_;
    std::unique_ptr<Endpoint> endpoint_;
    std::unique_ptr<CacheManager> cacheManager_;
};

} // namespace Metriva
