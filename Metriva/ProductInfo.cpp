#include "ProductInfo.h"

#include "MetrivaLog.h"
#include "PersistentStorage.h"

#include <ctime>
#include <jansson.h>
#include <vector>

namespace Metriva {

ProductInfo::ProductInfo(std::string name, std::string version,
                         std::unique_ptr<TypedValueMap> values)
    : name_(std::move(name)), version_(std::move(version)), values_(std::move(values)) {}

bool ProductInfo::getValue(const std::string& key, TypedValue& value) const {
    value = TypedValue();
    if (!values_)
        return false;
    const auto found = values_->find(key);
    if (found == values_->end())
        return false;
    value = found->second;
    return true;
}

bool ProductInfo::hasChanged(PersistentStorage& storage) {
    PersistentStorage::ProductView product(storage, name_, version_, platform_);
    const TypedValue registered = product.ReadValue("Registered");
    bool changed = registered.type != TypedValue::text || registered.textValue.empty();
    if (!changed && values_) {
        PersistentStorage::ProductEnvView stored(storage, name_, version_, platform_, false);
        for (const auto& [key, value] : *values_)
            if (!stored.VerifyValue(key, value)) {
                changed = true;
                break;
            }
    }
    const TypedValue server = product.ReadValue("Server");
    if (server.type == TypedValue::text)
        server_ = server.textValue;
    logTrace("Product: (%s,%s,%s): %s", name_.c_str(), version_.c_str(), platform_.c_str(),
             changed ? "changed" : "unchanged");
    return changed;
}

void ProductInfo::loadFromStorage(PersistentStorage& storage) {
    PersistentStorage::ProductEnvView stored(storage, name_, version_, platform_, false);
    for (const std::string& key : stored.Keys()) {
        const TypedValue value = stored.ReadValue(key);
        logTrace("Product: (%s,%s,%s): existing PS: key=%s, type=%d, val(str)=%s, val(num)=%f",
                 name_.c_str(), version_.c_str(), platform_.c_str(), key.c_str(),
                 static_cast<int>(value.type), value.textValue.c_str(), value.numberValue);
        if (!values_)
            values_ = std::make_unique<TypedValueMap>();
        if (value.type != TypedValue::none)
            values_->emplace(key, value);
    }
}

void ProductInfo::persist(PersistentStorage& storage) {
    logTrace("Product: persist info to PS (%s,%s,%s)", name_.c_str(), version_.c_str(),
             platform_.c_str());
    PersistentStorage::ProductView product(storage, name_, version_, platform_);
    const auto now = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::time(nullptr)));
    product.SetValue("Registered", std::to_string(now));
    product.SetValue("Server", server_);
    if (!values_)
        return;
    PersistentStorage::ProductEnvView stored(storage, name_, version_, platform_, false);
    stored.Clear();
    for (const auto& [key, value] : *values_) {
        logTrace("Product: persist to PS: key=%s, type: %d, strData: %s, numData: %f", key.c_str(),
                 static_cast<int>(value.type), value.textValue.c_str(), value.numberValue);
        stored.SetValue(key, value);
    }
}

bool ProductInfo::addValue(const std::string& key, const json_t* value, bool dotted) {
    if (!values_)
        values_ = std::make_unique<TypedValueMap>();
    if (json_is_object(value))
        return mergeObject(key, value, dotted);
    const auto found = values_->find(key);
    if (found != values_->end() && found->second.equalsJson(value))
        return false;
    (*values_)[key] = TypedValue::fromJson(value);
    return true;
}

bool ProductInfo::mergeObject(const std::string& prefix, const json_t* object, bool dotted) {
    bool changed = false;
    std::vector<std::string> present;
    for (const auto& [key, value] : *values_)
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
            (key[prefix.size()] == '.' || key[prefix.size()] == ':'))
            present.push_back(key);
    if (present.size() != json_object_size(object)) {
        logTrace("Sizes differ");
        changed = true;
    }
    for (const std::string& key : present) {
        const std::string member = key.substr(prefix.size() + 1);
        if (json_object_get(object, member.c_str()) == nullptr) {
            logTrace("Erasing %s", key.c_str());
            values_->erase(key);
            changed = true;
        }
    }
    const char* member = nullptr;
    json_t* memberValue = nullptr;
    json_object_foreach(const_cast<json_t*>(object), member, memberValue) {
        const std::string key = prefix + (dotted ? "." : ":") + member;
        const auto found = values_->find(key);
        if (found != values_->end() && found->second.equalsJson(memberValue))
            continue;
        logTrace("Entering %s", key.c_str());
        (*values_)[key] = TypedValue::fromJson(memberValue);
        changed = true;
    }
    return changed;
}

} // namespace Metriva
