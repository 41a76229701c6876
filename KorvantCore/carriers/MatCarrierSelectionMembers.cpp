#include "KorvantCore/carriers/MatCarrierSelectionMembers.h"

#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"

namespace ExitStrategyMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(exitStrategy, "ExitStrategy", english, dtString).writable().expert().in(categorySimulation),
    member(exitStrategy, "AusgangsStrategie", german, dtString).writable().expert().in(categorySimulation),
    member(blocking, "ExitStrategyBlocking", english, dtBoolean).writable().expert().in(categorySimulation),
    member(blocking, "AusgangsStrategieBlockierend", german, dtBoolean).writable().expert().in(categorySimulation),
    member(percentageValues, "ExitStrategyPercentageValues", english, dtArray).writable().expert().in(categorySimulation),
    member(percentageValues, "AusgangsStrategieProzentwerte", german, dtArray).writable().expert().in(categorySimulation),
    member(sequence, "ExitStrategySequence", english, dtArray).writable().expert().in(categorySimulation),
    member(sequence, "AusgangsStrategieReihenfolge", german, dtArray).writable().expert().in(categorySimulation),
    member(muTarget, "MUTarget", english, dtPath).writable().expert().in(categorySimulation),
    member(muTarget, "BEZiel", german, dtPath).writable().expert().in(categorySimulation),
    member(maxDwellTime, "MaxDwellTime", english, dtTime).writable().expert().in(categorySimulation),
    member(maxDwellTime, "MaxVerweilzeit", german, dtTime).writable().expert().in(categorySimulation),
    member(attributeList, "ExitStrategyMUAttributeList", english, dtTable).writable().expert().in(categorySimulation),
    member(attributeList, "AusgangsStrategieBEAttributListe", german, dtTable).writable().expert().in(categorySimulation),
    member(attributeType, "AttributeType", english, dtString).writable().expert().in(categorySimulation),
    member(attributeType, "AttributTyp", german, dtString).writable().expert().in(categorySimulation),
    member(defaultSuccessor, "DefaultSuccessor", english, dtInteger).writable().expert().in(categorySimulation),
    member(defaultSuccessor, "StandardNachfolger", german, dtInteger).writable().expert().in(categorySimulation),
    // Outdated names.
    member(percentageList, "ExitStrategyPercentageList", outdated, dtTable).writable().expert().in(categorySimulation),
    member(percentageList, "AusgangsStrategieProzentListe", outdated, dtTable).writable().expert().in(categorySimulation),
    member(sequenceList, "ExitStrategySequenceList", outdated, dtTable).writable().expert().in(categorySimulation),
    member(sequenceList, "AusgangsStrategieReihenfolgeListe", outdated, dtTable).writable().expert().in(categorySimulation),
    member(randomPercentageList, "ExitStrategyRandomPercentageList", outdated, dtTable).writable().expert().in(categorySimulation),
    member(randomPercentageList, "AusgangsStrategieZufallProzentListe", outdated, dtTable).writable().expert().in(categorySimulation),
    endOfRows(MatCarrierSelection::members),
};
// clang-format on
} // namespace ExitStrategyMember

constinit MemberTable MatCarrierSelection::members("MatCarrierSelection", ExitStrategyMember::rows);
