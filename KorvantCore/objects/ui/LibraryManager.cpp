/*
 * Fills the two pages of the library manager with check rows and turns the user's choices into
 * changes. With a model present, applying adds and deletes basic objects and libraries in it;
 * without one, or when defaults are saved, the choices are only collected for new models. The
 * libraries page waits for the catalogue scan, which opening the dialog starts and whose
 * completion listener fills the page. Basic-object rows are matched to their table entries by
 * position, library rows by catalogue index, so filling and applying must walk the table in the
 * same order.
 */
#include "KorvantCore/objects/ui/LibraryManager.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/LibraryFolders.h"
#include "KorvantCore/objects/LibraryHeaderStream.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/LibraryManagerWindow.h"
#include "KorvantCore/objects/LibraryNotInstantiatedVisitor.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/OutdatedLibraries.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/ui/CCheckBoxProp.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/PropertyList.h"
#include "KorvantUI/tooldialogs/CManageClassLibDialog.h"
#include "KorvantUI/tooldialogs/CManageClassLibPage.h"

#include <QGuiApplication>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sampled when the dialog opens, because the library rows are made only when the scan completes,
// and the key may be released by then.
bool altHeldAtOpen = false;

QString text(std::uint32_t number) {
    return QString::fromUtf16(loadResourceStringW(number));
}

// Every state but modelEmpty counts, including the modelLoading that applyLibraryManager sets
// while it works.
bool modelExists() {
    return Palete::modelState() != Palete::modelEmpty;
}

NwObjFolder* root() {
    Palete* palette = Palete::modelPalette();
    return palette ? palette->rootFolder() : nullptr;
}

std::string groupFolderName(const BasicObjectTable::Group& group) {
    return ClassKeywords::displayName(group.folderKeyword);
}

// Found by display names alone, first the group's folder under the root, then the object in it.
// Null when either is missing or the folder's name belongs to something that is no folder.
NwObj* basicObjectIn(const BasicObjectTable::Group& group, const BasicObjectTable::Entry& entry) {
    NwObjFolder* model = root();
    NwObj* folder = model ? model->findChild(groupFolderName(group).c_str()) : nullptr;
    if (!folder || !folder->isKindOf(NwObjFolder::Class()))
        return nullptr;
    return static_cast<NwObjFolder*>(folder)->findChild(
        ClassKeywords::displayName(entry.classKeyword).c_str());
}

// An entry without a class name counts as not built, and its row is disabled.
bool isBuilt(const BasicObjectTable::Entry& entry) {
    return entry.className && ClassFactory::findInternalClass(entry.className);
}

// Keeps the order of the list, which applyBasicObjects relies on.
QList<CCheckBoxProp*> rowsOf(CManageClassLibPage& page) {
    QList<CCheckBoxProp*> rows;
    for (PropertyRow* row : page.propertyList().rows())
        if (auto* box = dynamic_cast<CCheckBoxProp*>(row))
            rows.push_back(box);
    return rows;
}

void fillBasicObjectsPage(CManageClassLibPage& page, LibraryManager::Mode mode) {
    PropertyList& list = page.propertyList();
    list.removeAll();
    for (const BasicObjectTable::Group& group : BasicObjectTable::groups()) {
        QTreeWidgetItem* groupRow = list.addGroup(QString::fromStdString(groupFolderName(group)),
                                                  text(group.descriptionText));
        for (const BasicObjectTable::Entry& entry : group.entries) {
            // For a new model the check shows the stored choice, for a present one whether the
            // object is in the model.
            const bool checked = mode == LibraryManager::forNewModel
                                     ? entry.inNewModels
                                     : basicObjectIn(group, entry) != nullptr;
            auto* row = new CCheckBoxProp(
                QString::fromStdString(ClassKeywords::displayName(entry.classKeyword)), nullptr,
                QString(), checked, false, false, CCheckBoxProp::noCatalogueIndex);
            list.addRow(row, groupRow);
            // A class this build lacks cannot be added.
            row->enableRow(isBuilt(entry));
        }
    }
}

// The {path, version} pairs of the default library files, for the page of a model to come.
std::vector<ClassLibraryCatalog::DefaultVersion> defaultVersions() {
    std::vector<ClassLibraryCatalog::DefaultVersion> pairs;
    // A file whose record cannot be read adds no pair, so its library shows as unchecked unless
    // another file supplies it.
    for (const std::u16string& file : BasicObjectTable::defaultLibraryFiles())
        if (std::optional<LibraryFileRecord> record =
                LibraryHeaderStream::readCatalogueRecord(fs::path(file)))
            pairs.emplace_back(record->path, record->version);
    return pairs;
}

QString rowDescription(const ClassLibraryEntry& entry) {
    std::string description =
        LibraryInfo::displayDescription(entry.description, Preferences::GetUILanguage());
    // Lists, below an empty line, each version with the file it comes from.
    if (altHeldAtOpen) {
        description += "\n";
        for (const LibraryFileVersion& version : entry.versions)
            description += "\n" + version.version + ":  " + fs::path(version.filePath).string();
    }
    return QString::fromStdString(description);
}

bool addLibraryRow(PropertyList& list, QTreeWidgetItem* group, std::size_t index,
                   const std::vector<ClassLibraryCatalog::DefaultVersion>& defaults) {
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
    const ClassLibraryEntry& entry = catalog.entry(index);
    // Stays empty for a library that is not loaded or not among the defaults; the row then starts
    // unchecked and without a version.
    std::optional<std::string> value;
    bool newer = false;
    // Without a model there is nothing to be outdated, so newer stays false and the defaults
    // decide.
    if (!modelExists()) {
        value = ClassLibraryCatalog::versionInDefaults(entry, defaults);
    } else {
        ClassLibraryCatalog::LoadedVersion loaded = catalog.loadedLibraryVersion(entry);
        value = loaded.version;
        newer = loaded.newerAvailable;
    }
    auto* row =
        new CCheckBoxProp(QString::fromStdString(ClassLibraryCatalog::displayName(entry)),
                          value ? value->c_str() : nullptr, rowDescription(entry),
                          value.has_value(), newer, !entry.hasFile(), static_cast<int>(index));
    QStringList options;
    // Keeps the order of the catalogue entry; selectNewestVersions takes the first option as the
    // newest.
    for (const LibraryFileVersion& version : entry.versions)
        options.push_back(QString::fromStdString(version.version));
    row->setOptions(options);
    list.addRow(row, group);
    return newer;
}

// The file of the version the row chose, the first version with a file for none.
std::u16string chosenFile(const ClassLibraryEntry& entry, const QString& value) {
    if (value.isEmpty()) {
        // Versions known without a file are passed over. If none has a file the result is empty,
        // and applyLibraries skips the row.
        for (const LibraryFileVersion& version : entry.versions)
            if (!version.filePath.empty())
                return version.filePath;
        return {};
    }
    return ClassLibraryCatalog::fileForVersion(entry, value.toStdString());
}

// Whether the chosen version should be loaded: the library is missing, or the version is higher
// than the loaded one.
bool wantsLoading(const ClassLibraryCatalog::LoadedVersion& loaded, const QString& value) {
    if (!loaded.version)
        return true;
    // With 2.1 loaded, choosing 2.2 loads, while 2.1 or a lower version leaves the library alone.
    // The value "0" does not replace a loaded library.
    return value != u"0" && LibraryInfo::compareVersions(value.toStdString(), *loaded.version) > 0;
}

void applyBasicObjects(CManageClassLibPage& page, bool collect) {
    QList<CCheckBoxProp*> rows = rowsOf(page);
    int at = 0;
    for (const BasicObjectTable::Group& group : BasicObjectTable::groups()) {
        int checkedSoFar = 0;
        bool groupStopped = false;
        for (BasicObjectTable::Entry& entry : group.entries) {
            CCheckBoxProp* row = at < rows.size() ? rows[at] : nullptr;
            // Counts along with the entries in the order fillBasicObjectsPage added them. It must
            // advance before any of the skips below, or the rows that follow would be matched to
            // the wrong entries.
            ++at;
            if (!row)
                continue;
            // Counted before the skips, so that objects already present count towards the position
            // of a new one.
            if (row->isChecked())
                ++checkedSoFar;
            if (collect) {
                // Collecting only notes the choice in the table; the model is not touched.
                entry.inNewModels = row->isChecked();
                continue;
            }
            NwObj* present = basicObjectIn(group, entry);
            // Nothing to do when check and model already agree. Disabled rows and the rest of a
            // stopped group are left alone too.
            if (groupStopped || row->isChecked() == (present != nullptr) || !row->isRowEnabled())
                continue;
            const std::string folderName = groupFolderName(group);
            if (row->isChecked()) {
                NwObj* existing = root()->findChild(folderName.c_str());
                if (existing && !existing->isKindOf(NwObjFolder::Class())) {
                    ResMessage::loadUtf8With1(LibraryManager::folderTakenMessage,
                                              MsgArg::fromString(folderName.c_str()))
                        .showErrorUtf8();
                    // One message per group is enough: the name stays taken for the remaining
                    // entries.
                    groupStopped = true;
                    continue;
                }
                // The group's folder is created only once an object has to go into it.
                auto* folder = existing ? static_cast<NwObjFolder*>(existing)
                                        : Palete::createTopLevelFolder(folderName.c_str(), 0);
                NwObj* made = NewModel::createBasicObject(folder, entry.classKeyword);
                if (!made)
                    continue;
                if (group.folderKeyword == ClassKeywords::modelsFolder &&
                    made->isKindOf(Network::Class()))
                    made->setFlag(NwObj::flagPrimitive, false);
                // Puts the object at its place among the checked rows. As the third checked one it
                // goes to index 2, but in a folder of two children only to index 1, the last there
                // is.
                folder->moveChildTo(made, std::min(checkedSoFar - 1, folder->childCount() - 1));
            } else {
                // Objects derived from this one would be affected by the deletion, so the user is
                // asked first; a no keeps the object and goes on with the next row.
                if (present->derivativeCount() > 0 &&
                    !ResMessage::loadUtf8With1(LibraryManager::derivedObjectsQuestion,
                                               MsgArg::fromString(present->getName()))
                         .askYesNoUtf8())
                    continue;
                auto* folder = dynamic_cast<NwObjFolder*>(present->location());
                LibraryFolders::deleteLibraryFolder(*present, folder);
            }
        }
    }
}

// Files are collected in row order and the page lists the tools first, so the first toolCount
// files are the tools.
struct CollectedLibraries {
    std::vector<std::u16string> files;
    std::size_t toolCount = 0;
};

bool applyLibraries(CManageClassLibPage& page, bool collect, CollectedLibraries& collected) {
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
    bool changed = false;
    int toolsChecked = 0;
    for (CCheckBoxProp* row : rowsOf(page)) {
        // Leaves out disabled rows and indexes that do not lie in the catalogue, before the index
        // is used.
        if (!row->isRowEnabled() || row->catalogueIndex() < 0 ||
            static_cast<std::size_t>(row->catalogueIndex()) >= catalog.size())
            continue;
        const auto index = static_cast<std::size_t>(row->catalogueIndex());
        const ClassLibraryEntry& entry = catalog.entry(index);
        const bool tool = catalog.groupOf(index) == ClassLibraryCatalog::toolsGroup;
        // Counts every checked tool, whether it needs loading or not, so that the number passed on
        // loading is its position among the checked tools.
        if (row->isChecked() && tool)
            ++toolsChecked;
        if (row->isChecked()) {
            const std::u16string file = chosenFile(entry, row->value());
            if (file.empty())
                continue;
            if (collect) {
                collected.files.push_back(file);
                if (tool)
                    ++collected.toolCount;
            } else if (wantsLoading(catalog.loadedLibraryVersion(entry), row->value())) {
                // The second checked tool passes 2; a library that is no tool passes 0.
                NewModel::loadLibraryFile(fs::path(file), tool ? toolsChecked : 0);
                changed = true;
            }
        } else if (!collect) {
            ClassLibraryCatalog::LoadedVersion loaded = catalog.loadedLibraryVersion(entry);
            // An unchecked library that is not in the model needs no deleting.
            if (!loaded.version || !loaded.folder)
                continue;
            const LibraryNotInstantiatedVisitor visitor(*loaded.folder);
            bool derived = false;
            // Ends at the first child the visitor rejects, since one is reason enough to ask.
            for (std::int32_t i = 0; i < loaded.folder->childCount() && !derived; ++i)
                derived = !visitor.visit(*loaded.folder->childAt(i));
            const std::string name = ClassLibraryCatalog::displayName(entry);
            if (derived && !ResMessage::loadUtf8With1(LibraryManager::libraryDerivedObjectsQuestion,
                                                      MsgArg::fromString(name.c_str()))
                                .askYesNoUtf8())
                continue;
            auto* parent = dynamic_cast<NwObjFolder*>(loaded.folder->location());
            LibraryFolders::deleteLibraryFolder(*loaded.folder, parent);
            changed = true;
        }
    }
    // A second pass after all changes sets the rows from what the model now holds, so a deletion
    // the user declined shows as checked again and a library that did not load as unchecked.
    if (!collect)
        for (CCheckBoxProp* row : rowsOf(page)) {
            if (row->catalogueIndex() < 0 ||
                static_cast<std::size_t>(row->catalogueIndex()) >= catalog.size())
                continue;
            ClassLibraryCatalog::LoadedVersion loaded = catalog.loadedLibraryVersion(
                catalog.entry(static_cast<std::size_t>(row->catalogueIndex())));
            const QString version = QString::fromStdString(loaded.version.value_or(""));
            row->setValue(version);
            row->setInitialValue(version);
            row->setNewerAvailable(loaded.newerAvailable);
            row->setOlderSelected(false);
            row->enableRow(true);
            row->setChecked(loaded.version.has_value());
        }
    return changed;
}

// Lets code that knows just the LibraryManagerWindow interface open the manager.
class ManagerWindow : public LibraryManagerWindow {
public:
    bool offerForNewModel() override {
        // The dialog exists once; while it is open it is not offered again.
        if (CManageClassLibDialog::getInstance())
            return false;
        const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
        // With the preference off, holding Ctrl or Shift still brings the dialog up.
        if (!Preferences::live().newModelDialog &&
            !(held & (Qt::ControlModifier | Qt::ShiftModifier)))
            return false;
        LibraryManager::openLibraryManager(LibraryManager::forNewModel);
        return true;
    }
    void openAtLibraries() override {
        LibraryManager::openLibraryManager(LibraryManager::forModelLibraries);
    }
};

} // namespace

void LibraryManager::install() {
    // Static, because its address is handed out and must stay valid after this function returns.
    static ManagerWindow window;
    LibraryManagerWindow::install(&window);
    // Runs when a scan completes, with or without an open dialog. The check for outdated libraries
    // needs a model and is left out once its notice has been shown.
    ClassLibraryCatalog::instance().setCompletionListener([] {
        if (CManageClassLibDialog* dialog = CManageClassLibDialog::getInstance())
            fillLibrariesPage(*dialog);
        if (modelExists() && !OutdatedLibraries::noticeShown())
            OutdatedLibraries::checkOutdatedLibraries();
    });
}

void LibraryManager::openLibraryManager(Mode mode) {
    altHeldAtOpen = (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
    CManageClassLibDialog* dialog = CManageClassLibDialog::open(mode == forModelLibraries ? 2 : 1,
                                                                Preferences::live().newModelDialog);
    if (!dialog)
        return;
    // Basic objects need no catalogue, so their page is filled at once.
    fillBasicObjectsPage(dialog->basicObjectsPage(), mode);
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
    // A scan already under way is not started again; its completion fills the page of this dialog
    // as well.
    if (!catalog.isScanning())
        catalog.startLibraryScan();
}

void LibraryManager::fillLibrariesPage(CManageClassLibDialog& dialog) {
    CManageClassLibPage& page = dialog.librariesPage();
    PropertyList& list = page.propertyList();
    // A page that has rows is kept, so a later scan does not discard what the user has chosen on
    // it.
    if (list.rowCount() > 0)
        return;
    // The default files are read only when there is no model to take the versions from.
    const std::vector<ClassLibraryCatalog::DefaultVersion> defaults =
        modelExists() ? std::vector<ClassLibraryCatalog::DefaultVersion>() : defaultVersions();
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
    bool anyNewer = false;
    // Adds the half-open range from..to. The catalogue is sorted by group, so each group ends
    // where the next begins and no library is listed twice.
    auto addRows = [&](QTreeWidgetItem* group, std::size_t from, std::size_t to) {
        for (std::size_t index = from; index < to; ++index)
            anyNewer |= addLibraryRow(list, group, index, defaults);
    };
    addRows(list.addGroup(QStringLiteral("Tools"), text(toolsDescription)), 0, catalog.toolsEnd());
    QTreeWidgetItem* standard = list.addGroup(text(standardCaption), text(standardDescription));
    addRows(list.addGroup(text(freeCaption), text(freeDescription), standard), catalog.toolsEnd(),
            catalog.freeEnd());
    addRows(list.addGroup(text(licensedCaption), text(licensedDescription), standard),
            catalog.freeEnd(), catalog.standardEnd());
    addRows(list.addGroup(text(additionalCaption), text(additionalDescription)),
            catalog.standardEnd(), catalog.size());
    dialog.enableButtonUpdateAllLibraries(anyNewer);
    // Also marks the page as filled: applyLibraryManager asks isPropertyGridShown before it reads
    // the rows.
    page.ShowPropertyGrid();
}

void LibraryManager::applyLibraryManager(bool saveAsDefaults) {
    CManageClassLibDialog* dialog = CManageClassLibDialog::getInstance();
    if (!dialog)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Saving defaults collects even while a model is open, so that model stays as it is.
    const bool collect = saveAsDefaults || !modelExists();
    if (!collect) {
        // Covers the changes to basic objects only; the state is back at modelLoaded before the
        // libraries are applied. Tree updates stay suspended until the last branch below resumes
        // them.
        Palete::setModelState(Palete::modelLoading);
        Palete::suspendTreeUpdates();
    }
    applyBasicObjects(dialog->basicObjectsPage(), collect);
    if (!collect)
        Palete::setModelState(Palete::modelLoaded);
    CollectedLibraries collected;
    const bool scanned = !ClassLibraryCatalog::instance().isScanning() &&
                         dialog->librariesPage().isPropertyGridShown();
    // An unfilled page or a running scan keeps applyLibraries from being called, as the rows could
    // not be relied on to match the catalogue.
    const bool changed = scanned && applyLibraries(dialog->librariesPage(), collect, collected);
    // The libraries page gave no choice, so the present defaults are carried over; otherwise the
    // call below would set an empty list.
    if (!scanned && collect)
        collected = {BasicObjectTable::defaultLibraryFiles(), BasicObjectTable::defaultToolCount()};
    if (collect)
        BasicObjectTable::setDefaultLibraries(std::move(collected.files), collected.toolCount);
    QGuiApplication::restoreOverrideCursor();
    if (saveAsDefaults) {
        // The choices are already set by now; the answer decides only whether they are saved as
        // well.
        if (ResMessage::loadUtf8(keepForNewModelsQuestion).askYesNoUtf8())
            BasicObjectTable::saveNewModelDefaults();
    } else if (collect) {
        NewModel::createNewModel(true, false);
    } else {
        // Reached only when not collecting, which is exactly when updates were suspended above.
        Palete::resumeTreeUpdates();
        Palete::refreshAll();
        // Needed only when libraries were loaded or deleted, and not while the catalogue is being
        // scanned.
        if (changed && !ClassLibraryCatalog::instance().isScanning())
            OutdatedLibraries::checkOutdatedLibraries();
    }
}

void LibraryManager::selectNewestVersions() {
    CManageClassLibDialog* dialog = CManageClassLibDialog::getInstance();
    if (!dialog)
        return;
    // Only changes the rows; nothing is loaded until the dialog is applied. Unchecked and disabled
    // rows and those without versions keep their value.
    for (CCheckBoxProp* row : rowsOf(dialog->librariesPage()))
        if (row->isChecked() && row->isRowEnabled() && !row->options().isEmpty()) {
            row->setValue(row->options().front());
            row->setOlderSelected(false);
        }
}
