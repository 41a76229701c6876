#include "PersistentStorage.h"

#include "BufferedFileInput.h"
#include "MetrivaLog.h"
#include "StorageFolder.h"

#include <jansson.h>
#include <mutex>

namespace Metriva {
namespace {

constexpr const char* mainFileName = "MetrivaData";
constexpr const char* timestampPrefix = "Ts";
constexpr std::size_t readPieceBytes = 4096;

struct AlternateName {
    std::mutex mutex;
    std::string fileName;
};

AlternateName& alternateName() {
    static AlternateName name;
    return name;
}

std::string fileName() {
    AlternateName& alternate = alternateName();
    std::lock_guard<std::mutex> guard(alternate.mutex);
    return alternate.fileName.empty() ? std::string(mainFileName) : alternate.fileName;
}

std::string formedPath(const std::string& name) {
    const std::string path = storagePath(name);
    if (!path.empty())
        logTrace("PS: PS file: '%s'", path.c_str());
    return path;
}

std::string textOf(const json_t* json) {
    return json_is_string(json) ? std::string(json_string_value(json), json_string_length(json))
                                : std::string();
}

bool sameText(const json_t* json, const std::string& text) {
    return json_is_string(json) && json_string_length(json) == text.size() &&
           text.compare(0, text.size(), json_string_value(json), text.size()) == 0;
}

json_t* memberOrNew(json_t* object, const char* key, json_t* (*make)(), const char* addedMessage) {
    json_t* member = json_object_get(object, key);
    if (member == nullptr) {
        logTrace("%s", addedMessage);
        member = make();
        json_object_set_new(object, key, member);
    }
    return member;
}

} // namespace

PersistentStorage::~PersistentStorage() {
    release();
    file_.close();
}

void PersistentStorage::setAlternateFile(const std::string& path) {
    logTrace("PS: Setting alternate PS to %s", path.c_str());
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = path;
    if (slash != std::string::npos) {
        setAlternateFolder(path.substr(0, slash + 1));
        name = path.substr(slash + 1);
    }
    AlternateName& alternate = alternateName();
    std::lock_guard<std::mutex> guard(alternate.mutex);
    alternate.fileName = name;
}

void PersistentStorage::setAlternateDirectory(const std::string& path) {
    logTrace("PS: Setting alternate PS dir to %s", path.c_str());
    setAlternateFolder(path);
}

std::string PersistentStorage::mainFilePath() {
    return formedPath(fileName());
}

std::string PersistentStorage::timestampFilePath() {
    return formedPath(timestampPrefix + fileName());
}

void PersistentStorage::release() {
    if (root_ != nullptr)
        json_decref(root_);
    root_ = nullptr;
    products_ = nullptr;
}

void PersistentStorage::startEmpty() {
    release();
    root_ = json_object();
    products_ = json_array();
    json_object_set_new(root_, "Products", products_);
}

bool PersistentStorage::Open(bool forUpdate) {
    return openFile(mainFilePath(), forUpdate);
}

bool PersistentStorage::OpenTimestamp(bool forUpdate) {
    return openFile(timestampFilePath(), forUpdate);
}

bool PersistentStorage::openFile(const std::string& path, bool forUpdate) {
    logTrace("PS: Opening PS file");
    release();
    file_.close();
    corrupt_ = false;
    if (path.empty()) {
        logError("PS: Open (update: %d): Could not form PS spec.", forUpdate ? 1 : 0);
        return false;
    }
    if (!file_.openForUpdate(path)) {
        couldNotOpen_ = true;
        if (file_.hardFailure)
            logError("PS: Cannot open PS file");
        startEmpty();
        return true;
    }
    BufferedFileInput input(file_);
    std::string text;
    char piece[readPieceBytes];
    bool tooLarge = false;
    for (std::size_t got = input.read(piece, sizeof piece); got > 0;
         got = input.read(piece, sizeof piece)) {
        text.append(piece, got);
        if (text.size() > largestFile) {
            tooLarge = true;
            break;
        }
    }
    const bool streamFailed = input.hasError();
    const std::string streamError = input.errorText();
    if (!forUpdate)
        file_.close();
    if (tooLarge || streamFailed) {
        corrupt_ = true;
        logWarn("PS: Open: error parsing JSON data for PS: %s",
                tooLarge ? "file too large" : streamError.c_str());
    } else if (!text.empty()) {
        json_error_t parseError;
        root_ = json_loadb(text.data(), text.size(), JSON_REJECT_DUPLICATES, &parseError);
        if (root_ == nullptr) {
            corrupt_ = true;
            logWarn("PS: Open: error parsing JSON data for PS: %s", parseError.text);
        } else {
            json_t* products = json_object_get(root_, "Products");
            if (json_is_array(products)) {
                products_ = products;
                return true;
            }
            logTrace("PS: Open: Prod array not found");
        }
    }
    startEmpty();
    return true;
}

bool PersistentStorage::Close(bool save) {
    if (root_ != nullptr)
        logTrace("PS: Closing PS file");
    if (file_.descriptor >= 0) {
        if (save && root_ != nullptr) {
            file_.truncate();
            char* text =
                json_dumps(root_, JSON_INDENT(4) | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER);
            if (text == nullptr)
                logError("PS: %s", "Bad JSON value");
            else if (!file_.write(text, std::char_traits<char>::length(text)))
                logError("PS: %s", file_.errorText.c_str());
            std::free(text);
        }
        file_.close();
    }
    release();
    corrupt_ = false;
    identities_.clear();
    return true;
}

json_t* PersistentStorage::findProduct(const std::string& name, const std::string& version,
                                       const std::string& platform) const {
    if (products_ == nullptr)
        return nullptr;
    std::size_t index = 0;
    json_t* entry = nullptr;
    json_array_foreach(products_, index, entry) {
        if (!json_is_object(entry)) {
            logWarn("PS: Product array element is not a map");
            continue;
        }
        if (sameText(json_object_get(entry, "Name"), name) &&
            sameText(json_object_get(entry, "Version"), version) &&
            sameText(json_object_get(entry, "Platform"), platform))
            return entry;
    }
    return nullptr;
}

json_t* PersistentStorage::findOrAddProduct(const std::string& name, const std::string& version,
                                            const std::string& platform, bool& added) {
    added = false;
    if (json_t* entry = findProduct(name, version, platform))
        return entry;
    json_t* entry = json_object();
    const std::pair<const char*, const std::string*> identity[] = {
        {"Name", &name}, {"Version", &version}, {"Platform", &platform}};
    for (const auto& [key, text] : identity) {
        json_t* value = json_stringn(text->data(), text->size());
        if (value == nullptr)
            logError("PS: Cannot create json string for '%s'", text->c_str());
        else
            json_object_set_new(entry, key, value);
    }
    json_array_append_new(products_, entry);
    added = true;
    return entry;
}

bool PersistentStorage::RemoveProduct(const std::string& name, const std::string& version,
                                      const std::string& platform) {
    if (root_ == nullptr) {
        logWarn("PS: PS is not open");
        return false;
    }
    json_t* entry = findProduct(name, version, platform);
    if (entry == nullptr) {
        logDebug("PS: Product not found for removal");
        return false;
    }
    for (std::size_t index = 0; index < json_array_size(products_); ++index)
        if (json_array_get(products_, index) == entry)
            return json_array_remove(products_, index) == 0;
    return false;
}

const std::vector<PersistentStorage::ProductIdentity>& PersistentStorage::ListProducts() {
    identities_.clear();
    std::size_t index = 0;
    json_t* entry = nullptr;
    if (products_ != nullptr)
        json_array_foreach(products_, index, entry) {
            identities_.push_back({textOf(json_object_get(entry, "Name")),
                                   textOf(json_object_get(entry, "Version")),
                                   textOf(json_object_get(entry, "Platform"))});
        }
    return identities_;
}

bool PersistentStorage::DestroyFiles() {
    for (const std::string& path : {mainFilePath(), timestampFilePath()}) {
        if (path.empty())
            return false;
        if (!LockedFile::deleteFile(path)) {
            logDebug("PS: Could not remove PS file '%s'", path.c_str());
            return false;
        }
        logTrace("PS file destroyed: %s", path.c_str());
    }
    return true;
}

// Views.

json_t* PersistentStorage::View::productEntry(const std::string& name, const std::string& version,
                                              const std::string& platform, bool& added) {
    return storage_.findOrAddProduct(name, version, platform, added);
}

json_t* PersistentStorage::View::productMember(const std::string& name, const std::string& version,
                                               const std::string& platform, const char* viewName,
                                               const char* key, json_t* (*make)(),
                                               const char* addedMessage) {
    const char* n = name.c_str();
    const char* v = version.c_str();
    const char* p = platform.c_str();
    logTrace("PS: Creating PS %s view for %s %s %s", viewName, n, v, p);
    if (storage_.root_ == nullptr) {
        logDebug("PS: Creating %s view (%s,%s,%s): PS is not open.", viewName, n, v, p);
        return nullptr;
    }
    bool added = false;
    json_t* entry = productEntry(name, version, platform, added);
    if (added)
        logTrace("Product not found in PS");
    if (!json_is_object(entry)) {
        logWarn("PS: Product is not a map");
        return nullptr;
    }
    return memberOrNew(entry, key, make, addedMessage);
}

TypedValue PersistentStorage::View::ReadValue(const std::string& key) const {
    const json_t* value = object_ == nullptr ? nullptr : json_object_get(object_, key.c_str());
    if (value == nullptr)
        return {};
    if (!json_is_string(value) && !json_is_number(value)) {
        logError("PS: key %s has invalid type %d", key.c_str(),
                 static_cast<int>(json_typeof(value)));
        return {};
    }
    return TypedValue::fromJson(value);
}

bool PersistentStorage::View::SetValue(const std::string& key, const std::string& text) {
    if (object_ == nullptr) {
        logDebug("PS: SetValue called with PS not open");
        return false;
    }
    json_t* value = json_stringn(text.data(), text.size());
    if (value == nullptr) {
        logWarn("PS: SetValue string cannot be convert to JSON");
        return false;
    }
    const int result = json_object_set_new(object_, key.c_str(), value);
    if (result != 0) {
        logWarn("PS: SetValue failed with %d for '%s' '%s'", result, key.c_str(), text.c_str());
        return false;
    }
    return true;
}

bool PersistentStorage::View::SetValue(const std::string& key, const TypedValue& value) {
    if (object_ == nullptr) {
        logDebug("PS: SetValue called with PS not open");
        return false;
    }
    if (value.type == TypedValue::text)
        return SetValue(key, value.textValue);
    if (value.type != TypedValue::number) {
        logError("PS: SetValue - value data type %d is not supported. Key: %s",
                 static_cast<int>(value.type), key.c_str());
        return false;
    }
    json_t* number = json_real(value.numberValue);
    if (number == nullptr) {
        logError("PS: SetValue - double %f cannot be convert to new JSON real. Key: %s",
                 value.numberValue, key.c_str());
        return false;
    }
    const int result = json_object_set_new(object_, key.c_str(), number);
    if (result != 0) {
        logWarn("PS: SetValue failed with error %d for env data. Key: %s, type: %d, value (str): "
                "%s, value (double): %f",
                result, key.c_str(), static_cast<int>(value.type), value.textValue.c_str(),
                value.numberValue);
        return false;
    }
    return true;
}

bool PersistentStorage::View::RemoveValue(const std::string& key) {
    if (object_ == nullptr) {
        logWarn("PS: RemoveValue called with PS not open");
        return false;
    }
    const int result = json_object_del(object_, key.c_str());
    if (result != 0) {
        logWarn("PS: RemoveValue failed with %d", result);
        return false;
    }
    return true;
}

bool PersistentStorage::View::VerifyValue(const std::string& key, const TypedValue& value) const {
    if (object_ == nullptr) {
        logWarn("PS: VerifyValue for key %s called with PS not open", key.c_str());
        return false;
    }
    return value.equalsJson(json_object_get(object_, key.c_str()));
}

bool PersistentStorage::View::GetValue(const std::string& key, const std::string& text) const {
    if (object_ == nullptr) {
        logWarn("PS: GetValue for key %s called with PS not open", key.c_str());
        return false;
    }
    return sameText(json_object_get(object_, key.c_str()), text);
}

PersistentStorage::ClientView::ClientView(PersistentStorage& storage) : View(storage) {
    object_ = storage.root_;
    if (object_ == nullptr)
        logDebug("PS: client view is null");
}

PersistentStorage::ProductView::ProductView(PersistentStorage& storage, const std::string& name,
                                            const std::string& version, const std::string& platform)
    : View(storage) {
    const char* n = name.c_str();
    const char* v = version.c_str();
    const char* p = platform.c_str();
    logTrace("PS: creating Prod view (%s,%s,%s)", n, v, p);
    if (storage.root_ == nullptr) {
        logError("PS: creating Prod view (%s,%s,%s): PS is not open.", n, v, p);
        return;
    }
    if (storage.findProduct(name, version, platform) != nullptr)
        logTrace("PS: Product found (%s,%s,%s)", n, v, p);
    else
        logTrace("PS: Product not found (%s,%s,%s). Adding it.", n, v, p);
    json_t* entry = productEntry(name, version, platform, created_);
    if (!json_is_object(entry)) {
        logError("PS: Prod is not a map");
        return;
    }
    object_ = entry;
}

PersistentStorage::ProductEnvView::ProductEnvView(PersistentStorage& storage,
                                                  const std::string& name,
                                                  const std::string& version,
                                                  const std::string& platform, bool settings)
    : View(storage) {
    json_t* member =
        productMember(name, version, platform, "ProdEnv", settings ? "Settings" : "Values",
                      json_object, "PS: Adding values map to PS");
    object_ = json_is_object(member) ? member : nullptr;
}

std::vector<std::string> PersistentStorage::ProductEnvView::Keys() const {
    std::vector<std::string> keys;
    const char* key = nullptr;
    json_t* value = nullptr;
    if (object_ != nullptr)
        json_object_foreach(object_, key, value) {
            keys.emplace_back(key);
        }
    return keys;
}

std::size_t PersistentStorage::ProductEnvView::Count() const {
    return object_ == nullptr ? 0 : json_object_size(object_);
}

void PersistentStorage::ProductEnvView::Clear() {
    if (object_ != nullptr)
        json_object_clear(object_);
}

PersistentStorage::InhibitEventView::InhibitEventView(PersistentStorage& storage,
                                                      const std::string& name,
                                                      const std::string& version,
                                                      const std::string& platform)
    : View(storage) {
    json_t* member = productMember(name, version, platform, "Inhibit", "Inhibit", json_array,
                                   "PS: Adding inhibit array to PS");
    object_ = json_is_array(member) ? member : nullptr;
}

std::size_t PersistentStorage::InhibitEventView::Count() const {
    return object_ == nullptr ? 0 : json_array_size(object_);
}

std::string PersistentStorage::InhibitEventView::TextAt(std::size_t index) const {
    return object_ == nullptr ? std::string() : textOf(json_array_get(object_, index));
}

bool PersistentStorage::InhibitEventView::AppendText(const std::string& text) {
    if (object_ == nullptr)
        return false;
    json_t* value = json_stringn(text.data(), text.size());
    return value != nullptr && json_array_append_new(object_, value) == 0;
}

void PersistentStorage::InhibitEventView::Clear() {
    if (object_ != nullptr)
        json_array_clear(object_);
}

} // namespace Metriva
