// What a node does with one object dropped on it: a shift calendar, a broker for an importer,
// a workplace, or a method as a control.
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/infoflow/ShiftControl.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/UiApplication.h"

#include <cstring>

namespace {

// "Sets the broker of the setup and work importer", "Sets the broker of the failure importer".
constexpr std::uint32_t workBrokerHint = 8239;
constexpr std::uint32_t failureBrokerHint = 8240;

// The exit control's first text, by syntax and model language.
const char* exitControlText(bool oldSyntax, bool german) {
    if (oldSyntax)
        return german ? "is\ndo\n\t@.umlagern;\nend;" : "is\ndo\n\t@.move;\nend;";
    return german ? "@.umlagern\n" : "@.move\n";
}

// A method whose text the user has not written yet.
bool hasNoText(const MethodCore& core) {
    const char* text = core.source();
    return !text || !*text || std::strcmp(text, MethodCore::oldSyntaxEmptySource) == 0;
}

} // namespace

bool Node::onDrop(const CDragDropData& drop, Pair point, int mode, std::string* hint) {
    if (NwIcon::onDrop(drop, point, mode, hint))
        return true;
    if (drop.objects().size() != 1)
        return false;
    NwObj* dropped = drop.objects().front();
    if (!dropped || drop.paths().empty()) {
        if (!hint)
            return false;
        hint->clear();
        return true;
    }
    PathVar path;
    path.assignText(drop.paths().front().c_str());

    if (dropped->isKindOf(NwShift::Class()) && !isKindOf(NwWorkplace::Class()) &&
        ShiftControl::isControllable(*this)) {
        if (hint) {
            *hint = loadResourceStringUtf8(shiftCalendarHint);
            return true;
        }
        ShiftControl::assign(*this, path);
        UiApplication::beep();
        return true;
    }

    if (importers() && mode != dropModeCopy && dropped->isKindOf(NwBroker::Class())) {
        // Shift held: the broker of the failures' repairs.
        const bool failure = KeyboardState::shiftHeld();
        ResImporter* importer = failure ? static_cast<ResImporter*>(importers()->failureImporter())
                                        : importers()->processingImporter();
        if (!importer)
            return false;
        if (hint) {
            *hint = loadResourceStringUtf8(failure ? failureBrokerHint : workBrokerHint);
            return true;
        }
        if (importer->setBrokerPath(drop.paths().front().c_str(), true)) {
            UiApplication::beep(UiSound::error);
            return false;
        }
        importer->resolveBroker();
        UiApplication::beep();
        return true;
    }

    if (auto* workplace = dynamic_cast<NwWorkplace*>(dropped); workplace && importers()) {
        if (hint) {
            hint->clear();
            return true;
        }
        PathVar station;
        station.assignText(getPath().value_or("").c_str());
        if (workplace->assignToStation(station) != 0) {
            UiApplication::beep(UiSound::warning);
            return false;
        }
        return true;
    }

    MatCarrier* carrier = MatCarrier::carrierOf(this);
    if (!carrier || mode == dropModeCopy || dropped->getClass() != Method::Class())
        return false;
    // A store has no exit either.
    const bool exit = offersExitLock() && !KeyboardState::shiftHeld();
    if (hint) {
        *hint = loadResourceStringUtf8(exit ? exitControlHint : entranceControlHint);
        return true;
    }
    auto& method = static_cast<Method&>(*dropped);
    carrier->setControl(exit ? MatCarrier::Control::exit : MatCarrier::Control::entry, &path, true);
    // The template goes only into an empty method: a drop never replaces what the user wrote.
    if (exit && !isKindOf(NwWorkplace::Class()) && hasNoText(method.core()))
        method.core().setSource(
            exitControlText(method.core().isOldSyntax(),
                            Palete::modelLanguageCode() == Palete::germanLanguageCode));
    method.setIconByName(exit ? "exitCtrl" : "entranceCtrl");
    UiApplication::beep();
    return true;
}
