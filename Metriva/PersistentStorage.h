#pragma once

#include "LockedFile.h"
#include "TypedValue.h"

#include <string>
#include <vector>

typedef struct json_t json_t;

namespace Metriva {

// The per-user JSON file that remembers the client, its endpoint and, per product, what was
// last sent and the server's settings; a second file of the same kind holds the days of the
// last settings download. Opened briefly under the file's lock, changed through views.
class PersistentStorage {
public:
    struct ProductIdentity {
        std::string name;
        std::string version;
        std::string platform;
    };

    class View;
    class ClientView;
    class ProductView;
    class ProductEnvView;
    class InhibitEventView;

    PersistentStorage() = default;
    PersistentStorage(const PersistentStorage&) = delete;
    PersistentStorage& operator=(const PersistentStorage&) = delete;
    virtual ~PersistentStorage();

    virtual bool Open(bool forUpdate);
    virtual bool OpenTimestamp(bool forUpdate);
    virtual bool Close(bool save);
    virtual bool CloseAndSave() { return Close(true); }
    virtual bool RemoveProduct(const std::string& name, const std::string& version,
                               const std::string& platform);
    virtual const std::vector<ProductIdentity>& ListProducts();
    virtual bool DestroyFiles();
    virtual bool IsCorrupt() const { return corrupt_; }
    virtual bool CouldNotOpen() const { return couldNotOpen_; }

    // A path with a folder part also sets the alternate storage folder.
    static void setAlternateFile(const std::string& path);
    static void setAlternateDirectory(const std::string& path);
    // Empty while the storage folder is.
    static std::string mainFilePath();
    static std::string timestampFilePath();

    // Storage files larger than this are taken as damaged rather than read into memory.
    static constexpr std::size_t largestFile = 4u << 20;

private:
    bool openFile(const std::string& path, bool forUpdate);
    void startEmpty();
    void release();
    json_t* findProduct(const std::string& name, const std::string& version,
                        const std::string& platform) const;
    json_t* findOrAddProduct(const std::string& name, const std::string& version,
                             const std::string& platform, bool& added);

    json_t* root_ = nullptr;
    json_t* products_ = nullptr;
    bool corrupt_ = false;
    bool couldNotOpen_ = false;
    std::vector<ProductIdentity> identities_;
    LockedFile file_;
};

// Access to one object of the open tree; detached (every operation fails) when the object
// could not be had.
class PersistentStorage::View {
public:
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View() = default;

    virtual TypedValue ReadValue(const std::string& key) const;
    virtual bool SetValue(const std::string& key, const TypedValue& value);
    virtual bool SetValue(const std::string& key, const std::string& text);
    virtual bool RemoveValue(const std::string& key);
    virtual bool VerifyValue(const std::string& key, const TypedValue& value) const;
    virtual bool GetValue(const std::string& key, const std::string& text) const;

    bool isAttached() const { return object_ != nullptr; }

protected:
    explicit View(PersistentStorage& storage) : storage_(storage) {}
    json_t* productEntry(const std::string& name, const std::string& version,
                         const std::string& platform, bool& added);
    // The member under key of the product's entry, made and added when missing; null when the
    // storage is not open or the entry is no map. The view's name goes into the trace.
    json_t* productMember(const std::string& name, const std::string& version,
                          const std::string& platform, const char* viewName, const char* key,
                          json_t* (*make)(), const char* addedMessage);

    PersistentStorage& storage_;
    json_t* object_ = nullptr;
};

class PersistentStorage::ClientView : public View {
public:
    explicit ClientView(PersistentStorage& storage);
};

class PersistentStorage::ProductView : public View {
public:
    ProductView(PersistentStorage& storage, const std::string& name, const std::string& version,
                const std::string& platform);
    bool created() const { return created_; }

private:
    bool created_ = false;
};

// The product's "Settings" (settings flag) or "Values" object.
class PersistentStorage::ProductEnvView : public View {
public:
    ProductEnvView(PersistentStorage& storage, const std::string& name, const std::string& version,
                   const std::string& platform, bool settings);
    virtual std::vector<std::string> Keys() const;
    virtual std::size_t Count() const;
    virtual void Clear();
};

class PersistentStorage::InhibitEventView : public View {
public:
    InhibitEventView(PersistentStorage& storage, const std::string& name,
                     const std::string& version, const std::string& platform);
    virtual std::size_t Count() const;
    virtual std::string TextAt(std::size_t index) const;
    virtual bool AppendText(const std::string& text);
    virtual void Clear();
};

} // namespace Metriva
