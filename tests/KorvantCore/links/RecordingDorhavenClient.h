// A stand-in for the Dorhaven client library: it answers from its lists and records what the
// core asked of it. And the file-management client as a script that notes each start.
#pragma once

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/DorhavenAPI.h"
#include "KorvantCore/links/DorhavenFileClient.h"
#include "KorvantCore/links/DorhavenLoginPrompt.h"
#include "KorvantCore/util/SecretText.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A client that answers from its lists and records what the core asked of it.
class RecordingDorhavenClient : public DorhavenAPI {
public:
    // The call is noted before the password is checked, so a refused login shows up in `calls` as
    // well. One fixed password is accepted, and a different one gives the error "Wrong password".
    Result login(const std::string& server, const std::string& user, const std::string& password,
                 const char*) override {
        calls.push_back("login " + server + " " + user + " " + password);
        return password == "secret" ? Result() : Result("Wrong password");
    }
    Result logout() override {
        calls.push_back("logout");
        return {};
    }
    Result listApplicationInterfaces(const std::string& type, ObjectList& out) override {
        calls.push_back("interfaces " + type);
        // The answer replaces what `out` held. `type` goes into the note but does not filter the
        // list.
        out = interfaces;
        return {};
    }
    Result listSyncsByIndex(int index, ObjectList& out) override {
        calls.push_back("syncs " + std::to_string(index));
        out = syncs;
        return {};
    }
    // Answers from the same list as listSyncsByIndex; the two are told apart by their notes,
    // "syncs 2" against "syncs of U2".
    Result listSyncsByUid(const std::string& uid, ObjectList& out) override {
        calls.push_back("syncs of " + uid);
        out = syncs;
        return {};
    }
    Result retrieveBySyncUid(const std::string& uid, const std::string& directory) override {
        calls.push_back("retrieve " + uid + " into " + directory);
        return {};
    }
    Result retrieveBySyncIndex(int index, const std::string& directory) override {
        calls.push_back("retrieve number " + std::to_string(index) + " into " + directory);
        return {};
    }
    Result fetchJtFiles() override {
        calls.push_back("jt");
        return {};
    }
    Result writeXml(const std::string& xmlPath, const std::string& styleSheet) override {
        calls.push_back("xml " + xmlPath + " " + styleSheet);
        // With an error set, the call is noted but no file is written.
        if (!styleSheetError.empty())
            return styleSheetError;
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the caller reads it.
        std::ofstream(xmlPath) << xml;
        return {};
    }
    Result uploadFiles(const std::vector<std::string>& files, const std::u16string& caption,
                       const std::string& prefix, const std::string& folder) override {
        std::string call = "upload";
        // Notes the bare file names, as the directories may be temporary ones, and looks now
        // whether the files exist, because the caller may delete them after the upload. A file
        // a.txt that is not there gives "upload a.txt(missing) as ...".
        for (const std::string& file : files) {
            call += " " + std::filesystem::path(file).filename().string();
            call += std::filesystem::exists(file) ? "" : "(missing)";
        }
        calls.push_back(call + " as " + BaseDLL::toUtf8String(caption) + " " + prefix + " into " +
                        folder);
        // Keeps the full paths, which the note in `calls` leaves out.
        uploaded = files;
        return {};
    }
    Result listModels(const std::string* user, bool allRevisions, ObjectList& out) override {
        // A null `user` asks for the models of all users: with every revision the note is "models
        // of all every revision", while for user "ann" without them it is "models ann".
        calls.push_back("models " + (user ? *user : std::string("of all")) +
                        (allRevisions ? " every revision" : ""));
        out = models;
        return {};
    }
    // Adds under the UID "M1".
    Result addModel(const std::string& modelFile, const std::string& folderUid,
                    std::string& uid) override {
        calls.push_back("add " + std::filesystem::path(modelFile).filename().string() + " into " +
                        folderUid);
        uid = "M1";
        return {};
    }
    // Copies `download` into the directory under its name; `downloadError` fails instead.
    Result downloadModelByIndex(int index, std::string& directory, std::string& uid,
                                std::string& revision) override {
        calls.push_back("download number " + std::to_string(index));
        return downloadInto(directory, uid, revision);
    }
    Result downloadModelByUid(const std::string& uid, std::string& directory,
                              std::string& downloadedUid, std::string& revision) override {
        calls.push_back("download " + uid);
        return downloadInto(directory, downloadedUid, revision);
    }
    Result checkIn(const std::string& modelFile, std::string& uid) override {
        calls.push_back("check in " + std::filesystem::path(modelFile).filename().string() + " " +
                        uid);
        return {};
    }
    // Hands out `latestRevision` when one is set.
    Result checkOut(const std::string& modelFile, std::string& uid,
                    std::string& revision) override {
        // `uid` is noted as the caller passed it and stays unchanged; without a `latestRevision`
        // the caller's revision stays too.
        calls.push_back("check out " + std::filesystem::path(modelFile).filename().string() + " " +
                        uid);
        if (!latestRevision.empty())
            revision = latestRevision;
        return {};
    }
    Result cancelCheckOut(std::string& uid) override {
        calls.push_back("cancel check-out " + uid);
        return {};
    }
    Result updateModel(const std::string& modelFile, std::string& uid,
                       std::string& revision) override {
        // Noted before `revision` may be replaced below, so the note holds the revision the caller
        // sent.
        calls.push_back("update " + std::filesystem::path(modelFile).filename().string() + " " +
                        uid + " " + revision);
        // Checked before the revision is set, so a failed update leaves the caller's revision as
        // it was.
        if (!updateError.empty())
            return updateError;
        if (!latestRevision.empty())
            revision = latestRevision;
        return {};
    }
    Result connectWebClient(const std::string& url) override {
        calls.push_back("connect " + url);
        return {};
    }
    // Chooses the item `webChoice`, or cancels with "Cancelled" when it is empty.
    Result chooseInWebClient(const std::string&, WebClientMode mode,
                             const std::vector<std::string>* types, const std::string& folderPath,
                             std::string& item) override {
        std::string call = "choose " + std::to_string(static_cast<int>(mode));
        // A null `types` gives an empty list and adds nothing to the note. The list in the
        // conditional is a temporary copy, which the range-for keeps alive for the whole loop.
        for (const std::string& type : types ? *types : std::vector<std::string>())
            call += " " + type;
        // Notes `item` before it is overwritten below, so the note ends with the item chosen
        // before. Mode 1 with the types "a" and "b" gives "choose 1 a b in ... from ...".
        calls.push_back(call + " in " + folderPath + " from " + item);
        if (webChoice.empty())
            return Result("Cancelled");
        item = webChoice;
        return {};
    }
    // Leaves no entry in `calls`, so a test that compares the whole list need not count the name
    // lookups.
    std::string itemName(const std::string& uid) override { return "Item " + uid; }
    std::string findFolder(const std::string& name) override {
        calls.push_back("folder " + name);
        // "Results" is the one folder that exists; other names give an empty UID.
        return name == "Results" ? "F77" : "";
    }
    void setProgressCallback(ProgressCallback callback) override { progress = callback; }

    // Shared by both downloads. `directory` goes in as the target directory and comes back as the
    // full path of the copied file. On `downloadError` nothing is copied and the three arguments
    // stay as they were. UID and revision are fixed answers, whichever model was asked for.
    Result downloadInto(std::string& directory, std::string& uid, std::string& revision) {
        if (!downloadError.empty())
            return downloadError;
        const std::filesystem::path target = std::filesystem::path(directory) / download.filename();
        // Overwriting lets a test download twice into one directory; without it the second copy
        // would throw because the file exists. A missing `download` file or target directory
        // throws as well.
        std::filesystem::copy_file(download, target,
                                   std::filesystem::copy_options::overwrite_existing);
        directory = target.string();
        uid = "M7";
        revision = "B";
        return {};
    }

    // The notes in the order of the calls, written before a method decides on success or failure.
    std::vector<std::string> calls;
    // Kept so that a test can report progress itself; null until the core sets a callback.
    ProgressCallback progress = nullptr;
    ObjectList interfaces;
    ObjectList syncs;
    ObjectList models;
    std::string webChoice;
    std::string xml;
    std::string styleSheetError;
    std::vector<std::string> uploaded;
    std::filesystem::path download;
    std::string downloadError;
    // Given out by checkOut and by a successful updateModel; while it is empty, both leave the
    // caller's revision alone.
    std::string latestRevision;
    std::string updateError;
};

// The login dialog's stand-in: answers with the password, or cancels without one.
class AnsweringPrompt : public DorhavenLoginPrompt {
public:
    // `user` is noted but not changed, so the caller goes on with the name it offered. An empty
    // `answer` means cancelling, which leaves `password` untouched; an empty password therefore
    // cannot be entered here.
    bool ask(std::string& user, SecretText& password) override {
        asked.push_back(user);
        if (answer.empty())
            return false;
        password = SecretText(answer);
        return true;
    }
    std::string answer;
    std::vector<std::string> asked;
};

// "ZARN_HOME" names a folder whose status tool notes each "-start" in the file "starts". The
// folder outlives the fixtures, as a client stopped at the end of one may still run.
class FileClientScript {
public:
    // home() runs first and creates the folder and the tool, so the variable names a folder that
    // is ready. As the folder is shared by all fixtures, the starts noted under an earlier one are
    // removed.
    FileClientScript() : variable_("ZARN_HOME", home().path().c_str()) { forgetStarts(); }
    // Forgets the last start, so that the next login starts the client again.
    ~FileClientScript() { DorhavenFileClient::stop(); }

    void forgetStarts() const {
        // The overload with an error code does not throw; a file that is not there is no error
        // anyway.
        std::error_code ignored;
        std::filesystem::remove(home().path() / "bin" / "starts", ignored);
    }
    std::vector<std::string> starts() const {
        // Before the first start the file does not exist; the stream then fails to open and the
        // result is empty.
        std::ifstream file(home().path() / "bin" / "starts");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

private:
    static TempFolder& home() {
        static TempFolder folder;
        // Runs once in the process, on the first call. It stands behind `folder` because the
        // lambda writes into that folder.
        static const bool made = [] {
            const std::filesystem::path tool = folder.path() / "bin" / "zarnstat";
            std::filesystem::create_directories(tool.parent_path());
            // Notes a call only when its first argument is "-start", in a file beside the script
            // itself. The last line makes other calls succeed too, since the failed test would
            // otherwise become the exit status.
            TempFolder::write(tool, "#!/bin/sh\n[ \"$1\" = -start ] && echo \"$1\" >> "
                                    "\"$(dirname \"$0\")/starts\"\nexit 0\n");
            // The script needs the execute right to be started by its path.
            std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
            return true;
        }();
        (void)made;
        return folder;
    }

    // Destroyed after the destructor's body has run, so the client is stopped while this object
    // still exists.
    ScopedEnvironmentVariable variable_;
};
