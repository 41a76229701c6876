/*
 * Connects an NwDorhaven object with its dialog: fills the pages from the object, writes the
 * fields back and runs the buttons. install registers the function that makes the dialog and
 * onDialogEvent, which turns each event code into a call of a function here. Import, export and
 * the choice of an interface or a sync run between a login and a logout in whileLoggedIn, with
 * SystemChoice fetching the lists and asking the user. Such a choice goes to the object at once,
 * whereas a browsed path goes to the field alone and reaches the object with the next apply.
 */
#include "KorvantCore/links/ui/NwDorhavenDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/links/DorhavenLink.h"
#include "KorvantCore/links/DorhavenStatus.h"
#include "KorvantCore/links/NwDorhaven.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/SecretText.h"
#include "KorvantUI/objectdialogs/CNwDorhavenDialog.h"
#include "KorvantUI/objectdialogs/CSelectDorvAiDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenData.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenExport.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenImport.h"

#include <QAbstractButton>
#include <QFileDialog>

namespace {

using Text = NwDorhaven::Text;

CVantrixDialog* createDorhavenDialog(NwObj& object) {
    return new CNwDorhavenDialog(object.getObjLink());
}

// A text as a field shows it: without a leading byte-order mark.
QString shown(const std::string& text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    const std::string_view view = text;
    // At most one mark is removed: the bytes EF BB BF 41 show as A.
    return QString::fromStdString(
        std::string(view.starts_with(byteOrderMark) ? view.substr(byteOrderMark.size()) : view));
}

QString shown(const std::u16string& text) {
    return shown(BaseDLL::toUtf8String(text));
}

// A field's text as the object keeps it, cut to the longest text.
std::string readBack(const QString& text) {
    std::string utf8 = text.toStdString();
    // The limit counts bytes of UTF-8 and not characters, so a text with accented letters reaches
    // it with fewer characters than a plain one.
    if (utf8.size() > NwDorhavenDialog::longestText)
        utf8.resize(NwDorhavenDialog::longestText);
    return utf8;
}

// The UID a path ends with, after its last "/"; empty without one.
std::string uidOfPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The path /a/b gives b; both b and a/ give an empty text, which the callers take as no UID
    // known.
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

// A path inside the model's folder (letter case aside) is kept relative to it.
std::u16string relativeToModel(const std::string& path) {
    std::string folder = ModelState::path().parent_path().string();
    // The closing slash keeps a folder from matching a longer name: with the model in /m/plant,
    // /M/Plant/in/x becomes in/x, while /m/plant2/x stays whole.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    const QString text = QString::fromStdString(path);
    // A model without a path has no folder to be relative to, so the path stays as it is. The
    // length to cut is taken from the QString, because mid counts UTF-16 units and the folder
    // string holds bytes.
    if (!folder.empty() && ModelState::hasPath() &&
        text.startsWith(QString::fromStdString(folder), Qt::CaseInsensitive))
        return text.mid(static_cast<int>(QString::fromStdString(folder).size())).toStdU16String();
    return text.toStdU16String();
}

// Pages whose controls do not exist yet are passed over, so this has to run again once such a page
// has been created. The pages are independent of each other here.
void fill(NwDorhaven& link, CNwDorhavenDialog& dialog) {
    if (CNwDorhavenData* data = dialog.GetDorhavenDataPage(); data && data->isCreated()) {
        data->serverUrl.setText(shown(link.text(NwDorhaven::serverUrl)));
        data->webClientUrl.setText(shown(link.text(NwDorhaven::webClientUrl)));
        data->userName.setText(shown(link.text(NwDorhaven::userName)));
        data->interfaceType.setText(shown(link.text(NwDorhaven::interfaceType)));
        const SecretText password = link.plainPassword();
        data->password.setText(QString::fromUtf8(password.c_str()));
    }
    if (CNwDorhavenImport* import = dialog.GetDorhavenImportPage(); import && import->isCreated()) {
        import->applicationInterface.setText(shown(link.text(NwDorhaven::interfaceName)));
        import->sync.setText(shown(link.text(NwDorhaven::syncName)));
        import->directory.setText(shown(link.directory()));
        import->directory.EnableBrowseButton(true);
        import->styleSheet.setText(shown(link.styleSheet()));
        import->styleSheet.EnableBrowseButton(true);
        import->table.SetEditFieldUtf8(link.dataTable().getPath().value_or(std::string()));
        // The page may come without this check box; then neither fill nor apply touches the
        // setting.
        if (QAbstractButton* retrieveJt = import->retrieveJt())
            retrieveJt->setChecked(link.retrievesJtFiles());
    }
    if (CNwDorhavenExport* exportPage = dialog.GetDorhavenExportPage();
        exportPage && exportPage->isCreated()) {
        exportPage->report.SetEditFieldUtf8(link.report().getPath().value_or(std::string()));
        const bool webClient = !link.text(NwDorhaven::webClientUrl).empty();
        // This path is the one selectTargetFolder stores from the web client. Without a web client
        // it is dropped, so filling the dialog can change the object as well.
        if (!webClient)
            link.setText(NwDorhaven::targetFolderPath, std::string());
        // Both controls get the same text but one alone is visible: the choice control when the
        // object names a web client, else the plain field.
        exportPage->targetFolder.setText(shown(link.text(NwDorhaven::targetFolder)));
        exportPage->targetFolderChoice.setText(shown(link.text(NwDorhaven::targetFolder)));
        exportPage->targetFolder.setVisible(!webClient);
        exportPage->targetFolderChoice.setVisible(webClient);
    }
}

// The reverse of fill, with the same test for created pages: the object keeps its values for a
// page that was never created, where reading missing controls would lose them.
void apply(NwDorhaven& link, CNwDorhavenDialog& dialog) {
    if (CNwDorhavenData* data = dialog.GetDorhavenDataPage(); data && data->isCreated()) {
        link.setText(NwDorhaven::serverUrl, readBack(data->serverUrl.text()));
        link.setText(NwDorhaven::webClientUrl, readBack(data->webClientUrl.text()));
        link.setText(NwDorhaven::userName, readBack(data->userName.text()));
        link.setText(NwDorhaven::interfaceType, readBack(data->interfaceType.text()));
        link.setPassword(readBack(data->password.text()));
    }
    if (CNwDorhavenImport* import = dialog.GetDorhavenImportPage(); import && import->isCreated()) {
        link.setText(NwDorhaven::interfaceName, readBack(import->applicationInterface.text()));
        link.setText(NwDorhaven::syncName, readBack(import->sync.text()));
        link.setDirectory(relativeToModel(readBack(import->directory.text())));
        link.setStyleSheet(relativeToModel(readBack(import->styleSheet.text())));
        // The text goes through QString so that readBack can apply the same length limit as to the
        // other fields. An empty field is assigned too and so replaces the earlier table.
        PathVar table;
        table.assignText(
            readBack(QString::fromStdString(import->table.GetEditFieldUtf8())).c_str());
        link.setDataTable(table);
        if (QAbstractButton* retrieveJt = import->retrieveJt())
            link.setRetrievesJtFiles(retrieveJt->isChecked());
    }
    if (CNwDorhavenExport* exportPage = dialog.GetDorhavenExportPage();
        exportPage && exportPage->isCreated()) {
        PathVar report;
        report.assignText(
            readBack(QString::fromStdString(exportPage->report.GetEditFieldUtf8())).c_str());
        link.setReport(report);
        const bool webClient = !link.text(NwDorhaven::webClientUrl).empty();
        link.setText(NwDorhaven::targetFolder,
                     readBack(webClient ? exportPage->targetFolderChoice.text()
                                        : exportPage->targetFolder.text()));
    }
}

// An interface or a sync the user chose, with its path in the system.
struct Chosen {
    std::string uid;
    std::string name;
    // Ends with a slash and the UID, as in /A1 for the UID A1, so that uidOfPath can get the UID
    // back from the path stored in the object.
    std::string path;
};

// Lists and choices of one button's run; errors show in a box.
class SystemChoice {
public:
    // The client is dereferenced at once and kept by reference, so it must exist by now. The
    // functions here make a SystemChoice only inside whileLoggedIn.
    explicit SystemChoice(NwDorhaven& link) : link_(link), api_(*DorhavenLink::client()) {}

    // In the web client when the object names one, else from the interfaces of its type.
    std::optional<Chosen> chooseInterface() {
        if (const std::string& url = link_.text(NwDorhaven::webClientUrl); !url.empty()) {
            const std::vector<std::string> types{link_.text(NwDorhaven::interfaceType)};
            const std::optional<DorhavenLink::WebClientChoice> chosen =
                DorhavenLink::chooseInWebClient(
                    url, static_cast<int>(DorhavenAPI::WebClientMode::applicationInterface), &types,
                    link_.text(NwDorhaven::interfacePath), nullptr);
            if (!chosen)
                return std::nullopt;
            // The web client gives a name and a path but no separate UID, so the UID is cut from
            // the path.
            return Chosen{uidOfPath(chosen->path), chosen->name, chosen->path};
        }
        DorhavenAPI::ObjectList interfaces;
        {
            // The block ends the life of this object with the request, before the chooser opens.
            const DorhavenStatus::Scope status(DorhavenStatus::retrieving);
            if (!listed(api_.listApplicationInterfaces(link_.text(NwDorhaven::interfaceType),
                                                       interfaces)))
                return std::nullopt;
        }
        return choose(interfaces, false);
    }
    // The interface's UID: from its path, by its name, else as chosen.
    std::optional<std::string> interfaceUid() {
        // The cheapest source comes first: a stored path needs no request, a name needs the list
        // of interfaces, and the user is asked last.
        if (std::string uid = uidOfPath(link_.text(NwDorhaven::interfacePath)); !uid.empty())
            return uid;
        if (const std::string& name = link_.text(NwDorhaven::interfaceName); !name.empty()) {
            DorhavenAPI::ObjectList interfaces;
            if (!listed(api_.listApplicationInterfaces(link_.text(NwDorhaven::interfaceType),
                                                       interfaces)))
                return std::nullopt;
            // Searched from the back, so of several interfaces with the same name the last one
            // counts: for A, B, A the name A gives the third entry's UID. A name not in the list
            // falls through to the choice below, whereas a failed request has already ended the
            // method.
            for (auto entry = interfaces.rbegin(); entry != interfaces.rend(); ++entry)
                if (entry->name == name)
                    return entry->uid;
        }
        const std::optional<Chosen> chosen = chooseInterface();
        return chosen ? std::optional<std::string>(chosen->uid) : std::nullopt;
    }
    std::optional<Chosen> chooseSync() {
        // Syncs are listed per interface, so its UID is needed first. Finding it may itself open a
        // chooser, and the user then sees two choices in a row; giving up the first one ends both.
        const std::optional<std::string> interface = interfaceUid();
        if (!interface)
            return std::nullopt;
        DorhavenAPI::ObjectList syncs;
        if (!listed(api_.listSyncsByUid(*interface, syncs)))
            return std::nullopt;
        return choose(syncs, true);
    }

private:
    static bool listed(const DorhavenAPI::Result& error) {
        // The result holds a value when the request failed. The error is reported here, so callers
        // just stop on false and need no message of their own.
        if (error)
            DorhavenLink::report(*error, nullptr);
        return !error;
    }
    static std::optional<Chosen> choose(const DorhavenAPI::ObjectList& list, bool syncs) {
        const std::optional<std::size_t> index = NwDorhavenDialog::choosers().record(list, syncs);
        // The chooser can be exchanged through choosers(), so its index is checked against the
        // list before use. No choice and an index past the end both give an empty result.
        if (!index || *index >= list.size())
            return std::nullopt;
        const DorhavenAPI::ObjectInfo& entry = list[*index];
        return Chosen{entry.uid, entry.name, "/" + entry.uid};
    }

    // Neither object is owned; both must outlive this one, which is made anew for each run of a
    // button.
    NwDorhaven& link_;
    DorhavenAPI& api_;
};

// Runs the step between a login and a logout.
template <class Step> void whileLoggedIn(NwDorhaven& link, Step step) {
    // A failed login skips the step and the logout alike. A step that returns early, as after a
    // cancelled choice, still comes back here and is followed by the logout.
    if (!link.login(std::nullopt, std::nullopt, nullptr))
        return;
    step();
    link.logout(nullptr);
}

void runImport(NwDorhaven& link) {
    whileLoggedIn(link, [&] {
        std::string uid = uidOfPath(link.text(NwDorhaven::syncPath));
        // Asks for a sync only if the object has neither a sync path with a UID nor both names.
        // With the names alone the UID passed to retrieveData stays empty. A sync chosen here
        // serves this one import and is not stored in the object.
        const bool named = !link.text(NwDorhaven::interfaceName).empty() &&
                           !link.text(NwDorhaven::syncName).empty();
        if (uid.empty() && !named) {
            const std::optional<Chosen> sync = SystemChoice(link).chooseSync();
            if (!sync)
                return;
            uid = sync->uid;
        }
        link.retrieveData(uid, 0, std::string(), nullptr);
    });
}

void selectInterface(NwDorhaven& link, CNwDorhavenImport& page) {
    whileLoggedIn(link, [&] {
        const std::optional<Chosen> chosen = SystemChoice(link).chooseInterface();
        if (!chosen)
            return;
        link.setText(NwDorhaven::interfaceName, chosen->name);
        link.setText(NwDorhaven::interfacePath, chosen->path);
        // A sync belongs to one interface. If the old sync path stayed, the next import would take
        // its UID from there and ignore the new interface.
        link.setText(NwDorhaven::syncName, std::string());
        link.setText(NwDorhaven::syncPath, std::string());
        page.applicationInterface.setText(shown(chosen->name));
        page.sync.clear();
    });
}

void selectTargetFolder(NwDorhaven& link, CNwDorhavenExport& page) {
    const std::string& url = link.text(NwDorhaven::webClientUrl);
    // Without a web client there is nothing to choose from, and the folder's name is typed into
    // the plain field. The choice runs outside whileLoggedIn, unlike that of an interface or a
    // sync.
    if (url.empty())
        return;
    const std::optional<DorhavenLink::WebClientChoice> chosen =
        DorhavenLink::chooseInWebClient(url, static_cast<int>(DorhavenAPI::WebClientMode::folder),
                                        nullptr, link.text(NwDorhaven::targetFolderPath), nullptr);
    if (!chosen)
        return;
    link.setText(NwDorhaven::targetFolder, chosen->name);
    link.setText(NwDorhaven::targetFolderPath, chosen->path);
    page.targetFolderChoice.setText(shown(chosen->name));
}

void selectSync(NwDorhaven& link, CNwDorhavenImport& page) {
    whileLoggedIn(link, [&] {
        const std::optional<Chosen> chosen = SystemChoice(link).chooseSync();
        if (!chosen)
            return;
        link.setText(NwDorhaven::syncName, chosen->name);
        // With this path stored, runImport finds the UID itself and does not ask again: a sync
        // with the UID S7 is kept as /S7.
        link.setText(NwDorhaven::syncPath, chosen->path);
        page.sync.setText(shown(chosen->name));
    });
}

void browseDirectory(NwDorhaven& link, CNwDorhavenImport& page) {
    // Starts from the text in the field, not from the object, so a path that has not been applied
    // yet counts. One that cannot be resolved opens no dialog.
    const std::optional<std::string> start =
        link.resolvePath(page.directory.text().toStdU16String(), nullptr);
    if (!start)
        return;
    const QString chosen = NwDorhavenDialog::choosers().folder(
        QString::fromUtf8(NwDorhavenDialog::directoryTitle), QString::fromStdString(*start));
    // An empty text means the user cancelled; the field then keeps what it had.
    if (!chosen.isEmpty())
        page.directory.setText(chosen);
}

void browseStyleSheet(NwDorhaven& link, CNwDorhavenImport& page) {
    std::optional<std::string> start =
        link.resolvePath(page.styleSheet.text().toStdU16String(), nullptr);
    // Falls back to the directory field and then to an empty start, so the file dialog opens even
    // if neither path can be resolved, unlike in browseDirectory.
    if (!start)
        start = link.resolvePath(page.directory.text().toStdU16String(), nullptr);
    const QString chosen =
        NwDorhavenDialog::choosers().file(QString::fromStdString(start.value_or(std::string())),
                                          QString::fromUtf8(NwDorhavenDialog::styleSheetFilter));
    if (!chosen.isEmpty())
        page.styleSheet.setText(chosen);
}

std::optional<std::size_t> chooseRecord(const DorhavenAPI::ObjectList& list, bool syncs) {
    CSelectDorvAiDialog dialog(list, syncs);
    // The dialog can be accepted with no row selected, which shows as a negative index. It has to
    // be caught before the cast, which would turn -1 into a huge number.
    if (dialog.DoModal() != QDialog::Accepted || dialog.selectedIndex() < 0)
        return std::nullopt;
    return static_cast<std::size_t>(dialog.selectedIndex());
}

} // namespace

NwDorhavenDialog::Choosers& NwDorhavenDialog::choosers() {
    // Made at the first call and returned by reference, so a function put in its place serves all
    // later calls. The order here must match the members of Choosers. The two file dialogs return
    // an empty text when cancelled.
    static Choosers current{
        [](const QString& title, const QString& start) {
            return QFileDialog::getExistingDirectory(nullptr, title, start);
        },
        [](const QString& start, const QString& filter) {
            return QFileDialog::getOpenFileName(nullptr, {}, start, filter);
        },
        chooseRecord,
    };
    return current;
}

void NwDorhavenDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* link = dynamic_cast<NwDorhaven*>(&object);
    auto* dorhavenDialog = dynamic_cast<CNwDorhavenDialog*>(dialog);
    // Events for another class of object or dialog are ignored.
    if (!link || !dorhavenDialog)
        return;
    // May be null, so the cases that write to the page's fields test it. Import and export need no
    // page: they work from the object, and typed text counts for them once dialogApply has stored
    // it.
    CNwDorhavenImport* import = dorhavenDialog->GetDorhavenImportPage();
    switch (code) {
    case ObjectDialogs::actionFill:
        fill(*link, *dorhavenDialog);
        return;
    case ObjectDialogs::dialogApply:
        apply(*link, *dorhavenDialog);
        return;
    case CNwDorhavenImport::actionImport:
        runImport(*link);
        return;
    case CNwDorhavenImport::actionSelectInterface:
        if (import)
            selectInterface(*link, *import);
        return;
    case CNwDorhavenImport::actionSelectSync:
        if (import)
            selectSync(*link, *import);
        return;
    case CNwDorhavenImport::actionBrowseDirectory:
        if (import)
            browseDirectory(*link, *import);
        return;
    case CNwDorhavenImport::actionBrowseStyleSheet:
        if (import)
            browseStyleSheet(*link, *import);
        return;
    case CNwDorhavenExport::actionSelectTargetFolder:
        if (CNwDorhavenExport* exportPage = dorhavenDialog->GetDorhavenExportPage())
            selectTargetFolder(*link, *exportPage);
        return;
    case CNwDorhavenExport::actionExport:
        whileLoggedIn(*link, [&] { link->exportReport(nullptr, std::string(), nullptr); });
        return;
    default:
        return;
    }
}

void NwDorhavenDialog::install() {
    ObjectDialogs::registerClass({NwDorhaven::Class(), createDorhavenDialog, onDialogEvent, false});
}
