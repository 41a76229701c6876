/*
 * Fills the broker dialog's pages from the ResBroker and writes the user's entries back to it.
 * Once install has registered the handler, events come through onDialogEvent, which first offers
 * the code to the broker tables and treats what is left as apply or fill. Applying ends in a fill
 * too, so the pages show what the broker holds after the change. Both directions touch a page just
 * when it has been created, so values of a page that was never opened stay as they are.
 */
#include "KorvantCore/broker/ui/BrokerDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerStatistics.h"
#include "KorvantCore/broker/BrokerTables.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CNwBrokerDialog.h"
#include "KorvantUI/objectdialogs/pages/CBrokerControls.h"
#include "KorvantUI/objectdialogs/pages/CBrokerStatistics.h"

#include <QLabel>
#include <QString>

#include <cstdint>

namespace {

constexpr int actionApply = -2;
constexpr int actionFill = ObjectDialogs::actionFill;

// The control kinds whose skeletons a control method gets: the import request control's takes
// the station and the importer's kind, the export request control's the exporter's object.
constexpr std::int32_t importControlKind = 35;
constexpr std::int32_t exportControlKind = 36;
// Order and number of the kinds must match what the control passes. applyControls hands the count
// over as a separate literal, 2 here and 1 for the export control, which has to change along with
// the array.
constexpr std::uint8_t importControlParameters[] = {TransientObject::kindObject,
                                                    TransientObject::kindInteger};
constexpr std::uint8_t exportControlParameters[] = {TransientObject::kindObject};

CVantrixDialog* createBrokerDialog(NwObj& node) {
    return new CNwBrokerDialog(node.getObjLink());
}

// An unset control reaches the box as null, not as an empty path. own tells the box whether the
// value is set at this broker.
void fillControl(NwBroker& node, EditPushChCtrl& field, const PathVar& control, bool own) {
    PathFieldContext::linkToFrame(node, field);
    DialogFields::writeBoxPathVar(field, own, control.isVoid() ? nullptr : &control);
}

void fillControls(NwBroker& node, const ResBroker& broker, CBrokerControls& page) {
    fillControl(node, page.importRequest, broker.importRequestControl(),
                broker.ownsValue(ResBroker::ownImportControl));
    fillControl(node, page.exportRequest, broker.exportRequestControl(),
                broker.ownsValue(ResBroker::ownExportControl));
}

// Without a statistics object the switch shows off, the value labels are hidden, and the function
// stops before the rows below read their sums through the pointer.
void fillStatistics(const ResBroker& broker, CBrokerStatistics& page) {
    const BrokerStatistics* statistics = broker.statistics();
    page.statistics.WriteChBox(statistics != nullptr,
                               broker.ownsValue(ResBroker::ownStatisticsSwitch));
    page.SetStatValuesVisible(statistics != nullptr);
    if (!statistics)
        return;
    using Page = CBrokerStatistics;
    // Rows come in pairs: the present figure from the broker, then the sum from the statistics
    // object. With 3 requests in openRequests() and openedRequests() at 40, the first two labels
    // show 3 and 40.
    const struct {
        Page::Value value;
        std::int32_t number;
    } values[] = {
        {Page::openRequests, static_cast<std::int32_t>(broker.openRequests().size())},
        {Page::openRequestsSum, statistics->openedRequests()},
        {Page::satisfiedRequests, static_cast<std::int32_t>(broker.satisfiedRequests().size())},
        {Page::satisfiedRequestsSum, statistics->satisfiedRequests()},
        {Page::openCapacity, broker.openCapacity()},
        {Page::openCapacitySum, statistics->openedCapacity()},
        {Page::mediatedCapacity, broker.mediatedCapacity()},
        {Page::mediatedCapacitySum, statistics->mediatedCapacity()},
    };
    for (const auto& shown : values)
        if (QLabel* label = page.value(shown.value))
            label->setText(QString::number(shown.number));
}

void fillBrokerDialog(NwBroker& node, const ResBroker& broker, CNwBrokerDialog& dialog) {
    if (CBrokerControls* controls = dialog.GetBrokerControlsPage();
        controls && controls->isCreated())
        fillControls(node, broker, *controls);
    if (CBrokerStatistics* statistics = dialog.GetBrokerStatisticsPage();
        statistics && statistics->isCreated())
        fillStatistics(broker, *statistics);
}

// A control set here takes the typed path; one left alone follows the origin's broker again.
// The method it names then gets the parameters the control passes.
void applyControls(NwBroker& node, ResBroker& broker, CBrokerControls& page) {
    PathVar typed;
    DialogFields::readBoxPathVarAlways(page.importRequest, typed);
    broker.setImportRequestControl(typed, page.importRequest.GetChangeFlag());
    // Tested and used is the broker's control after the set, not the typed path: for a box left
    // alone that is the origin's control, so the method named there gets its parameters as well.
    if (!broker.importRequestControl().isVoid())
        ControlTemplates::applyControlTemplate(node, broker.importRequestControl(),
                                               importControlKind, 2, importControlParameters, 0);
    DialogFields::readBoxPathVarAlways(page.exportRequest, typed);
    broker.setExportRequestControl(typed, page.exportRequest.GetChangeFlag());
    if (!broker.exportRequestControl().isVoid())
        ControlTemplates::applyControlTemplate(node, broker.exportRequestControl(),
                                               exportControlKind, 1, exportControlParameters, 0);
}

void applyBrokerDialog(NwBroker& node, ResBroker& broker, CNwBrokerDialog& dialog) {
    if (CBrokerControls* controls = dialog.GetBrokerControlsPage();
        controls && controls->isCreated())
        applyControls(node, broker, *controls);
    if (CBrokerStatistics* statistics = dialog.GetBrokerStatisticsPage();
        statistics && statistics->isCreated()) {
        bool on = false;
        bool setHere = false;
        // The switch and whether it is set at this broker are read together, the counterpart of
        // the pair fillStatistics writes.
        statistics->statistics.ReadChBox(on, setHere);
        broker.setStatisticsOn(on, setHere);
    }
}

} // namespace

// Does nothing for a node that is no NwBroker or has no ResBroker. The tables come before the
// dialog cast because they need just the node and the code.
void BrokerDialog::onDialogEvent(NwObj& node, int code, CVantrixDialog* dialog) {
    auto* brokerNode = dynamic_cast<NwBroker*>(&node);
    ResBroker* broker = brokerNode ? brokerNode->resBroker() : nullptr;
    if (!broker)
        return;
    if (BrokerTables::show(*brokerNode, code))
        return;
    auto* brokerDialog = dynamic_cast<CNwBrokerDialog*>(dialog);
    if (!brokerDialog)
        return;
    // Must run before the fill below, which answers the same code, so that a control handed back
    // to the origin is shown with the origin's value at once.
    if (code == actionApply)
        applyBrokerDialog(*brokerNode, *broker, *brokerDialog);
    if (code == actionApply || code == actionFill)
        fillBrokerDialog(*brokerNode, *broker, *brokerDialog);
}

void BrokerDialog::install() {
    ObjectDialogs::registerClass({NwBroker::Class(), createBrokerDialog, onDialogEvent, false});
}
