#include "KorvantCore/carriers/ui/StationImporterPages.h"

#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ServicesEditTable.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/BlockDialog.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailImp.h"
#include "KorvantUI/objectdialogs/pages/CSetupImporter.h"

#include <QString>

#include <string>

namespace {

// "When you activate 'Common resources' you will lose all data relating to the set-up
// importer ...", with Yes and No.
constexpr std::uint32_t commonResourcesQuestion = 9594;

// The importer's control methods and the page's field of each.
struct ControlRow {
    EditChCtrl ImporterPage::*field;
    ResImporter::Control control;
};

constexpr ControlRow controlRows[] = {
    {&ImporterPage::requestControl, ResImporter::requestControl},
    {&ImporterPage::receiveControl, ResImporter::receiveControl},
    {&ImporterPage::releaseControl, ResImporter::releaseControl},
};

struct ImporterOnPage {
    ImporterPage* page;
    ResImporter* importer;
    Node::ImporterSwitch activeSwitch;
    int actionServices;
    int actionServicesInherit;
    // The set-up page of a station whose processing importer serves the set-up too: the
    // processing page edits that importer and its switch takes the set-up's along.
    bool mirrorsProcessing;
};

// The pages the dialog has with the importer each shows.
template <class Visit> void forEachImporterPage(Node& station, BlockDialog& dialog, Visit visit) {
    ImporterCollection* importers = station.importers();
    ResImporter* processing = importers ? importers->processingImporter() : nullptr;
    ResImporter* setUp = importers ? importers->setUpImporter() : nullptr;
    const ImporterOnPage pages[] = {
        {dialog.GetImporterPage(), processing, Node::importerActive, CImporter::actionServices,
         CImporter::actionServicesInherit, false},
        {dialog.GetSetupImpPage(), setUp, Node::setupImporterActive, CSetupImporter::actionServices,
         CSetupImporter::actionServicesInherit, setUp && setUp == processing},
        {dialog.GetFailImpPage(), importers ? importers->failureImporter() : nullptr,
         Node::failureImporterActive, CFailImp::actionServices, CFailImp::actionServicesInherit,
         false},
    };
    for (const ImporterOnPage& entry : pages)
        if (entry.page && entry.page->isCreated())
            visit(entry);
}

// The importer of the same kind of the class station the station follows; null when none.
const ResImporter* classImporterOf(const ResImporter& importer) {
    const NwObj* origin = importer.owner().origin();
    if (!origin || !origin->isKindOf(Node::Class()))
        return nullptr;
    const ImporterCollection* collection = static_cast<const Node*>(origin)->importers();
    return collection ? collection->at(importer.kind()) : nullptr;
}

void fillServices(const ResImporter& importer, CInheritButton& inherit) {
    inherit.SetChangeFlag(importer.hasFlag(ResImporter::ownAlternatives));
    ServicesEditTable::refill(importer);
}

// Own services come from the table being edited, inherited ones from the class station's
// importer; nothing changes while neither the table nor the inherit state says so.
void applyServices(ResImporter& importer, const CInheritButton& inherit) {
    const ResImporter* origin = classImporterOf(importer);
    const bool own = !origin || inherit.GetChangeFlag();
    const List* table = ServicesEditTable::find(importer);
    if (!table && own == importer.hasFlag(ResImporter::ownAlternatives))
        return;
    const std::uint32_t refused =
        own ? importer.setServiceSets(
                  table ? ServicesEditTable::read(importer, *table) : importer.alternatives(), true)
            : importer.setServiceSets(origin->alternatives(), false);
    if (refused != 0)
        showMessageText(nullptr, refused);
}

void fillImporter(const ResImporter& importer, ImporterPage& page) {
    fillServices(importer, page.servicesInherit);
    page.interruptible.WriteChBox(importer.hasFlag(ResImporter::interruptible),
                                  importer.hasFlag(ResImporter::ownInterruptible));
    page.priority.SetEditField(QString::number(importer.priority()).toStdU16String().c_str());
    page.priority.SetChangeFlag(importer.hasFlag(ResImporter::ownPriority));
    page.releaseAll.WriteChBox(importer.hasFlag(ResImporter::releaseAllServ),
                               importer.hasFlag(ResImporter::ownReleaseAll));
    page.broker.SetEditField(QString::fromStdString(importer.brokerPath().getPath().value_or(""))
                                 .toStdU16String()
                                 .c_str());
    page.broker.SetChangeFlag(importer.hasFlag(ResImporter::ownBrokerPath));
    for (const ControlRow& row : controlRows)
        DialogFields::writeBoxPathVar(page.*row.field,
                                      importer.hasFlag(ResImporter::ownControlBit(row.control)),
                                      &importer.control(row.control));
    if (!page.hasCommonResources())
        return;
    const ImpPlace* processing = importer.owner().importers()->processingImporter();
    if (processing)
        page.commonResources.WriteChBox(processing->hasCommonResources(),
                                        processing->hasFlag(ResImporter::ownCommonResources));
}

// Whether set-up and processing share one importer is set on the set-up page. Switching it on
// drops the set-up importer's own settings, so the user is asked first; inherited, the class
// station's processing importer decides.
void applyCommonResources(Node& station, ImporterPage& setUpPage) {
    ImporterCollection* importers = station.importers();
    ImpPlace* processing = importers ? importers->processingImporter() : nullptr;
    if (!processing || !setUpPage.hasCommonResources())
        return;
    bool on = false, own = false;
    setUpPage.commonResources.ReadChBox(on, own);
    const ImporterCollection* classImporters = station.classImporters();
    const ImpPlace* classProcessing =
        classImporters ? classImporters->processingImporter() : nullptr;
    if (!own && classProcessing)
        on = classProcessing->hasCommonResources();
    else
        own = true;
    if (on == processing->hasCommonResources() &&
        own == processing->hasFlag(ResImporter::ownCommonResources))
        return;
    if (on && !processing->hasCommonResources() &&
        showMessageId(commonResourcesQuestion, buttonsYesNo, iconWarning) != answerYes)
        return;
    processing->setCommonResources(on, own);
}

// Each value the page marks as the station's own that differs from the importer's.
void applyImporter(ResImporter& importer, ImporterPage& page) {
    applyServices(importer, page.servicesInherit);
    bool checked = false, own = false;
    page.interruptible.ReadChBox(checked, own);
    if (own && (checked != importer.hasFlag(ResImporter::interruptible) ||
                !importer.hasFlag(ResImporter::ownInterruptible)))
        importer.setInterruptible(checked, true);
    page.releaseAll.ReadChBox(checked, own);
    if (own && (checked != importer.hasFlag(ResImporter::releaseAllServ) ||
                !importer.hasFlag(ResImporter::ownReleaseAll)))
        importer.setReleaseAll(checked, true);
    if (page.priority.GetChangeFlag()) {
        bool valid = false;
        const int priority = QString::fromStdString(page.priority.GetEditFieldUtf8()).toInt(&valid);
        if (valid)
            importer.setPriority(priority, true);
        else
            showMessageText(nullptr, CommonMessages::outOfRange);
    } else if (const ResImporter* origin = classImporterOf(importer);
               origin && importer.hasFlag(ResImporter::ownPriority)) {
        importer.setPriority(origin->priority(), false);
    }
    // Set back to inherited, the broker path follows the class station's importer again.
    const bool brokerOwn = page.broker.GetChangeFlag();
    const bool brokerOwned = importer.hasFlag(ResImporter::ownBrokerPath);
    if (brokerOwn || brokerOwned) {
        const std::string path = page.broker.GetEditFieldUtf8();
        if (brokerOwn != brokerOwned || path != importer.brokerPath().getPath().value_or(""))
            if (const ResImporter* importing = importer.setBrokerPath(path.c_str(), brokerOwn))
                showMessageText(
                    ResMessage::loadUtf8With1(ResImporter::brokerPathImportingMessage,
                                              MsgArg::fromString(importing->importerPath().c_str()))
                        .formatUtf8(),
                    0);
    }
    for (const ControlRow& row : controlRows) {
        EditChCtrl& field = page.*row.field;
        const bool own = field.GetChangeFlag();
        const bool owned = importer.hasFlag(ResImporter::ownControlBit(row.control));
        if (!own && !owned)
            continue;
        // Set back to inherited, the control follows the class station's importer again.
        PathVar control;
        DialogFields::readBoxPathVarAlways(field, control);
        if (own != owned || !(control == importer.control(row.control)))
            importer.setControl(row.control, control, own);
    }
}

} // namespace

void StationImporterPages::fill(Node& station, BlockDialog& dialog) {
    forEachImporterPage(station, dialog, [&station](const ImporterOnPage& entry) {
        entry.page->active.WriteChBox((station.importerSwitches() & entry.activeSwitch) != 0,
                                      (station.ownSwitchFlags() & entry.activeSwitch) != 0);
        if (entry.importer)
            fillImporter(*entry.importer, *entry.page);
        entry.page->enableSettings(!entry.mirrorsProcessing);
        // The set-up page decides on common resources; the processing page shows them.
        entry.page->commonResources.EnableWindow(entry.activeSwitch == Node::setupImporterActive);
    });
}

void StationImporterPages::apply(Node& station, BlockDialog& dialog) {
    if (CSetupImporter* setUp = dialog.GetSetupImpPage(); setUp && setUp->isCreated())
        applyCommonResources(station, *setUp);
    forEachImporterPage(station, dialog, [&station](const ImporterOnPage& entry) {
        if (entry.mirrorsProcessing)
            return;
        bool on = false, own = false;
        entry.page->active.ReadChBox(on, own);
        if (own && on != ((station.importerSwitches() & entry.activeSwitch) != 0))
            station.setImporterSwitch(entry.activeSwitch, on);
        if (entry.importer)
            applyImporter(*entry.importer, *entry.page);
    });
}

bool StationImporterPages::onAction(Node& station, int code, BlockDialog& dialog) {
    bool handled = false;
    forEachImporterPage(station, dialog, [code, &handled](const ImporterOnPage& entry) {
        if (!entry.importer || handled)
            return;
        const bool inherited = !entry.page->servicesInherit.GetChangeFlag();
        if (code == entry.actionServices)
            ServicesEditTable::open(*entry.importer, inherited);
        else if (code == entry.actionServicesInherit)
            ServicesEditTable::setInherited(*entry.importer, inherited);
        else
            return;
        handled = true;
    });
    ImporterCollection* importers = station.importers();
    if (code == ObjectDialogs::actionClose && importers)
        for (int slot = 0; slot < 4; ++slot)
            if (const ResImporter* importer = importers->at(slot))
                ServicesEditTable::drop(*importer);
    return handled;
}

void StationImporterPages::onExitPageEvent(Node& station, int code, CExitBehavior& page) {
    ImporterCollection* importers = station.importers();
    ImpTransport* transport = importers ? importers->transportImporter() : nullptr;
    if (!transport)
        return;
    const bool inherited = !page.servicesInherit.GetChangeFlag();
    switch (code) {
    case CExitBehavior::actionServices:
        ServicesEditTable::open(*transport, inherited);
        return;
    case CExitBehavior::actionServicesInherit:
        ServicesEditTable::setInherited(*transport, inherited);
        return;
    case actionFill:
        fillServices(*transport, page.servicesInherit);
        return;
    case actionApply:
        applyServices(*transport, page.servicesInherit);
        return;
    default:
        return;
    }
}
