#pragma once

#include "TypedValue.h"

#include <memory>
#include <string>

typedef struct json_t json_t;

namespace Metriva {

class PersistentStorage;

// The product using the library: its identity, the collection address it last reported to and
// the values the application added; whether they changed since they were stored, and storing
// them.
class ProductInfo {
public:
    ProductInfo(std::string name, std::string version, std::unique_ptr<TypedValueMap> values);
    virtual ~ProductInfo() = default;

    virtual std::string name() const { return name_; }
    virtual std::string version() const { return version_; }
    virtual std::string platform() const { return platform_; }
    virtual std::string server() const { return server_; }
    virtual void setServer(const std::string& address) { server_ = address; }
    virtual bool getValue(const std::string& key, TypedValue& value) const;
    virtual const TypedValueMap* values() const { return values_.get(); }
    // The storage must be open.
    virtual void loadFromStorage(PersistentStorage& storage);
    virtual bool hasChanged(PersistentStorage& storage);
    virtual void persist(PersistentStorage& storage);
    // True when the values changed. An object replaces the entries under the key.
    virtual bool addValue(const std::string& key, const json_t* value, bool dotted);

    static constexpr const char* platformName = "win-x64";

private:
    bool mergeObject(const std::string& prefix, const json_t* object, bool dotted);

    std::string name_;
    std::string version_;
    std::string platform_ = platformName;
    std::string server_;
    std::unique_ptr<TypedValueMap> values_;
};

} // namespace Metriva
