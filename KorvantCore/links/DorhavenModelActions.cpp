/*
 * Takes a model action from its question to its result: runDorhavenAction asks, loads the client,
 * logs in, runs the action, logs out and shows the error that came back. The actions return an
 * error text, or nothing when they succeeded, the user stopped or the failure was already
 * reported. Their outcome is recorded by settle, which brings the current state, the state file
 * and the model's read-only mark into line. updateModelFromDorhaven does the reverse when a model
 * file is read: it takes the state from disk and fetches a newer revision.
 */
#include "KorvantCore/links/DorhavenModelActions.h"

#include "KorvantCore/api/DorhavenAPI.h"
#include "KorvantCore/links/DorhavenActionPrompt.h"
#include "KorvantCore/links/DorhavenFileClient.h"
#include "KorvantCore/links/DorhavenModelState.h"
#include "KorvantCore/links/DorhavenSettings.h"
#include "KorvantCore/links/DorhavenStatus.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/paths/SpecialFolders.h"
#include "platform/ui/WaitCursor.h"


namespace fs = std::filesystem;

namespace {

using Error = std::optional<std::string>;

constexpr std::int32_t documentsFolder = 5;
constexpr const char* checkOutQuestion = DorhavenLink::checkOutQuestion;

// The open action reads the model itself: its state file is not read meanwhile.
bool& openActionLoads() {
    // True only around loadModel in openModel and checkOut; updateModelFromDorhaven then returns
    // at once and leaves the state to them.
    static bool loading = false;
    return loading;
}

bool askYes(const char* question) {
    return showMessageUtf8(question, buttonsYesNo, iconQuestion) == answerYes;
}

void markReadOnly(const fs::path& file, bool readOnly) {
    // Read-only takes the write right from owner and group, writable gives it back to the owner
    // alone: 0664 becomes 0444 and later 0644. Errors are dropped, so a file whose rights cannot
    // be changed keeps them.
    constexpr fs::perms writable = fs::perms::owner_write | fs::perms::group_write;
    std::error_code ignored;
    fs::permissions(file, fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add, ignored);
    if (readOnly)
        fs::permissions(file, writable, fs::perm_options::remove, ignored);
}

bool isReadOnly(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // A missing file or one whose status cannot be read counts as writable. Only the owner's right
    // is looked at, the one markReadOnly changes both ways.
    return !error && fs::exists(status) &&
           (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// The model's file as the state names it, in the model's folder.
fs::path stateModelFile() {
    const DorhavenModelState& state = DorhavenModelState::current();
    const fs::path& model = ModelState::path();
    // The state holds a bare file name, so the folder comes from the open model: "/m/a" with the
    // state file name "b" gives "/m/b".
    return state.file.empty() ? model : model.parent_path() / state.file;
}

// Makes the state the model's and writes it beside the model.
Error settle(int kind, const fs::path& model) {
    // The uid and the revision are written as they stand, so the caller must have set them before.
    // A checked-in model becomes read-only, a checked-out one writable. Only a failure to write
    // the state file is returned.
    DorhavenModelState& state = DorhavenModelState::current();
    state.kind = kind;
    state.file = model.filename().string();
    state.user = DorhavenSettings::current().user;
    state.server = DorhavenSettings::current().server;
    markReadOnly(model, kind == DorhavenModelState::checkedIn);
    return state.write(model);
}

fs::path downloadFolder() {
    const fs::path documents = SpecialFolders::path(documentsFolder);
    if (!documents.empty())
        return documents / DorhavenModelActions::modelsFolder;
    consoleWriteLine(DorhavenModelActions::noDocumentsFolder, consoleInfo);
    return DorhavenModelActions::fallbackFolder;
}

std::string afterLastSlash(const std::string& path) {
    // "a/b/c" gives "c", a path without a slash comes back whole. The callers use this last part
    // of a web client path as the uid or the folder.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool login(const std::string& user, const SecretText& password) {
    const WaitCursor waiting;
    // Without a call the error appears in a box, so the user sees why the login failed before
    // being asked again.
    return DorhavenLink::login(DorhavenSettings::current().server, user, password.c_str(), nullptr);
}

} // namespace

DorhavenModelActions::LoginOutcome DorhavenModelActions::loginForAction() {
    DorhavenSettings& settings = DorhavenSettings::current();
    std::optional<DorhavenLink::KeptLogin>& kept = DorhavenLink::actionLogin();
    if (kept) {
        // A kept login is tried once without a dialog. If its password cannot be decrypted or the
        // login fails, it is dropped and the answer is failed, so the next call reaches the
        // dialog.
        std::optional<SecretText> password = decryptFromLockText(kept->lockedPassword);
        // The user comes from the settings, not from the kept login. updateModelFromDorhaven
        // therefore drops the kept login when it changes the user there.
        if (password && login(settings.user, *password))
            return loggedIn;
        kept.reset();
        return failed;
    }
    DorhavenActionPrompt* prompt = DorhavenActionPrompt::installed();
    DorhavenActionPrompt::Login asked{
        settings.user, settings.server, settings.webClient, {}, false};
    // A missing prompt counts as cancelled and not as failed, since failed would make
    // runDorhavenAction ask again without end.
    if (!prompt || !prompt->askLogin(asked))
        return cancelled;
    // Both members are references, so assigning to a field's setting below changes the settings
    // themselves.
    const struct {
        std::string& setting;
        const std::string& answer;
        const char16_t* name;
    } fields[] = {{settings.user, asked.user, DorhavenSettings::userValue},
                  {settings.server, asked.server, DorhavenSettings::serverValue},
                  {settings.webClient, asked.webClient, DorhavenSettings::webClientValue}};
    for (const auto& field : fields) {
        if (field.setting == field.answer)
            continue;
        // The new value is in use even when storing it fails; the error is shown and the login
        // goes on with it.
        field.setting = field.answer;
        if (const Error error = DorhavenSettings::store(field.name, field.answer))
            showMessageUtf8(error->c_str(), buttonsOk, iconError);
    }
    // Kept before the login is tried and dropped again below when that fails, so a refused
    // password is not used a second time.
    if (asked.passwordChanged)
        kept = DorhavenLink::KeptLogin{settings.user,
                                       encryptToLockText(asked.password.view()).value_or("")};
    if (login(settings.user, asked.password))
        return loggedIn;
    kept.reset();
    return failed;
}

void DorhavenModelActions::runDorhavenAction(DorhavenLink::Action action) {
    using Action = DorhavenLink::Action;
    const char* question = action == Action::checkIn    ? DorhavenLink::checkInQuestion
                           : action == Action::checkOut ? checkOutQuestion
                                                        : nullptr;
    if (question && !askYes(question))
        return;
    // Without the client no login can succeed: the user is not asked for one in vain.
    if (!DorhavenLink::loadClient())
        return;
    LoginOutcome outcome;
    // Repeats until the login succeeds or the user cancels. It can end because a failed round
    // leaves no kept login, so the next one opens the dialog.
    while ((outcome = loginForAction()) == failed) {
    }
    if (outcome == cancelled)
        return;
    Error error;
    switch (action) {
    case Action::openModel:
        error = openModel();
        break;
    case Action::addModel:
        error = addModel();
        break;
    case Action::checkIn:
        error = checkIn();
        break;
    case Action::checkOut:
        error = checkOut();
        break;
    case Action::cancelCheckOut:
        error = cancelCheckOut();
        break;
    }
    // Runs after a failed action too, and before the error box, so the session does not stay open
    // while the box waits.
    DorhavenLink::logout(nullptr);
    // The actions show a status text and return from many places without hiding it; it is taken
    // down here for all of them.
    DorhavenStatus::hide();
    if (error)
        showMessageUtf8(error->c_str(), buttonsOk, iconError);
}

Error DorhavenModelActions::openModel() {
    // client() is dereferenced without a test, so the client must have been loaded before;
    // runDorhavenAction does that before the login.
    DorhavenAPI& api = *DorhavenLink::client();
    DorhavenSettings& settings = DorhavenSettings::current();
    // The web client fills the uid, the list fills the index. The download below goes by the uid
    // unless it is empty.
    std::string uid;
    int index = -1;
    if (!settings.webClient.empty()) {
        const std::optional<DorhavenLink::WebClientChoice> choice = DorhavenLink::chooseInWebClient(
            settings.webClient, 1, nullptr, settings.recentModel, nullptr);
        // No error is returned, as chooseInWebClient has already reported why there is no choice.
        if (!choice)
            return std::nullopt;
        settings.recentModel = choice->path;
        if (const Error error =
                DorhavenSettings::store(DorhavenSettings::recentModelValue, choice->path))
            return error;
        uid = afterLastSlash(choice->path);
    } else {
        DorhavenStatus::show(DorhavenStatus::retrieving);
        DorhavenAPI::ObjectList models;
        {
            const WaitCursor waiting;
            if (const Error error =
                    api.listModels(settings.ownModels ? &settings.user : nullptr, false, models))
                return error;
        }
        std::vector<std::string> names;
        // The names keep the order of the models, because the position chosen in the dialog goes
        // to the client as the index.
        for (const DorhavenAPI::ObjectInfo& model : models)
            names.push_back(model.name);
        bool own = settings.ownModels;
        DorhavenActionPrompt* prompt = DorhavenActionPrompt::installed();
        index = prompt ? prompt->chooseModel(names, own) : -1;
        // Looked at before the index, so a changed choice of own models is stored even when the
        // user then cancels.
        if (own != settings.ownModels) {
            settings.ownModels = own;
            if (const Error error = DorhavenSettings::storeOwnModels(own))
                return error;
        }
        if (index < 0)
            return std::nullopt;
    }
    const fs::path folder = downloadFolder();
    std::error_code made;
    // A folder that already exists is no error here; the code is set only when the folder could
    // not be made.
    fs::create_directories(folder, made);
    if (made)
        return "Creating the directory \"" + folder.string() + "\" failed:\n" + made.message();
    // Goes into the download as the folder and is used afterwards as the path of the model file.
    std::string file = folder.string();
    std::string downloaded;
    std::string revision;
    Error error = uid.empty() ? api.downloadModelByIndex(index, file, downloaded, revision)
                              : api.downloadModelByUid(uid, file, downloaded, revision);
    // This error text is a bare code, so the user gets a sentence with the folder in its place and
    // the console gets the path.
    if (error && *error == writeFailedCode) {
        consoleWriteLine((std::string(copyFailed) + file).c_str(), consoleInfo);
        return "Cannot write the file \"" + folder.string() + "\".";
    }
    if (error)
        return error;
    // Asked only after the download succeeded, so a failed one leaves the open model untouched. If
    // the user declines, the downloaded file stays on disk.
    if (Palete::modelState() != Palete::modelEmpty && !ModelClose::askCloseModel())
        return std::nullopt;
    openActionLoads() = true;
    const bool loaded = ModelOpen::loadModel(file);
    openActionLoads() = false;
    if (!loaded || revision.empty())
        return std::nullopt;
    DorhavenModelState& state = DorhavenModelState::current();
    // Starts from an empty state, so that nothing of the model open before is written beside this
    // one.
    state = DorhavenModelState();
    state.uid = downloaded;
    state.revision = revision.substr(0, DorhavenModelState::longestRevision);
    int kind = DorhavenModelState::checkedIn;
    if (askYes(checkOutQuestion)) {
        if (const Error failed = api.checkOut(file, state.uid, state.revision)) {
            // The check-out failed but the model is open, so it is settled as checked in. The
            // check-out's error is the one returned, not a failure of settle.
            settle(kind, file);
            return failed;
        }
        kind = DorhavenModelState::checkedOut;
    }
    return settle(kind, file);
}

Error DorhavenModelActions::addModel() {
    DorhavenAPI& api = *DorhavenLink::client();
    DorhavenSettings& settings = DorhavenSettings::current();
    // The client is given a file path, so the model has to be on disk first. Without a save
    // nothing is added.
    if (!ModelSave::saveModelAs(ModelSave::Target::plain))
        return std::nullopt;
    // Login only starts the file client; the transfer has to wait until it is up.
    if (const Error error = DorhavenFileClient::waitForStart())
        return error;
    std::string folder = api.findFolder(settings.folder);
    if (!settings.webClient.empty()) {
        const std::optional<DorhavenLink::WebClientChoice> choice = DorhavenLink::chooseInWebClient(
            settings.webClient, 0, nullptr, settings.recentFolder, nullptr);
        if (!choice)
            return std::nullopt;
        settings.recentFolder = choice->path;
        if (const Error error =
                DorhavenSettings::store(DorhavenSettings::recentFolderValue, choice->path))
            return error;
        folder = afterLastSlash(choice->path);
    }
    if (folder.empty())
        return std::nullopt;
    DorhavenStatus::show(DorhavenStatus::transferring);
    // Read after the save, which may have given the model a new path.
    const fs::path model = ModelState::path();
    DorhavenModelState& state = DorhavenModelState::current();
    // The uid and revision of an earlier entry must not pass to the new one; addModel fills in the
    // uid. If adding fails, the state stays empty.
    state = DorhavenModelState();
    if (const Error error = api.addModel(model.string(), folder, state.uid))
        return error;
    int kind = DorhavenModelState::checkedIn;
    if (askYes(addedQuestion)) {
        if (const Error error = api.checkOut(model.string(), state.uid, state.revision)) {
            settle(kind, model);
            return error;
        }
        kind = DorhavenModelState::checkedOut;
    }
    return settle(kind, model);
}

Error DorhavenModelActions::checkIn() {
    if (DorhavenModelState::current().kind == DorhavenModelState::notFromSystem)
        return std::string(notFromSystem);
    const fs::path model = stateModelFile();
    // Saves to the file the state names, since that file is transferred. If it is not saved, the
    // model stays checked out.
    if (!ModelSave::saveModelAs(ModelSave::Target::given, model))
        return std::nullopt;
    DorhavenStatus::show(DorhavenStatus::transferring);
    DorhavenModelState& state = DorhavenModelState::current();
    // On an error settle is not reached, so the state and the file's rights stay as they were.
    if (const Error error = DorhavenLink::client()->checkIn(model.string(), state.uid))
        return error;
    return settle(DorhavenModelState::checkedIn, model);
}

Error DorhavenModelActions::checkOut() {
    if (DorhavenModelState::current().kind == DorhavenModelState::notFromSystem)
        return std::string(notFromSystem);
    const fs::path model = stateModelFile();
    DorhavenModelState& state = DorhavenModelState::current();
    // Copied because the client's call may replace state.revision, and the two are compared below.
    const std::string before = state.revision;
    if (const Error error =
            DorhavenLink::client()->checkOut(model.string(), state.uid, state.revision))
        return error;
    // Cut to the length the state file keeps. Otherwise a longer revision would differ from its
    // shortened form at each check-out and look like a newer one.
    state.revision.resize(std::min(state.revision.size(), DorhavenModelState::longestRevision));
    if (const Error error = settle(DorhavenModelState::checkedOut, model))
        return error;
    if (state.revision != before && askYes(newerRevisionQuestion)) {
        // A copy, as state refers to current(), which closing and loading the model may change. It
        // is put back only when the model was loaded again.
        const DorhavenModelState kept = state;
        ModelClose::closeModel();
        openActionLoads() = true;
        const bool loaded = ModelOpen::loadModel(model);
        openActionLoads() = false;
        if (loaded)
            DorhavenModelState::current() = kept;
    }
    return std::nullopt;
}

Error DorhavenModelActions::cancelCheckOut() {
    if (DorhavenModelState::current().kind == DorhavenModelState::notFromSystem)
        return std::string(notFromSystem);
    DorhavenModelState& state = DorhavenModelState::current();
    // The client gets the uid alone; the model file is not saved or transferred.
    if (const Error error = DorhavenLink::client()->cancelCheckOut(state.uid))
        return error;
    return settle(DorhavenModelState::checkedIn, stateModelFile());
}

bool DorhavenModelActions::updateModelFromDorhaven(const fs::path& file) {
    if (openActionLoads())
        return true;
    DorhavenModelState& state = DorhavenModelState::current();
    // Cleared first, so a model without a state file does not take over the state of the one read
    // before.
    state = DorhavenModelState();
    std::error_code missing;
    if (!fs::exists(DorhavenModelState::stateFileOf(file), missing))
        return true;
    if (const Error error = DorhavenModelState::read(file, state)) {
        showMessageUtf8(error->c_str(), buttonsOk, iconError);
        return false;
    }
    DorhavenSettings& settings = DorhavenSettings::current();
    // The kept password belongs to the former user and is dropped. With no password left, a
    // checked-in model then gets the warning below instead of an update.
    if (!state.user.empty() && state.user != settings.user) {
        settings.user = state.user;
        DorhavenLink::actionLogin().reset();
    }
    if (!state.server.empty())
        settings.server = state.server;
    // A checked-out model is not updated, so the user's changes in the file are not replaced by
    // the stored revision.
    if (state.uid.empty() || state.revision.empty() || state.kind != DorhavenModelState::checkedIn)
        return true;
    std::optional<DorhavenLink::KeptLogin>& kept = DorhavenLink::actionLogin();
    std::optional<SecretText> password =
        kept ? decryptFromLockText(kept->lockedPassword) : std::nullopt;
    // Tested from left to right: without a kept password neither the client is loaded nor a login
    // tried, and no dialog opens. The answer is still true, because the model can be used as it is
    // on disk.
    if (!password || !DorhavenLink::loadClient() || !login(settings.user, *password)) {
        showMessageUtf8(noConnection, buttonsOk, iconWarning);
        return true;
    }
    DorhavenStatus::show(DorhavenStatus::updating);
    const std::string before = state.revision;
    Error error;
    {
        const WaitCursor waiting;
        error = DorhavenLink::client()->updateModel(file.string(), state.uid, state.revision);
    }
    DorhavenLink::logout(nullptr);
    DorhavenStatus::hide();
    if (error) {
        showMessageUtf8(error->c_str(), buttonsOk, iconError);
        // The open model counts as not linked after a failed update; the state file on disk is
        // left alone.
        state = DorhavenModelState();
        return false;
    }
    state.revision.resize(std::min(state.revision.size(), DorhavenModelState::longestRevision));
    // With an equal revision neither the rights nor the state file are touched. A state file that
    // cannot be written is reported, but the update still counts as done.
    if (state.revision != before) {
        markReadOnly(file, true);
        if (const Error failed = state.write(file))
            showMessageUtf8(failed->c_str(), buttonsOk, iconError);
        showMessageUtf8(updated, buttonsOk, iconInformation);
    }
    return true;
}

void DorhavenModelActions::renameStateFile(const fs::path& from, const fs::path& to) {
    // The mark moves before the state file is looked for, so it also follows a read-only model
    // that has none. The old file becomes writable again.
    if (isReadOnly(from)) {
        markReadOnly(from, false);
        markReadOnly(to, true);
    }
    const fs::path state = DorhavenModelState::stateFileOf(from);
    std::error_code error;
    if (!fs::exists(state, error))
        return;
    fs::rename(state, DorhavenModelState::stateFileOf(to), error);
    // Only noted in the console, as the model itself has already been saved under its new name.
    if (error)
        consoleWriteLine(renameFailed, consoleInfo);
}

void DorhavenModelActions::clearDorhavenState() {
    DorhavenModelState::clear();
}
