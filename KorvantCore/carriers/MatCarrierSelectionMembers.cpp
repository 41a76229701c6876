#include "KorvantCore/carriers/MatCarrierSelectionMembers.h"

#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

namespace ExitStrategyMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(exitStrategy, "ExitStrategy", english, dtString).writable().expert().in(categorySimulation).notInThisVersion(),
    member(exitStrategy, "AusgangsStrategie", german, dtString).writable().expert().in(categorySimulation).notInThisVersion(),
    member(blocking, "ExitStrategyBlocking", english, dtBoolean).writable().expert().in(categorySimulation),
    member(blocking, "AusgangsStrategieBlockierend", german, dtBoolean).writable().expert().in(categorySimulation),
    member(percentageValues, "ExitStrategyPercentageValues", english, dtArray).writable().expert().in(categorySimulation).notInThisVersion(),
    member(percentageValues, "AusgangsStrategieProzentwerte", german, dtArray).writable().expert().in(categorySimulation).notInThisVersion(),
    member(sequence, "ExitStrategySequence", english, dtArray).writable().expert().in(categorySimulation).notInThisVersion(),
    member(sequence, "AusgangsStrategieReihenfolge", german, dtArray).writable().expert().in(categorySimulation).notInThisVersion(),
    member(muTarget, "MUTarget", english, dtPath).writable().expert().in(categorySimulation).notInThisVersion(),
    member(muTarget, "BEZiel", german, dtPath).writable().expert().in(categorySimulation).notInThisVersion(),
    member(maxDwellTime, "MaxDwellTime", english, dtTime).writable().expert().in(categorySimulation).notInThisVersion(),
    member(maxDwellTime, "MaxVerweilzeit", german, dtTime).writable().expert().in(categorySimulation).notInThisVersion(),
    member(attributeList, "ExitStrategyMUAttributeList", english, dtTable).writable().expert().in(categorySimulation).notInThisVersion(),
    member(attributeList, "AusgangsStrategieBEAttributListe", german, dtTable).writable().expert().in(categorySimulation).notInThisVersion(),
    member(attributeType, "AttributeType", english, dtString).writable().expert().in(categorySimulation).notInThisVersion(),
    member(attributeType, "AttributTyp", german, dtString).writable().expert().in(categorySimulation).notInThisVersion(),
    member(defaultSuccessor, "DefaultSuccessor", english, dtInteger).writable().expert().in(categorySimulation).notInThisVersion(),
    member(defaultSuccessor, "StandardNachfolger", german, dtInteger).writable().expert().in(categorySimulation).notInThisVersion(),
    // Outdated names.
    member(percentageList, "ExitStrategyPercentageList", outdated, dtTable).writable().expert().in(categorySimulation).notInThisVersion(),
    member(percentageList, "AusgangsStrategieProzentListe", outdated, dtTable).writable().expert().in(categorySimulation).notInThisVersion(),
    member(sequenceList, "ExitStrategySequenceList", outdated, dtTable).writable().expert().in(categorySimulation).notInThisVersion(),
    member(sequenceList, "AusgangsStrategieReihenfolgeListe", outdated, dtTable).writable().expert().in(categorySimulation).notInThisVersion(),
    member(randomPercentageList, "ExitStrategyRandomPercentageList", outdated, dtTable).writable().expert().in(categorySimulation).notInThisVersion(),
    member(randomPercentageList, "AusgangsStrategieZufallProzentListe", outdated, dtTable).writable().expert().in(categorySimulation).notInThisVersion(),
    endOfRows(MatCarrierSelection::members),
};
// clang-format on
} // namespace ExitStrategyMember

constinit MemberTable MatCarrierSelection::members("MatCarrierSelection", ExitStrategyMember::rows);

// The other members wait for the display names of the kinds and for the worker requests, and
// their rows say so.
bool MatCarrierSelection::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            if (id != ExitStrategyMember::blocking)
                return false;
            if (request.mode != MemberAccess::assignment) {
                request.result->setBoolean(blocking_);
                request.ownership = (local_ & blockingLocal) != 0 ? 1 : 0;
                return true;
            }
            setBlocking(request.assigned->getBoolean());
            propagateToDerivatives();
            return true;
        },
        [] { return false; });
}
