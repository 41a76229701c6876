/*
 * Connects a model object to Dorhaven through the client that DorhavenLink hands out. A login
 * takes its credentials from the call, the object, a kept login or a prompt, and sets the flag by
 * which logout, prepareDelete and the destructor know there is a session to end. Retrieval settles
 * the directory, the sync and the style sheet first, then lets the client fetch the data and write
 * an XML file, which is read into the model's table. An upload goes the other way: the report is
 * saved below the temporary directory, sent, and then removed. Failure texts go to
 * DorhavenLink::report together with the call, which may be null.
 */
#include "KorvantCore/links/NwDorhaven.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/dataio/ListXmlFile.h"
#include "KorvantCore/links/DorhavenFileClient.h"
#include "KorvantCore/links/DorhavenLink.h"
#include "KorvantCore/links/DorhavenLoginPrompt.h"
#include "KorvantCore/links/DorhavenStatus.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/reports/ReportPage.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantCore/util/Progress.h"
#include "KorvantCore/util/ProgressTextScope.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/SecretText.h"
#include "platform/ui/WaitCursor.h"

#include <chrono>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

// The first entry ties the type to its base NwIcon; the name is the same text that the factory and
// the file block use.
XQHRuntimeClass NwDorhaven::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwDorhaven",
                                                 sizeof(NwDorhaven)};

// Objects made here have no template, so the constructor takes its first branch and the fields
// keep their defaults.
const ClassFactory::Registration NwDorhaven::factory = {
    "NwDorhaven", "NwDorhaven", [](int mode) -> NwObj* { return new NwDorhaven(nullptr, mode); }};

namespace {

// The pattern with each "%" replaced by the next argument.
std::string substitute(const char* pattern, std::initializer_list<std::string> arguments) {
    std::string text;
    auto next = arguments.begin();
    // One pass over the pattern, so inserted text is not searched again: "Cannot resolve %." with
    // "%Dir%" gives "Cannot resolve %Dir%.". A "%" beyond the last argument stays, and surplus
    // arguments are dropped.
    for (const char* c = pattern; *c; ++c) {
        if (*c == '%' && next != arguments.end())
            text += *next++;
        else
            text += *c;
    }
    return text;
}

std::string messageText(std::uint32_t number) {
    const char* text = loadResourceStringUtf8(number);
    // A std::string must not be built from a null pointer, so a text that does not load becomes
    // empty.
    return text ? text : "";
}

} // namespace

// A copy takes over the settings but not loggedIn_, which stays false: otherwise destroying the
// copy would end the session that the template opened.
NwDorhaven::NwDorhaven(NwDorhaven* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy)
            selectIconByNameId(iconNameId);
        return;
    }
    for (int i = 0; i < textCount; ++i)
        texts_[i] = templateObject->texts_[i];
    // Copied as lock text, so cloning does not need the plain password.
    password_ = templateObject->password_;
    directory_ = templateObject->directory_;
    styleSheet_ = templateObject->styleSheet_;
    dataTable_ = templateObject->dataTable_;
    report_ = templateObject->report_;
    retrieveJt_ = templateObject->retrieveJt_;
}

// Ends a session that is still open. After prepareDelete the flag is already false, so the logout
// does not run twice.
NwDorhaven::~NwDorhaven() {
    if (loggedIn_)
        DorhavenLink::logout(nullptr);
}

const XQHRuntimeClass* NwDorhaven::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwDorhaven::cloneObject(int mode) {
    return new NwDorhaven(this, mode);
}

// Counts the characters in use, not the reserved capacity. The wide texts count by the size of
// char16_t, so a directory of 10 characters adds 20 bytes.
std::size_t NwDorhaven::memUsage() const {
    std::size_t size = NwIcon::memUsage() + password_.size() +
                       (directory_.size() + styleSheet_.size()) * sizeof(char16_t) +
                       dataTable_.contentSize() + report_.contentSize();
    for (const std::string& text : texts_)
        size += text.size();
    return size;
}

void NwDorhaven::prepareDelete(TolvaneObject* root) {
    if (loggedIn_) {
        DorhavenLink::logout(nullptr);
        loggedIn_ = false;
    }
    NwIcon::prepareDelete(root);
}

void NwDorhaven::setText(Text which, std::string value) {
    texts_[which] = std::move(value);
}

void NwDorhaven::setPassword(const std::string& password) {
    // Cleared first, so a password that cannot be enciphered leaves none behind instead of the
    // previous one.
    password_.clear();
    if (password.empty())
        return;
    if (std::optional<std::string> enciphered = encryptToLockText(password))
        password_ = std::move(*enciphered);
}

SecretText NwDorhaven::plainPassword() const {
    if (password_.empty())
        return SecretText();
    // A failed decipherment looks the same to the caller as no password: both give an empty text.
    std::optional<SecretText> clear = decryptFromLockText(password_);
    return clear ? std::move(*clear) : SecretText();
}

// Uses the first source that applies: the passed password, the object's own, the login kept for
// objects, the one kept for actions, the prompt. When the link refuses the login, the next source
// is not tried.
bool NwDorhaven::login(const std::optional<std::string>& user,
                       const std::optional<std::string>& password, MemberAccess* call) {
    // A session has to be ended by logout before the next login; the refusal leaves it open.
    if (loggedIn_) {
        DorhavenLink::report(alreadyLoggedIn, call);
        return false;
    }
    std::string name = user ? *user : texts_[userName];
    SecretText secret;
    bool keep = false;
    // A kept login fits when it is the object's user's, or the object names none.
    auto fits = [&](const std::optional<DorhavenLink::KeptLogin>& kept) {
        return kept && (kept->user == name || name.empty());
    };
    // Also takes the kept user, which fills in the name when the object has none. A password that
    // does not decipher becomes empty, and the login is still tried.
    auto take = [&](const DorhavenLink::KeptLogin& kept) {
        name = kept.user;
        std::optional<SecretText> clear = decryptFromLockText(kept.lockedPassword);
        secret = clear ? std::move(*clear) : SecretText();
    };
    if (password) {
        // An empty password in the call counts as given, so the kept ones are not consulted.
        secret = SecretText(*password);
    } else if (!password_.empty() && texts_[webClientUrl].empty()) {
        // Used only without a web client URL; with one, the kept logins or the prompt decide even
        // if the object has a password.
        secret = plainPassword();
    } else if (fits(DorhavenLink::objectLogin())) {
        take(*DorhavenLink::objectLogin());
    } else if (fits(DorhavenLink::actionLogin())) {
        take(*DorhavenLink::actionLogin());
        // Marks credentials to be remembered as the object login below. Those passed by the call
        // or stored in the object are not shared that way.
        keep = true;
    } else {
        DorhavenLoginPrompt* prompt = DorhavenLoginPrompt::installed();
        if (!prompt || !prompt->ask(name, secret))
            return false;
        keep = true;
    }
    loggedIn_ = DorhavenLink::login(texts_[serverUrl], name, secret.c_str(), call);
    // Remembered only after the login succeeded, so a mistyped password is not offered to the next
    // object.
    if (loggedIn_ && keep) {
        std::optional<std::string> locked = encryptToLockText(secret.view());
        DorhavenLink::objectLogin() = DorhavenLink::KeptLogin{name, locked.value_or("")};
    }
    return loggedIn_;
}

void NwDorhaven::logout(MemberAccess* call) {
    if (loggedIn_)
        DorhavenLink::logout(call);
    // Cleared whatever the link's logout reports, so the object can log in again.
    loggedIn_ = false;
}

bool NwDorhaven::fillTable(const DorhavenAPI::ObjectList& list, List& table) {
    // The old rows go only now, after the callers' query has succeeded; a failed query leaves the
    // table as it was. An empty list leaves an empty table.
    table.deleteContents();
    std::int32_t row = 0;
    TransientObject cell;
    for (const DorhavenAPI::ObjectInfo& entry : list) {
        // Rows count from 1, so the first entry lands in row 1.
        ++row;
        cell.setString(entry.name.c_str());
        table.setCell(1, row, cell, true);
        cell.setString(entry.description.c_str());
        table.setCell(2, row, cell, true);
        cell.setDateTime(entry.created);
        table.setCell(3, row, cell, true);
    }
    return true;
}

bool NwDorhaven::queryApplicationInterfaces(List& table, MemberAccess* call) {
    DorhavenAPI* api = DorhavenLink::client();
    if (!api)
        return false;
    DorhavenAPI::ObjectList list;
    // A Result holds the error text and is empty on success, so a true value means failure here
    // and in the calls below.
    if (const DorhavenAPI::Result error =
            api->listApplicationInterfaces(texts_[interfaceType], list)) {
        DorhavenLink::report(*error, call);
        return false;
    }
    return fillTable(list, table);
}

bool NwDorhaven::querySyncs(std::int32_t interfaceNumber, List& table, MemberAccess* call) {
    DorhavenAPI* api = DorhavenLink::client();
    if (!api)
        return false;
    DorhavenAPI::ObjectList list;
    // The caller counts interfaces from 1, the client from 0: interface 3 is index 2.
    if (const DorhavenAPI::Result error = api->listSyncsByIndex(interfaceNumber - 1, list)) {
        DorhavenLink::report(*error, call);
        return false;
    }
    return fillTable(list, table);
}

// Expands a leading "%expression%" or completes a relative path, then checks the length. Only a
// "%" at the very start begins an expression.
std::optional<std::string> NwDorhaven::resolvePath(const std::u16string& path, MemberAccess* call) {
    std::string text = BaseDLL::toUtf8String(path);
    if (text.starts_with('%')) {
        const std::size_t end = text.find('%', 1);
        // Includes the percent signs: for "%Dir%/in" the part is "%Dir%" and the expression "Dir".
        // Without a closing sign the whole text is the part, and "%Dir" also gives "Dir".
        const std::string part = text.substr(0, end == std::string::npos ? end : end + 1);
        const std::string expression =
            text.substr(1, part.size() - (end == std::string::npos ? 1 : 2));
        Formula formula(expression.c_str(), TransientObject::kindNone);
        TransientObject* value =
            Formula::evaluate(formula, location() ? location() : this, this, nullptr);
        const char* resolved = value ? value->getString() : nullptr;
        // The value must really be of string kind, and its length is tested before the rest of the
        // path is appended.
        if (!resolved || value->getKind() != TransientObject::kindString ||
            std::string_view(resolved).size() >= pathLimit) {
            DorhavenLink::report(substitute("Cannot resolve %.", {part}), call);
            return std::nullopt;
        }
        text = resolved + text.substr(part.size());
    } else if (text.empty() || fs::path(text).is_relative()) {
        // An empty path means the model's folder itself; "in/parts" becomes a path below it.
        const fs::path folder = ModelState::path().parent_path();
        text = text.empty() ? folder.string() : (folder / text).string();
    }
    // Tested on the joined text, since two short pieces can be too long together. 259 bytes pass,
    // 260 do not.
    if (text.size() >= pathLimit) {
        DorhavenLink::report(messageText(stringTooLongMessage), call);
        return std::nullopt;
    }
    return text;
}

std::string NwDorhaven::uidOfLastNamed(const DorhavenAPI::ObjectList& list,
                                       const std::string& name) {
    std::string uid;
    // The loop does not stop at a match: with A/u1, B/u2, A/u3 the name A gives u3.
    for (const DorhavenAPI::ObjectInfo& entry : list)
        if (entry.name == name)
            uid = entry.uid;
    return uid;
}

// Works in a fixed order: directory, sync, file name and style sheet are settled before the
// transfer starts, so a mistake in them costs no download. Then come the data, the optional JT
// files, the XML file and the table.
std::optional<std::string> NwDorhaven::retrieveData(const std::string& syncUid,
                                                    std::int32_t syncNumber,
                                                    const std::string& fileName,
                                                    MemberAccess* call) {
    DorhavenAPI* api = DorhavenLink::client();
    if (!api)
        return std::nullopt;
    initProgressScale(100);
    // These three objects live until the method returns, so their cleanup also runs on the early
    // returns.
    const ProgressTextScope progress(BaseDLL::toUnicodeString(DorhavenStatus::retrieving));
    const DorhavenStatus::Scope status(DorhavenStatus::retrieving);
    const WaitCursor waiting;
    const std::optional<std::string> directory = resolvePath(directory_, call);
    if (!directory)
        return std::nullopt;
    const char* objectName = getName();
    const std::string name = fileName.empty() ? (objectName ? objectName : "") : fileName;
    std::string uid = syncUid;
    // A UID or a number from 1 is enough; only without both are the names looked up, which takes
    // both the interface name and the sync name.
    if (uid.empty() && syncNumber <= 0) {
        DorhavenAPI::Result error;
        if (!texts_[interfaceName].empty() && !texts_[syncName].empty()) {
            DorhavenAPI::ObjectList interfaces;
            error = api->listApplicationInterfaces(texts_[interfaceType], interfaces);
            // After a failed listing this stays empty, so the second query is skipped and the
            // first error survives to be reported.
            const std::string interfaceUid =
                error ? std::string() : uidOfLastNamed(interfaces, texts_[interfaceName]);
            DorhavenAPI::ObjectList syncs;
            if (!interfaceUid.empty())
                error = api->listSyncsByUid(interfaceUid, syncs);
            if (!error)
                uid = uidOfLastNamed(syncs, texts_[syncName]);
        }
        if (uid.empty()) {
            // No error is set when a name is missing or matches nothing, and notFound then serves
            // as the text.
            DorhavenLink::report(error.value_or(notFound), call);
            return std::nullopt;
        }
    }
    fs::path xml = fs::path(*directory) / name;
    // Only a name without an extension is completed: "parts" becomes "parts.xml", while
    // "parts.txt" stays.
    if (!xml.has_extension())
        xml += ".xml";
    if (xml.string().size() >= pathLimit) {
        DorhavenLink::report(messageText(stringTooLongMessage), call);
        return std::nullopt;
    }
    std::string styleSheet;
    if (!styleSheet_.empty()) {
        const std::optional<std::string> resolved = resolvePath(styleSheet_, call);
        if (!resolved)
            return std::nullopt;
        styleSheet = *resolved;
    }
    if (const std::optional<std::string> error = DorhavenFileClient::waitForStart()) {
        DorhavenLink::report(*error, call);
        return std::nullopt;
    }
    // An empty UID here implies a number of at least 1, so the index cannot be negative; number 1
    // is index 0.
    DorhavenAPI::Result error = uid.empty() ? api->retrieveBySyncIndex(syncNumber - 1, *directory)
                                            : api->retrieveBySyncUid(uid, *directory);
    if (!error && retrieveJt_)
        error = api->fetchJtFiles();
    if (error) {
        DorhavenLink::report(*error, call);
        return std::nullopt;
    }
    // Has to follow the retrieval and precede the reading, because the table is filled from this
    // file.
    if (const DorhavenAPI::Result failed = api->writeXml(xml.string(), styleSheet)) {
        DorhavenLink::report(substitute("Error processing style sheet: %", {*failed}), call);
        return std::nullopt;
    }
    setProgressPercent(90);
    if (!readXmlIntoTable(xml.string(), call))
        return std::nullopt;
    return xml.string();
}

bool NwDorhaven::readXmlIntoTable(const std::string& xmlPath, MemberAccess* call) {
    // Resolved in the same context as the path expressions: the object's location, or the object
    // itself when it has none.
    TolvaneObject* target = dataTable_.resolveTarget(location() ? location() : this, this);
    if (!target) {
        const char* name = getName();
        DorhavenLink::report(substitute("%: The table '%' does not exist.",
                                        {name ? name : "", dataTable_.getPath().value_or("")}),
                             call);
        return false;
    }
    TransientObject holder;
    holder.setObjectOrAccess(target);
    Table* table = holder.getTable();
    // The path may lead to an existing object that is no table, hence a message of its own.
    if (!table) {
        DorhavenLink::report(messageText(notATableMessage), call);
        return false;
    }
    TransientObject outcome;
    if (ListXmlFile::readFile(*table, xmlPath, outcome, false))
        return true;
    // On failure the reader leaves its message in outcome.
    const char* text = outcome.getString();
    DorhavenLink::report(text ? text : "", call);
    return false;
}

std::string NwDorhaven::folderUid(const std::string& folderName, MemberAccess* call) {
    const std::string& path = texts_[targetFolderPath];
    // The last part of the path is the UID: "a/b/u7" gives "u7". A path without a slash is passed
    // over.
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos)
        return path.substr(slash + 1);
    // An empty UID is returned only if there is no web client to ask; otherwise the user chooses
    // there.
    if (std::string uid =
            folderName.empty() ? std::string() : DorhavenLink::client()->findFolder(folderName);
        !uid.empty() || texts_[webClientUrl].empty())
        return uid;
    const std::optional<DorhavenLink::WebClientChoice> chosen = DorhavenLink::chooseInWebClient(
        texts_[webClientUrl], static_cast<int>(DorhavenAPI::WebClientMode::folder), nullptr,
        std::string(), call);
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is taken.
    return chosen ? chosen->path.substr(chosen->path.rfind('/') + 1) : std::string();
}

namespace {

// The report's caption: its label, else its name.
std::u16string captionOf(NwObj& report) {
    auto* icon = dynamic_cast<NwIcon*>(&report);
    if (icon && icon->label() && *icon->label())
        return icon->label();
    const char* name = report.getName();
    return BaseDLL::toUnicodeString(name ? name : "");
}

bool isPlainAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80 || c < 0x20)
            return false;
    return true;
}

} // namespace

bool NwDorhaven::uploadSingleFile(NwObj& report, const fs::path& temporary,
                                  const std::string& folder, MemberAccess* call) {
    const char* reportName = report.getName();
    // Names with control or non-ASCII characters, or longer than 249, are replaced by "Report";
    // 249 plus ".htm" makes 253.
    const std::string name =
        reportName && isPlainAscii(reportName) && std::strlen(reportName) <= 249 ? reportName
                                                                                 : "Report";
    fs::path file = temporary / (name + ".htm");
    std::error_code ignored;
    // Another file of the name stays; the number counts up from the low bits of the clock.
    for (auto number = static_cast<std::uint32_t>(
             std::chrono::steady_clock::now().time_since_epoch().count() & 0x3FF);
         fs::exists(file, ignored); ++number)
        file = temporary / (std::to_string(number) + ".htm");
    // Valid only because exportReport has tested the kind before the call.
    auto& htmlReport = static_cast<NwHtmlReportEX&>(report);
    if (const std::uint32_t code = htmlReport.save(file.u16string())) {
        DorhavenLink::report(ReportPage::errorCodeText(code), call);
        return false;
    }
    DorhavenAPI::Result error = DorhavenFileClient::waitForStart();
    if (!error)
        error = DorhavenLink::client()->uploadFiles({file.string()}, captionOf(report),
                                                    texts_[datasetPrefix], folder);
    // Removed whether or not the upload succeeded; a failure to remove it is not reported.
    fs::remove(file, ignored);
    if (error)
        DorhavenLink::report(*error, call);
    return !error;
}

bool NwDorhaven::uploadFileSet(NwObj& report, const fs::path& temporary, const std::string& folder,
                               MemberAccess* call) {
    constexpr int lastNumber = 99999;
    fs::path target;
    std::error_code failure;
    // An existing directory gives false without an error, so the next number is tried; a real
    // error ends the search. If report1 exists, report2 is created.
    for (int number = 1; number <= lastNumber && target.empty(); ++number) {
        const fs::path candidate = temporary / ("report" + std::to_string(number));
        if (fs::create_directory(candidate, failure))
            target = candidate;
        else if (failure)
            break;
    }
    auto& htmlReport = static_cast<NwHtmlReport&>(report);
    // The directory is new, so all files found in it belong to this report and the whole tree can
    // be removed afterwards.
    if (target.empty() || !htmlReport.save(&target)) {
        DorhavenLink::report(htmlReport.saveAbortedText(), call);
        if (!target.empty())
            fs::remove_all(target, failure);
        return false;
    }
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target, failure))
        if (entry.is_regular_file(failure))
            files.push_back(entry.path().string());
    DorhavenAPI::Result error;
    // An iterator that cannot be opened yields no files, so that case ends here too.
    if (files.empty())
        error = messageText(cannotReadMessage);
    if (!error)
        error = DorhavenFileClient::waitForStart();
    if (!error)
        error = DorhavenLink::client()->uploadFiles(files, captionOf(report), texts_[datasetPrefix],
                                                    folder);
    fs::remove_all(target, failure);
    if (error)
        DorhavenLink::report(*error, call);
    return !error;
}

bool NwDorhaven::exportReport(NwObj* given, const std::string& folderName, MemberAccess* call) {
    // folderUid and both upload methods use the client without testing it and rely on this check.
    if (!DorhavenLink::client())
        return false;
    const DorhavenStatus::Scope status(DorhavenStatus::transferring);
    std::error_code failure;
    const fs::path temporary = fs::temp_directory_path(failure);
    const std::size_t length = temporary.string().size();
    if (failure || length < 1 || length > 248) {
        DorhavenLink::report(messageText(cannotWriteMessage), call);
        return false;
    }
    NwObj* report = given ? given : report_.resolveObject(nullptr);
    if (!report) {
        DorhavenLink::report(
            ResMessage::loadUtf8With1(objectMissingMessage,
                                      MsgArg::fromString(report_.getPath().value_or("").c_str()))
                .formatUtf8(),
            call);
        return false;
    }
    const std::string folder =
        folderUid(folderName.empty() ? texts_[targetFolder] : folderName, call);
    // The kind decides the way: this one is saved as a single file, NwHtmlReport as a directory of
    // files. The casts in both methods depend on these tests.
    if (report->isKindOf(NwHtmlReportEX::Class()))
        return uploadSingleFile(*report, temporary, folder, call);
    if (report->isKindOf(NwHtmlReport::Class()))
        return uploadFileSet(*report, temporary, folder, call);
    DorhavenLink::report(notAReport, call);
    return false;
}
