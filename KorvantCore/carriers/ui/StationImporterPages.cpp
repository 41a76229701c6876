#include "KorvantCore/carriers/ui/StationImporterPages.h"

#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantUI/objectdialogs/BlockDialog.h"
#include "KorvantUI/objectdialogs/pages/CFailImp.h"
#include "KorvantUI/objectdialogs/pages/CSetupImporter.h"

#include <QString>

#include <string>

namespace {

struct ImporterOnPage {
    ImporterPage* page;
    ResImporter* importer;
    Node::ImporterSwitch activeSwitch;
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
        {dialog.GetImporterPage(), processing, Node::importerActive, false},
        {dialog.GetSetupImpPage(), setUp, Node::setupImporterActive, setUp && setUp == processing},
        {dialog.GetFailImpPage(), importers ? importers->failureImporter() : nullptr,
         Node::failureImporterActive, false},
    };
    for (const ImporterOnPage& entry : pages)
        if (entry.page && entry.page->isCreated())
            visit(entry);
}

void fillImporter(const ResImporter& importer, ImporterPage& page) {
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
    if (!page.hasCommonResources())
        return;
    // Whether set-up and processing share one importer is the processing importer's; moving
    // the set-up into an importer of its own or back is not done from here, so it is shown only.
    const ImpPlace* processing = importer.owner().importers()->processingImporter();
    if (!processing)
        return;
    page.commonResources.WriteChBox(processing->hasCommonResources(),
                                    processing->hasFlag(ResImporter::ownCommonResources));
    page.commonResources.EnableWindow(false);
}

// Each value the page marks as the station's own that differs from the importer's.
void applyImporter(ResImporter& importer, ImporterPage& page) {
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
    }
    if (page.broker.GetChangeFlag()) {
        const std::string path = page.broker.GetEditFieldUtf8();
        if (path != importer.brokerPath().getPath().value_or("") ||
            !importer.hasFlag(ResImporter::ownBrokerPath))
            importer.setBrokerPath(path.c_str(), true);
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
    });
}

void StationImporterPages::apply(Node& station, BlockDialog& dialog) {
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
