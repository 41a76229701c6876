// The client object of the product-data-management system Dorhaven, as its client library hands
// it out through the entry "getDorhavenAPI": what the core passes to it and relies on. Texts are
// UTF-8. Every operation answers none on success, else the error text for the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DorhavenAPI {
public:
    // One object of the system: a list entry.
    struct ObjectInfo {
        std::string uid;
        std::string name;
        std::string description;
        // The creation date and time as DateTime keeps it, in seconds.
        double created = 0;
    };
    using ObjectList = std::vector<ObjectInfo>;
    using Result = std::optional<std::string>;

    virtual ~DorhavenAPI() = default;

    // The locale is "en_US", "de_DE" or null.
    virtual Result login(const std::string& server, const std::string& user,
                         const std::string& password, const char* locale) = 0;
    virtual Result logout() = 0;
    virtual Result listApplicationInterfaces(const std::string& type, ObjectList& out) = 0;
    // The index counts from 0.
    virtual Result listSyncsByIndex(int index, ObjectList& out) = 0;
    virtual Result listSyncsByUid(const std::string& uid, ObjectList& out) = 0;
    virtual Result retrieveBySyncUid(const std::string& uid, const std::string& directory) = 0;
    virtual Result retrieveBySyncIndex(int index, const std::string& directory) = 0;
    // The JT files of the last retrieval.
    virtual Result fetchJtFiles() = 0;
    // Writes the XML file of the last retrieval through the style sheet (empty: none).
    virtual Result writeXml(const std::string& xmlPath, const std::string& styleSheet) = 0;
    virtual Result uploadFiles(const std::vector<std::string>& files, const std::u16string& caption,
                               const std::string& datasetPrefix, const std::string& folderUid) = 0;
    // The models: of the user only when one is given, of every revision when asked.
    virtual Result listModels(const std::string* user, bool allRevisions, ObjectList& out) = 0;
    // Adds the model file into the folder; the new model's UID comes back.
    virtual Result addModel(const std::string& modelFile, const std::string& folderUid,
                            std::string& uid) = 0;
    // Downloads a model of the last listing (the index counts from 0) or the model of the UID
    // into the directory, which is replaced by the downloaded file's path. The error text
    // "8701" means that the file could not be written.
    virtual Result downloadModelByIndex(int index, std::string& directory, std::string& uid,
                                        std::string& revision) = 0;
    virtual Result downloadModelByUid(const std::string& uid, std::string& directory,
                                      std::string& downloadedUid, std::string& revision) = 0;
    virtual Result checkIn(const std::string& modelFile, std::string& uid) = 0;
    // The revision may change: a newer one replaces the model file.
    virtual Result checkOut(const std::string& modelFile, std::string& uid,
                            std::string& revision) = 0;
    virtual Result cancelCheckOut(std::string& uid) = 0;
    // Replaces the model file by its latest revision.
    virtual Result updateModel(const std::string& modelFile, std::string& uid,
                               std::string& revision) = 0;
    // The folder's UID, or empty when the system has no folder of the name.
    virtual std::string findFolder(const std::string& name) = 0;

    // The web client: connect, then let the user choose an item of the mode below the folder
    // path, among the types when any are given; the item is the chosen UID.
    enum class WebClientMode : int { folder = 0, model = 1, applicationInterface = 2 };
    virtual Result connectWebClient(const std::string& url) = 0;
    virtual Result chooseInWebClient(const std::string& url, WebClientMode mode,
                                     const std::vector<std::string>* types,
                                     const std::string& folderPath, std::string& item) = 0;
    virtual std::string itemName(const std::string& uid) = 0;

    // The client reports its progress through the callback while it transfers; the core hands
    // it over once the client is loaded.
    using ProgressCallback = void (*)(std::int32_t value);
    virtual void setProgressCallback(ProgressCallback callback) = 0;
};

// The signature of the client library's entry.
using GetDorhavenAPI = DorhavenAPI* (*)();
