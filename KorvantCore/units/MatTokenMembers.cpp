// The unit's members in the method language: its dimensions and booking points, places,
// motion, times, statistics and the moves; and the comparison of a unit's member with a value
// that exit strategies and attribute lists use.
#include "KorvantCore/units/MatTokenMembers.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwIconMembers.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/RunningChain.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cmath>

namespace MatTokenMember {
using namespace MemberRows;

// The per-category state members: six states for each of production, transport and storage.
constexpr Id stateMember(Id first, int category, int state) {
    // Category and state both count from 0 here, in the order the rows below use: category 2 with
    // state 4 gives first + 2 * 6 + 4 = first + 16. The six states per category must agree with
    // statesPerCategory, which statisticsMember uses to split such an id again.
    return Id(first + category * 6 + state);
}

// clang-format off
constinit const MemberRow rows[] = {
    member(xPos, "XPos", both, dtInteger).writable(),
    member(yPos, "YPos", both, dtInteger).writable(),
    member(coordinate3D, "Coordinate3D", english, dtArray).writable().notInThisVersion(),
    member(coordinate3D, "Koordinate3D", german, dtArray).writable().notInThisVersion(),
    member(zPos, "ZPos", outdated, dtInteger).writable().help("Coordinate3D"),
    member(length, "Length", english, dtLength).observable().writable(),
    member(length, "Länge", german, dtLength).observable().writable(),
    member(length, "Laenge", outdated, dtLength).observable().writable().help("Länge"),
    member(muLength, "MULength", english, dtLength).observable().writable(),
    member(muLength, "BELänge", german, dtLength).observable().writable(),
    member(muWidth, "MUWidth", english, dtLength).observable().writable(),
    member(muWidth, "BEBreite", german, dtLength).observable().writable(),
    member(muHeight, "MUHeight", english, dtLength).observable().writable(),
    member(muHeight, "BEHöhe", german, dtLength).observable().writable(),
    member(muHeightWithContent, "MUHeightWithContent", english, dtLength).observable().writable(),
    member(muHeightWithContent, "BEHöheMitInhalt", german, dtLength).observable().writable(),
    member(bookPntLRelative, "BookPntLRelative", english, dtReal).observable().writable(),
    member(bookPntLRelative, "BuchPktLRelativ", german, dtReal).observable().writable(),
    member(bookPntWRelative, "BookPntWRelative", english, dtReal).observable().writable(),
    member(bookPntWRelative, "BuchPktWRelativ", german, dtReal).observable().writable(),
    member(bookPntHRelative, "BookPntHRelative", english, dtReal).observable().writable(),
    member(bookPntHRelative, "BuchPktHRelativ", german, dtReal).observable().writable(),
    member(conveyingDirection, "ConveyingDirection", english, dtInteger).observable().writable(),
    member(conveyingDirection, "Förderrichtung", german, dtInteger).observable().writable(),
    member(setLength, "setLength", english, dtVoid).method().args({dtLength, dtInteger}, 2).help("Length:length, Direction:integer"),
    member(setLength, "setzeLänge", german, dtVoid).method().args({dtLength, dtInteger}, 2).help("Länge:length, Richtung:integer"),
    member(bookPnt, "BookPnt", outdated, dtLength).observable().writable().help("BookPntLRelative"),
    member(bookPnt, "BuchPkt", outdated, dtLength).observable().writable().help("BookPntLRelative"),
    member(bookPntL, "BookPntL", outdated, dtLength).observable().writable().help("BookPntLRelative"),
    member(bookPntL, "BuchPktL", outdated, dtLength).observable().writable().help("BookPntLRelative"),
    member(bookPntW, "BookPntW", outdated, dtLength).observable().writable().help("BookPntWRelative"),
    member(bookPntW, "BuchPktW", outdated, dtLength).observable().writable().help("BookPntWRelative"),
    member(bookPntH, "BookPntH", outdated, dtLength).observable().writable().help("BookPntHRelative"),
    member(bookPntH, "BuchPktH", outdated, dtLength).observable().writable().help("BookPntHRelative"),
    member(destination, "Destination", english, dtPath).observable().writable(),
    member(destination, "Zielort", german, dtPath).observable().writable(),
    member(previousLocation, "PreviousLocation", english, dtObject),
    member(previousLocation, "VorherigerStandort", german, dtObject),
    member(locationInFrame, "LocationInFrame", english, dtObject),
    member(locationInFrame, "StandortImNetzwerk", german, dtObject),
    member(frontLocation, "FrontLocation", english, dtObject),
    member(frontLocation, "Bugstandort", german, dtObject),
    member(rearLocation, "RearLocation", english, dtObject),
    member(rearLocation, "Heckstandort", german, dtObject),
    member(frontMU, "FrontMU", english, dtObject),
    member(frontMU, "BugBE", german, dtObject),
    member(rearMU, "RearMU", english, dtObject),
    member(rearMU, "HeckBE", german, dtObject),
    member(frontPos, "FrontPos", english, dtLength),
    member(frontPos, "BugPos", german, dtLength),
    member(rearPos, "RearPos", english, dtLength),
    member(rearPos, "HeckPos", german, dtLength),
    member(bookPos, "BookPos", english, dtLength),
    member(bookPos, "BuchPos", german, dtLength),
    member(positionList, "positionList", english, dtVoid).method().args({dtTable}, 1).help("Positions:table"),
    member(positionList, "positionsliste", german, dtVoid).method().args({dtTable}, 1).help("Positionen:table"),
    member(getStoragePlace, "getStoragePlace", english, dtVoid).method().expert().args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(getStoragePlace, "holeLagerPlatz", german, dtVoid).method().expert().args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(currentSpeed, "CurrentSpeed", english, dtSpeed).observable().writable(),
    member(currentSpeed, "Momentangeschw", german, dtSpeed).observable().writable(),
    member(currentAcceleration, "CurrentAcceleration", english, dtAcceleration).observable(),
    member(currentAcceleration, "Momentanbeschl", german, dtAcceleration).observable(),
    member(stopped, "Stopped", english, dtBoolean).writable(),
    member(stopped, "Angehalten", german, dtBoolean).writable(),
    member(collided, "Collided", english, dtBoolean).observable(),
    member(collided, "Aufgefahren", german, dtBoolean).observable(),
    member(collided, "Bumped", outdated, dtBoolean).observable().help("Collided"),
    member(waitingState, "Waiting", english, dtBoolean).observable(),
    member(waitingState, "Wartend", german, dtBoolean).observable(),
    member(prodWaiting, "ProdWaiting", english, dtBoolean),
    member(prodWaiting, "ProdWartend", german, dtBoolean),
    member(prodInProcess, "ProdInProcess", english, dtBoolean),
    member(prodInProcess, "ProdInBearbeitung", german, dtBoolean),
    member(prodOnFailed, "ProdOnFailed", english, dtBoolean),
    member(prodOnFailed, "ProdAufGestört", german, dtBoolean),
    member(prodOnPaused, "ProdOnPaused", english, dtBoolean),
    member(prodOnPaused, "ProdAufPausiert", german, dtBoolean),
    member(prodOnFailed, "ProdAufGestoert", outdated, dtBoolean).help("ProdAufGestört"),
    member(finished, "Finished", english, dtBoolean).observable(),
    member(finished, "Austrittsbereit", german, dtBoolean).observable(),
    member(vectorgraphicsActive, "VectorgraphicsActive", english, dtBoolean).writable(),
    member(vectorgraphicsActive, "VektorgrafikAktiv", german, dtBoolean).writable(),
    member(movingSpeed, "MovingSpeed", outdated, dtSpeed).observable().help("CurrentSpeed"),
    member(movingSpeed, "Bewegungsgeschw", outdated, dtSpeed).observable().help("Momentangeschw"),
    member(movingAcceleration, "MovingAcceleration", outdated, dtAcceleration).observable().help("CurrentAcceleration"),
    member(movingAcceleration, "Bewegungsbeschl", outdated, dtAcceleration).observable().help("Momentanbeschl"),
    member(num, "num", english, dtObject).method().args({dtInteger}, 1).help("Instance:integer"),
    member(num, "kindId", german, dtObject).method().args({dtInteger}, 1).help("Instanz:integer"),
    member(getNo, "GetNo", english, dtInteger),
    member(getNo, "Id", german, dtInteger),
    member(creationTime, "CreationTime", english, dtTime),
    member(creationTime, "Erzeugt", german, dtTime),
    member(entryTime, "EntryTime", english, dtTime).observable(),
    member(entryTime, "Eintrittszeit", german, dtTime).observable(),
    member(finishedTime, "FinishedTime", english, dtTime).observable(),
    member(finishedTime, "Fertigzeit", german, dtTime).observable(),
    member(timeToOutEvent, "TimeToOutEvent", english, dtTime),
    member(timeToOutEvent, "ZeitBisAusereignis", german, dtTime),
    member(remainingProcTime, "RemainingProcTime", english, dtTime),
    member(remainingProcTime, "RestBearbeitungszeit", german, dtTime),
    member(blockingStarttime, "BlockingStarttime", english, dtTime),
    member(blockingStarttime, "BlockierStartzeit", german, dtTime),
    member(create, "create", english, dtObject).method().args({dtObject, dtLength, dtBoolean}, -3, 1).help("Destination:object [, Position:length, CopyStatistics:boolean]"),
    member(create, "erzeugen", german, dtObject).method().args({dtObject, dtLength, dtBoolean}, -3, 1).help("Ziel:object [, Position:length, KopiereStatistik:boolean]"),
    member(deleteUnit, "delete", english, dtVoid).method(),
    member(deleteUnit, "vernichten", german, dtVoid).method(),
    member(move, "move", english, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Destination:any, Position:length]"),
    member(move, "umlagern", german, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Ziel:any, Position:length]"),
    member(transfer, "transfer", english, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Destination:any, Position:length]"),
    member(transfer, "umsetzen", german, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Ziel:any, Position:length]"),
    member(insert, "insert", english, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Destination:any, Position:length]"),
    member(insert, "einsetzen", german, dtBoolean).method().args({dtAny, dtLength}, -2).help("[Ziel:any, Position:length]"),
    member(outIn, "outIn", english, dtVoid).method().args({dtTime, dtBoolean}, -2, 1).help("SecondsTillOut:time [, WorkOnFinishedPartAgain:boolean]"),
    member(outIn, "austrittIn", german, dtVoid).method().args({dtTime, dtBoolean}, -2, 1).help("SekundenBisAustritt:time [, BearbeiteFertigesTeilNochmal:boolean]"),
    member(prodStatOn, "ProdStatOn", english, dtBoolean).writable().in(categoryStatistics),
    member(prodStatOn, "ProdStatAn", german, dtBoolean).writable().in(categoryStatistics),
    member(initStat, "initStat", both, dtVoid).method().args({dtBoolean}, -1).in(categoryStatistics).help("[Reset:boolean:=false]"),
    member(statisticsStartProd, "StatisticsStartProd", english, dtTime).in(categoryStatistics),
    member(statisticsStartProd, "StatistikStartProd", german, dtTime).in(categoryStatistics),
    member(statCount, "StatCount", english, dtInteger).in(categoryStatistics),
    member(statCount, "StatAnzahl", german, dtInteger).in(categoryStatistics),
    member(statDeleted, "StatDeleted", english, dtInteger).in(categoryStatistics),
    member(statDeleted, "StatVernichtet", german, dtInteger).in(categoryStatistics),
    member(statAvgLifeSpan, "StatAvgLifeSpan", english, dtTime).in(categoryStatistics),
    member(statAvgLifeSpan, "StatMittDurchlaufzeit", german, dtTime).in(categoryStatistics),
    member(productionTimePortion, "StatProductionTimePortion", english, dtReal).in(categoryStatistics),
    member(productionTimePortion, "StatProduktionszeitAnteil", german, dtReal).in(categoryStatistics),
    member(transportTimePortion, "StatTransportTimePortion", english, dtReal).in(categoryStatistics),
    member(transportTimePortion, "StatTransportzeitAnteil", german, dtReal).in(categoryStatistics),
    member(storageTimePortion, "StatStorageTimePortion", english, dtReal).in(categoryStatistics),
    member(storageTimePortion, "StatLagerzeitAnteil", german, dtReal).in(categoryStatistics),
    member(waitTimePortion, "StatWaitTimePortion", english, dtReal).in(categoryStatistics),
    member(waitTimePortion, "StatWartezeitAnteil", german, dtReal).in(categoryStatistics),
    member(workTimePortion, "StatWorkTimePortion", english, dtReal).in(categoryStatistics),
    member(workTimePortion, "StatBearbzeitAnteil", german, dtReal).in(categoryStatistics),
    member(failTimePortion, "StatFailTimePortion", english, dtReal).in(categoryStatistics),
    member(failTimePortion, "StatGestörtzeitAnteil", german, dtReal).in(categoryStatistics),
    member(pauseTimePortion, "StatPauseTimePortion", english, dtReal).in(categoryStatistics),
    member(pauseTimePortion, "StatPausenzeitAnteil", german, dtReal).in(categoryStatistics),
    member(setUpTimePortion, "StatSetUpTimePortion", english, dtReal).in(categoryStatistics),
    member(setUpTimePortion, "StatRüstzeitAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 0), "StatProdWaitingPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 0), "StatProdWarteAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 1), "StatProdWorkingPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 1), "StatProdArbeitsAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 2), "StatProdFailPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 2), "StatProdStörAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 3), "StatProdPausingPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 3), "StatProdPausenAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 4), "StatProdSetupPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 4), "StatProdRüstAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 5), "StatProdStoppedPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 0, 5), "StatProdAngehaltenAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 0), "StatTranspWaitingPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 0), "StatTranspWarteAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 1), "StatTranspWorkingPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 1), "StatTranspArbeitsAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 2), "StatTranspFailPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 2), "StatTranspStörAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 3), "StatTranspPausingPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 3), "StatTranspPausenAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 4), "StatTranspSetupPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 4), "StatTranspRüstAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 5), "StatTranspStoppedPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 1, 5), "StatTranspAngehaltenAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 0), "StatStoreWaitingPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 0), "StatLagerWarteAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 1), "StatStoreWorkingPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 1), "StatLagerArbeitsAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 2), "StatStoreFailPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 2), "StatLagerStörAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 3), "StatStorePausingPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 3), "StatLagerPausenAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 4), "StatStoreSetupPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 4), "StatLagerRüstAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 5), "StatStoreStoppedPortion", english, dtReal).in(categoryStatistics),
    member(stateMember(firstStatePortion, 2, 5), "StatLagerAngehaltenAnteil", german, dtReal).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 0), "StatProdWaitingTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 0), "StatProdWarteZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 1), "StatProdWorkingTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 1), "StatProdArbeitsZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 2), "StatProdFailTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 2), "StatProdStörZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 3), "StatProdPausingTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 3), "StatProdPausenZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 4), "StatProdSetupTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 4), "StatProdRüstZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 5), "StatProdStoppedTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 0, 5), "StatProdAngehaltenZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 0), "StatTranspWaitingTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 0), "StatTranspWarteZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 1), "StatTranspWorkingTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 1), "StatTranspArbeitsZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 2), "StatTranspFailTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 2), "StatTranspStörZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 3), "StatTranspPausingTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 3), "StatTranspPausenZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 4), "StatTranspSetupTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 4), "StatTranspRüstZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 5), "StatTranspStoppedTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 1, 5), "StatTranspAngehaltenZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 0), "StatStoreWaitingTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 0), "StatLagerWarteZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 1), "StatStoreWorkingTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 1), "StatLagerArbeitsZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 2), "StatStoreFailTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 2), "StatLagerStörZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 3), "StatStorePausingTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 3), "StatLagerPausenZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 4), "StatStoreSetupTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 4), "StatLagerRüstZeit", german, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 5), "StatStoreStoppedTime", english, dtTime).in(categoryStatistics),
    member(stateMember(firstStateTime, 2, 5), "StatLagerAngehaltenZeit", german, dtTime).in(categoryStatistics),
    member(failTimePortion, "StatGestoertzeitAnteil", outdated, dtReal).in(categoryStatistics).help("StatGestörtzeitAnteil"),
    member(setUpTimePortion, "StatRuestzeitAnteil", outdated, dtReal).in(categoryStatistics).help("StatRüstzeitAnteil"),
    member(stateMember(firstStatePortion, 0, 2), "StatProdStoerAnteil", outdated, dtReal).in(categoryStatistics).help("StatProdStörAnteil"),
    member(stateMember(firstStatePortion, 0, 4), "StatProdRuestAnteil", outdated, dtReal).in(categoryStatistics).help("StatProdRüstAnteil"),
    member(stateMember(firstStatePortion, 1, 2), "StatTranspStoerAnteil", outdated, dtReal).in(categoryStatistics).help("StatTranspStörAnteil"),
    member(stateMember(firstStatePortion, 1, 4), "StatTranspRuestAnteil", outdated, dtReal).in(categoryStatistics).help("StatTranspRüstAnteil"),
    member(stateMember(firstStatePortion, 2, 2), "StatLagerStoerAnteil", outdated, dtReal).in(categoryStatistics).help("StatLagerStörAnteil"),
    member(stateMember(firstStatePortion, 2, 4), "StatLagerRuestAnteil", outdated, dtReal).in(categoryStatistics).help("StatLagerRüstAnteil"),
    member(productionTimePortion, "ProductionTimeStat", outdated, dtReal).in(categoryStatistics).help("StatProductionTimePortion"),
    member(productionTimePortion, "Produktionszeitstat", outdated, dtReal).in(categoryStatistics).help("StatProduktionszeitAnteil"),
    member(transportTimePortion, "TransportTimeStat", outdated, dtReal).in(categoryStatistics).help("StatTransportTimePortion"),
    member(transportTimePortion, "Transportzeitstat", outdated, dtReal).in(categoryStatistics).help("StatTransportzeitAnteil"),
    member(storageTimePortion, "StorageTimeStat", outdated, dtReal).in(categoryStatistics).help("StatStorageTimePortion"),
    member(storageTimePortion, "LagerzeitStat", outdated, dtReal).in(categoryStatistics).help("StatLagerzeitAnteil"),
    member(waitTimePortion, "WaitTimeStat", outdated, dtReal).in(categoryStatistics).help("StatWaitTimePortion"),
    member(waitTimePortion, "WartezeitStat", outdated, dtReal).in(categoryStatistics).help("StatWartezeitAnteil"),
    member(workTimePortion, "WorkTimeStat", outdated, dtReal).in(categoryStatistics).help("StatWorkTimePortion"),
    member(workTimePortion, "Bearbzeitstat", outdated, dtReal).in(categoryStatistics).help("StatBearbzeitAnteil"),
    member(failTimePortion, "FaultTimeStat", outdated, dtReal).in(categoryStatistics).help("StatFailTimePortion"),
    member(failTimePortion, "Gestoertzeitstat", outdated, dtReal).in(categoryStatistics).help("StatGestörtzeitAnteil"),
    member(pauseTimePortion, "PauseTimeStat", outdated, dtReal).in(categoryStatistics).help("StatPauseTimePortion"),
    member(pauseTimePortion, "PausenzeitStat", outdated, dtReal).in(categoryStatistics).help("StatPausenzeitAnteil"),
    member(setUpTimePortion, "SetUpTimeStat", outdated, dtReal).in(categoryStatistics).help("StatSetUpTimePortion"),
    member(setUpTimePortion, "Ruestzeitstat", outdated, dtReal).in(categoryStatistics).help("StatRüstzeitAnteil"),
    member(statisticsOn, "StatisticsOn", outdated, dtBoolean).writable().in(categoryStatistics).help("ProdStatOn"),
    member(statisticsOn, "StatistikAn", outdated, dtBoolean).writable().in(categoryStatistics).help("ProdStatAn"),
    member(blockTimeStat, "BlockTimeStat", outdated, dtReal).in(categoryStatistics).help("StatWaitTimePortion"),
    member(blockTimeStat, "Blockzeitstat", outdated, dtReal).in(categoryStatistics).help("StatWartezeitAnteil"),
    member(intTimeStat, "IntTimeStat", outdated, dtReal).in(categoryStatistics).help("StatFailTimePortion"),
    member(intTimeStat, "UbzeitStat", outdated, dtReal).in(categoryStatistics).help("StatGestörtzeitAnteil"),

    endOfRows(MatToken::members),
};
// clang-format on
} // namespace MatTokenMember

// Several rows carry the same id, since the English, German and outdated names of a member all
// lead to one case in the handlers. A handler therefore cannot tell which name was used, and
// messages take the English one through nameById. A new row needs an id that one of the handlers
// answers.
constinit MemberTable MatToken::members("MatToken", MatTokenMember::rows);

namespace {

using Member = MatTokenMember::Id;

// Given with the member's name when a method that changes the model is called where statements are
// forbidden.
constexpr std::uint32_t notInFormulasMessage = 8518;
// Takes two arguments, the method's name and the position of the unacceptable argument counted
// from 1.
constexpr std::uint32_t invalidArgumentMessage = 8523;
// Answers an assignment to the aniline direction that has a further part of a path behind the
// name.
constexpr std::uint32_t notAssignableMessage = 8049;
// For members that need a unit in the model: moving, deleting, stopping, the number and the
// creation time.
constexpr std::uint32_t notForClassesMessage = 8713;
// Takes the object's name and the member's name. It tells a reader that no statistics exist, as
// opposed to a figure that is 0.
constexpr std::uint32_t notGatheredMessage = 8749;
// The icon position can be read as a member but not written.
constexpr std::uint32_t notSupportedMessage = 8785;
// Used when a path goes on behind LocationInFrame, with the rest of that path as its argument.
constexpr std::uint32_t unknownIdentifierMessage = 9174;
// Given when turnTo refuses a direction that is itself valid; a negative direction has a message
// of its own.
constexpr const char* cannotChangeDirectionText = "Cannot change conveying direction.";
// An index cannot say by which side a converter lets the unit go, so moveToSuccessorAt refuses
// every index there, even one that names an existing successor.
constexpr const char* converterIndexText =
    "An MU on a converter cannot be moved to a successor defined by an index.";
// Writing Stopped needs an element on which units travel; a unit on any other element gets this
// message.
constexpr std::uint32_t onlyOnLinesMessage = 9458;

// The state times of a category in the members' order: waiting, working, failed, paused,
// set-up, stopped.
constexpr double UnitStatistics::Times::*stateTimes[] = {
    &UnitStatistics::Times::wait,  &UnitStatistics::Times::work,  &UnitStatistics::Times::fault,
    &UnitStatistics::Times::pause, &UnitStatistics::Times::setUp, &UnitStatistics::Times::stopped};
// The length of stateTimes, and the 6 in stateMember. All three have to change together, or the
// ids of the state members would be read as another state or category.
constexpr int statesPerCategory = 6;

// Relies on the order of the kind constants: every kind numbered up to kindString counts as basic,
// so a new constant placed below it joins them without a change here.
bool isBasicKind(std::uint8_t kind) {
    return kind <= TransientObject::kindString;
}

// Void counts as an object kind, so that an empty value can be compared with, and assigned to,
// something that names an object.
bool isObjectKind(std::uint8_t kind) {
    return kind == TransientObject::kindObject || kind == TransientObject::kindPathVar ||
           kind == TransientObject::kindVoid;
}

// The time spent in one state over all categories. The state is chosen by a pointer to member, so
// one function serves waiting, working and the others. UnitStatistics counts its categories from
// 1, unlike stateMember.
double stateSum(const UnitStatistics& figures, double UnitStatistics::Times::*state) {
    double sum = 0;
    for (int category = 1; category <= UnitStatistics::categoryCount; ++category)
        sum += figures.of(category).*state;
    return sum;
}

// The time spent in one category over its six states. Stopped time is included, although no member
// sums the stopped state over the categories; the category sums can therefore exceed the sums of
// waiting, working, failed, paused and set-up together.
double categorySum(const UnitStatistics::Times& times) {
    double sum = 0;
    for (double UnitStatistics::Times::*state : stateTimes)
        sum += times.*state;
    return sum;
}

// A share of the time the figures cover, as a fraction: 30 of 120 seconds gives 0.25. With nothing
// covered yet the answer is 0 instead of a division by zero.
double portion(double time, const UnitStatistics& figures) {
    return figures.coverage > 0 ? time / figures.coverage : 0;
}

// The object a value names as a unit's destination: a place a station's member "PE" hands out
// comes as an access, of the place or standing for it.
TolvaneObject* destinationValue(const TransientObject& value) {
    // Anything but an access goes through the ordinary conversion, which yields no object for
    // values such as numbers.
    if (value.getKind() != TransientObject::kindAccess)
        return value.getObjectIfObject();
    // An access object that stands for something else is replaced by its target. Any other object
    // behind the pointer is the destination itself, and a null pointer is passed on as null.
    auto* access = static_cast<TolvaneObject*>(value.getPointer());
    return access && access->isKindOf(TolvaneObjectAccess::Class())
               ? static_cast<TolvaneObjectAccess*>(access)->target()
               : access;
}

// The station that the list's entry in the row names: a node, or the station of a place or
// element; none for anything else.
Node* listedStation(const List& destinations, std::int32_t row) {
    // Only the first column is read; further columns of a table given as a destination list have
    // no effect.
    TransientObject entry;
    destinations.getCell(1, row, entry);
    TolvaneObject* named = destinationValue(entry);
    // A place or lane is led back to its station, because the list asks whole stations whether
    // they accept the unit. A null result makes moveToListed refuse the list.
    if (named && named->isKindOf(ProdElement::Class()))
        return static_cast<ProdElement*>(named)->stationNode();
    return named && named->isKindOf(Node::Class()) ? static_cast<Node*>(named) : nullptr;
}

// The integer reduced to a signed byte, its remainder by 4 with the value's sign.
int conveyingDirectionOf(std::int32_t value) {
    // The narrowing comes before the remainder: 5 gives 1 and -3 stays -3, while 130 becomes -126
    // as a signed byte and gives -2. The caller refuses negative results, so a large positive
    // number can be refused as negative.
    return static_cast<std::int8_t>(value) % 4;
}

} // namespace

// Builds the list in layers: the members of Node first, then those of the vector graphics while
// the unit has them, then the unit's own. Each layer receives the list gathered so far and hands
// it on, so the order of the calls is the order of the layers.
std::unique_ptr<MemberList> MatToken::memberTable() {
    std::unique_ptr<MemberList> base = Node::memberTable();
    // With vector graphics the icon members that mean nothing for a rectangle are taken out first.
    // The inner loop calls removeById once for each row the list held when the loop began, which
    // is enough for all names that share an id even if one call takes out a single row.
    if (vectorGraphics_) {
        // A rectangle is neither turned, mirrored nor zoomed as an icon is.
        for (const NwIconMember::Id id : {NwIconMember::objectAngle, NwIconMember::objectMirrored,
                                          NwIconMember::zoomX, NwIconMember::zoomY})
            for (std::size_t rows = base->count(); rows > 0; --rows)
                base->removeById(NwIcon::members, id);
        // The list is moved in and comes back extended; base is empty in between and must be
        // assigned again before it is used.
        base = MatTokenVectorGraphics::members.collectVisibleMembers(std::move(base));
    }
    // Added last, over the list of the base class and of the graphics.
    return members.collectVisibleMembers(std::move(base));
}

// A name from the vector graphics table is refused even while the unit has no vector graphics.
// Were it allowed, switching them on later would leave two members of the same name.
bool MatToken::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] {
        return !MatTokenVectorGraphics::members.find(name) && Node::canAddUserAttribute(name);
    });
}

// The unit's own table is asked first; the lambda passes the question to Node for names it does
// not have.
int MatToken::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

// The class number goes along with the table's row id, and names unknown to the table are passed
// to Node. handDestinationDown combines class number and member id in the same spirit when it
// notifies observers.
std::int32_t MatToken::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

// The entry for every read, write and call of a member by name. An assignment to Destination is
// taken out before the table sees it, so that setDestinationValue decides which kinds are allowed
// and its own message appears. Everything else goes through the table, and names the table lacks
// go to the vector graphics and then to Node.
bool MatToken::accessMember(MemberAccess& request) {
    // Destination names its own two kinds when the assigned value is neither.
    if (const ::MemberRow* row = members.find(request.name);
        row && row->id == Member::destination && request.mode == MemberAccess::assignment)
        return destinationMember(request);
    // The table looks up the name and passes the row's id to the first lambda. The second one runs
    // for names without a row here; its order lets the vector graphics members answer before those
    // of Node.
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            // A method call is no assignment either, so methods without a case below, such as
            // delete and setLength, arrive in readMember.
            const bool write = request.mode == MemberAccess::assignment;
            // The ids of the state members are computed by stateMember and not named one by one,
            // so they are recognised by their range before the switch.
            if (id >= Member::firstStatePortion && id <= Member::lastStateTime)
                return statisticsMember(id, request);
            // The members listed here have handlers that tell reading from writing themselves or
            // are methods. The rest falls through to writeMember or readMember according to the
            // mode.
            switch (id) {
            case Member::getStoragePlace:
                ProdElement::answerStoragePlace(prod_, request);
                return true;
            case Member::positionList:
                // Anything but a list value, and also a missing argument, is answered with an
                // out-of-range error; the argument's pointer is used as a list only after its kind
                // has been checked.
                if (request.argumentCount >= 1 &&
                    request.arguments[0]->getKind() == TransientObject::kindList)
                    positionList(*static_cast<List*>(request.arguments[0]->getPointer()));
                else
                    request.result->setErrorId(CommonMessages::outOfRange);
                return true;
            case Member::initStat:
                return initStatMember(request);
            case Member::stopped:
                return stoppedMember(request);
            case Member::move:
            case Member::transfer:
            case Member::insert:
                return moveMember(id, request);
            case Member::create:
                return createMember(request);
            case Member::outIn:
                return outInMember(request);
            case Member::destination:
                return destinationMember(request);
            case Member::vectorgraphicsActive:
                return vectorgraphicsActiveMember(request);
            default:
                break;
            }
            if (write)
                return writeMember(id, request);
            // Also takes the ids it has no case for, which it passes on to statisticsMember.
            return readMember(id, request);
        },
        [&] { return accessVectorGraphicsMember(request) || Node::accessMember(request); });
}

// Returning false means that the name is not answered here, and accessMember then asks Node.
// Without vector graphics that holds for each name, so their members are unknown to such a unit.
bool MatToken::accessVectorGraphicsMember(MemberAccess& request) {
    if (!vectorGraphics_)
        return false;
    return MatTokenVectorGraphics::members.accessMember(
        request,
        [&](std::int32_t id) {
            using VG = MatTokenVectorGraphics;
            // The settings' ids count from 1 and each has one bit in ownBits: id 1 gives bit 1, id
            // 3 gives bit 4. The ids and the bits therefore have to keep the same order.
            const auto bit = VG::OwnBit(1u << (id - 1));
            TransientObject& result = *request.result;
            if (request.mode != MemberAccess::assignment) {
                // A setting counts as the unit's own only if the unit has its own settings record
                // and this one setting was written on it. A record of its own may still hold
                // values taken over for the other settings.
                request.ownership =
                    (flags_ & ownVectorgraphic) && (vectorGraphics_->ownBits & bit) ? 1 : 0;
                switch (id) {
                case VG::colorMember:
                    result.setInteger(std::int32_t(vectorGraphics_->fillColor));
                    break;
                case VG::borderColorMember:
                    result.setInteger(std::int32_t(vectorGraphics_->borderColor));
                    break;
                case VG::borderWidthMember:
                    result.setInteger(vectorGraphics_->borderWidth);
                    break;
                case VG::directionArrowMember:
                    result.setBoolean(vectorGraphics_->directionArrow);
                    break;
                case VG::showStateMember:
                    result.setBoolean(vectorGraphics_->showState);
                    break;
                // Kept as a number and shown as a word; writing goes the opposite way through the
                // same word table.
                case VG::anilineDirectionMember:
                    result.setString(
                        findWordOf(VG::anilineDirectionWords, vectorGraphics_->anilineDirection));
                    break;
                }
                return true;
            }
            // The bit goes along so that the write can mark just this setting as the unit's own.
            return writeVectorGraphicsMember(id, bit, request);
        },
        [] { return false; });
}

// Tells and decides whether the unit is drawn as a vector graphic. The presence of the settings
// record is the state itself; there is no separate flag for it.
bool MatToken::vectorgraphicsActiveMember(MemberAccess& request) {
    if (request.mode != MemberAccess::assignment) {
        request.result->setBoolean(vectorGraphics_ != nullptr);
        request.ownership = (flags_ & ownVectorgraphicActive) ? 1 : 0;
        return true;
    }
    // Marked as the unit's own before the values are compared, so writing the value it already has
    // still ends the inheritance. The graphics are switched only when the value differs.
    flags_ |= ownVectorgraphicActive;
    if (const bool on = request.assigned->getBoolean(); on != (vectorGraphics_ != nullptr))
        setVectorGraphicsActive(on);
    return true;
}

// Checks the value completely before it changes anything: a refused width or direction leaves the
// drawing, the settings and the ownership as they were.
bool MatToken::writeVectorGraphicsMember(std::int32_t id, std::uint8_t ownBit,
                                         MemberAccess& request) {
    using VG = MatTokenVectorGraphics;
    const TransientObject& value = *request.assigned;
    TransientObject& result = *request.result;
    // 0 stands for no direction found, so no valid word may have that value in the word table.
    std::int32_t direction = 0;
    if (id == VG::borderWidthMember) {
        // Both bounds are allowed. The check also comes before the narrowing to eight bits further
        // down, which would otherwise change a large number silently.
        const std::int32_t width = value.getInteger();
        if (width < VG::noBorder || width > VG::widestBorder) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
    } else if (id == VG::anilineDirectionMember) {
        // A path that continues behind the member's name cannot be the target of an assignment.
        if (request.rest) {
            result.setErrorId(notAssignableMessage);
            return true;
        }
        const char* name = value.getString();
        // A missing string is treated like an unknown word: both leave direction at 0 and are
        // refused as out of range.
        direction = name ? std::int32_t(findWordValue(VG::anilineDirectionWords, name)) : 0;
        if (direction == 0) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
    }
    // What was drawn goes before a narrower border or another layout is drawn.
    applyAnimationPositions(nullptr, false);
    // A unit without its own record gets one before the write; otherwise the write would go to
    // settings the unit does not own.
    if (!(flags_ & ownVectorgraphic))
        makeVectorGraphicsOwn();
    // Taken after makeVectorGraphicsOwn, so that the reference is to the record the unit holds
    // from now on.
    VG& settings = *vectorGraphics_;
    switch (id) {
    case VG::colorMember:
        settings.fillColor = std::uint32_t(value.getInteger());
        break;
    case VG::borderColorMember:
        settings.borderColor = std::uint32_t(value.getInteger());
        break;
    case VG::borderWidthMember:
        settings.borderWidth = std::int8_t(value.getInteger());
        break;
    case VG::directionArrowMember:
        settings.directionArrow = value.getBoolean();
        break;
    case VG::showStateMember:
        settings.showState = value.getBoolean();
        break;
    case VG::anilineDirectionMember:
        settings.anilineDirection = std::uint8_t(direction);
        break;
    }
    // Marks only the written setting. accessVectorGraphicsMember reads this bit to report the
    // ownership.
    settings.ownBits |= ownBit;
    // Handed down after both the value and the bit are set, then drawn anew with the values now in
    // force.
    passVectorGraphicsDown();
    applyAnimationPositions(nullptr, false);
    return true;
}

// Serves move, transfer and insert alike. The checks run from the general to the particular: the
// calling context, the class, the state of the unit, and only then the arguments. An error text
// always takes the place of the boolean result.
bool MatToken::moveMember(std::int32_t id, MemberAccess& request) {
    const char* name = members.nameById(id, memberEnglish);
    // Moving changes the model, which a formula must not do while it is evaluated.
    if (Interpreter::statementsForbidden()) {
        request.result->setErrorIdString(notInFormulasMessage, name);
        return true;
    }
    if (isClass()) {
        request.result->setErrorIdString(notForClassesMessage, name);
        return true;
    }
    // The three ids must follow each other in the order of the transfer modes: move gives 0,
    // transfer 1 and insert 2. Another order in the id list would carry out a different kind of
    // move.
    const int mode = id - MatTokenMember::move;
    EventCtl* controller = eventController();
    // A text means refusal, null means the unit may be moved; the arguments are not looked at
    // before this is settled.
    if (const char* refusal = refusalOfUnitMove(mode, controller)) {
        request.result->setError(refusal);
        return true;
    }
    // A drain deletes the unit as it enters, and an observer told that the unit's job gave its
    // workers back may delete its station with it: the deletion waits until the move has ended.
    const KeptInUse busy(*this);
    // Without a destination the unit looks for its way itself, which needs a controller. If there
    // is none the answer is false and no error.
    if (request.argumentCount == 0) {
        const char* error = nullptr;
        const bool moved = controller && moveWithoutDestination(mode, *controller, error);
        if (error)
            request.result->setError(error);
        else
            request.result->setBoolean(moved);
        return true;
    }
    // Left empty when no position was given, which the functions below can tell from a position of
    // 0.
    std::optional<double> position;
    if (request.argumentCount > 1) {
        const TransientObject& given = *request.arguments[1];
        // Only numbers and lengths are positions. Other kinds are refused here, before
        // numericValue could turn them into some number.
        if (given.getKind() != TransientObject::kindInteger &&
            given.getKind() != TransientObject::kindReal &&
            given.getKind() != TransientObject::kindLength) {
            request.result->setError(notADestinationText);
            return true;
        }
        position = given.numericValue();
    }
    // The kind of the first argument chooses the way: a list of stations, an index among the
    // successors, or an object. A value that names no object reaches moveByMethodTo as null and is
    // judged there.
    const TransientObject& target = *request.arguments[0];
    const char* error = nullptr;
    bool moved = false;
    if (target.isListValue())
        moved = moveToListed(mode, target.getList(), position, controller, error);
    else if (target.getKind() == TransientObject::kindInteger)
        moved = moveToSuccessorAt(mode, target.getInteger(), position, controller, error);
    else
        moved = moveByMethodTo(mode, destinationValue(target), position, controller, error);
    if (error)
        request.result->setError(error);
    else
        request.result->setBoolean(moved);
    return true;
}

namespace {

// Where a method's index sends a unit: the node, or on a two-lane track the lane, behind the
// connector it leaves by. No destination where the connector leads through a frame interface
// to no node now, and no connector either where the index names none.
struct IndexedWay {
    // May be a station or a lane, hence the common base type.
    TolvaneObject* destination = nullptr;
    // Set without a destination it tells moveToSuccessorAt to let the unit wait at the interface;
    // both null means that the index leads nowhere.
    NwArc* connector = nullptr;
};

// The element under the leading end decides how the index is counted: on a two-lane track by the
// lane, elsewhere by the station's list of successors or predecessors.
IndexedWay indexedWay(MatToken& unit, const ProdElement& leading, Node& station,
                      std::int32_t index) {
    const bool forward = unit.movesForward();
    // A lane numbers the ways out at the end it drives towards, a reversing unit's at the other.
    if (leading.isKindOf(PE_PassiveLane::Class()) && station.isKindOf(Nw2Way::Class())) {
        // The casts rest on the two kind checks of the condition. A lane belonging to another sort
        // of station is handled like an ordinary element.
        const auto& track = static_cast<const Nw2Way&>(station);
        const Nw2Way::Lane lane = Nw2Way::letterOf(static_cast<const PE_PassiveLane&>(leading));
        // A way that is open now. If it leads onto a lane, that lane is the destination, since the
        // node alone would leave open which of the two lanes is meant; if there is no such element
        // the node is taken.
        if (const std::optional<Nw2Way::WayOut> way = track.wayOut(index, !forward, lane)) {
            ProdElement* onto = way->lane ? Nw2Way::elementBehind(*way) : nullptr;
            return {onto ? static_cast<TolvaneObject*>(onto) : way->node, way->connector};
        }
        // No open way: the connector alone is looked up, so that the caller can tell a closed
        // interface from an index that does not exist.
        const std::optional<Nw2Way::WayOut> gate = track.neighbourAt(index, !forward, lane);
        return {nullptr, gate ? gate->connector : nullptr};
    }
    // Against its direction the unit leaves by the station's entrance, towards a predecessor.
    const ArcList& connectors = forward ? station.successors() : station.predecessors();
    // Indexes count from 1, so 0, negative values and values above the number of connectors name
    // nothing.
    if (index < 1 || index > connectors.count())
        return {};
    // The stations are asked with the index as given, counting from 1, the connector list counts
    // from 0: index 1 is connectors.at(0).
    return {forward ? station.getSuccessor(index, &unit) : station.getPredecessor(index),
            connectors.at(index - 1)};
}

} // namespace

// Handles an integer destination. The index is resolved at the moment of the call, at the element
// that holds the unit's leading end, which need not be the one it is booked on.
bool MatToken::moveToSuccessorAt(int mode, std::int32_t index, std::optional<double> position,
                                 EventCtl* controller, const char*& error) {
    ProdElement* leading = content_ ? leadingSegment()->element : prod_;
    // A converter's exit is its side, which the converter chooses, not an index.
    if (leading && leading->isKindOf(PE_ConverterLine::Class())) {
        // Refused before the index is looked at, so the text is the same for existing and missing
        // successors.
        error = converterIndexText;
        return false;
    }
    // A unit without a station has no connectors. It gets an empty way, which goes to
    // moveByMethodTo as a null destination like an index that names nothing.
    Node* station = leading ? leading->stationNode() : nullptr;
    const IndexedWay way = station ? indexedWay(*this, *leading, *station, index) : IndexedWay{};
    // Both a found destination and a wholly unknown index go on to the common function, which
    // handles null. What remains is a connector without a destination, and a connector exists only
    // if there was a station, so the dereference below holds.
    if (way.destination || !way.connector)
        return moveByMethodTo(mode, way.destination, position, controller, error);
    // The connector leads to a frame interface that lets the unit through to no node now.
    if (stopForMethodMove(mode, position, controller, error))
        waitAtInterface(*controller, *station, *way.connector);
    // Waiting is no move, so the method answers false even though the unit may go on later.
    return false;
}

// Moves to the first station of the list that takes the unit; if none does, the unit stops and
// registers at all of them. With stations A, B and C of which B and C have room, it goes to B.
bool MatToken::moveToListed(int mode, const List* destinations, std::optional<double> position,
                            EventCtl* controller, const char*& error) {
    // Waiting at several stations makes sense for move alone; transfer and insert refuse a list.
    if (mode != transferByMove) {
        error = notADestinationText;
        return false;
    }
    // A missing or empty list is no error: both loops are skipped, and the unit is stopped and
    // waits without being registered anywhere.
    const std::int32_t count = destinations ? destinations->lastUsedRow() : 0;
    Node* taking = nullptr;
    for (std::int32_t row = 1; row <= count; ++row) {
        Node* station = listedStation(*destinations, row);
        // One entry that names no station spoils the whole list, even if an earlier one would take
        // the unit: the loop goes through to the end before anything moves.
        if (!station) {
            error = notADestinationText;
            return false;
        }
        // A unit cannot be moved to itself or into something that lies on it.
        if (station->isOrLiesIn(*this)) {
            error = ownContentText;
            return false;
        }
        // Once a station has been found the following ones are only checked, not asked for room.
        // Earlier entries take precedence.
        if (!taking && station->canAcceptUnit(*this, nullptr, -1))
            taking = station;
    }
    if (taking)
        return moveByMethodTo(mode, taking, position, controller, error);
    // If the unit could not be stopped for the move, it must not be registered either; a text in
    // error then tells why.
    if (!stopForMethodMove(mode, position, controller, error))
        return false;
    // The entries can be dereferenced without a check, as the first loop has returned for any that
    // names no station. A station listed twice is registered twice.
    for (std::int32_t row = 1; row <= count; ++row)
        registerAtStation(controller, *listedStation(*destinations, row));
    // Waiting for nothing in particular, it waits from now on all the same.
    blockBegin_ = controller->now();
    // False, since the unit has not moved yet; a registration may let it go later.
    return false;
}

// The user's own stop of a unit on a line. Reading tells whether the user stopped it, not whether
// it stands still for another reason. Writing false lets it go again, provided nothing else holds
// it.
bool MatToken::stoppedMember(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        result.setBoolean(hasFlag(userStopped));
        request.ownership = -1;
        return true;
    }
    const bool stop = request.assigned->getBoolean();
    // A unit that lies nowhere cannot be stopped. Writing false to it changes nothing and is
    // accepted without an error.
    if (!prod_) {
        if (stop)
            result.setErrorIdString(notForClassesMessage,
                                    members.nameById(Member::stopped, memberEnglish));
        return true;
    }
    // Nothing to release: without this return, writing false to a moving unit would restart it
    // needlessly, or give an error off the lines.
    if (!stop && !hasFlag(userStopped) && !hasFlag(stopped))
        return true;
    if (!prod_->isLine()) {
        result.setErrorId(onlyOnLinesMessage);
        return true;
    }
    EventCtl* controller = eventController();
    if (stop) {
        // Stopping twice must not halt the unit and mark it a second time.
        if (hasFlag(userStopped))
            return true;
        // Without a controller nothing is moving, and only the mark is set further down.
        if (controller) {
            // A planned exit would otherwise still take place after the stop. Events of other
            // types are not cancelled here.
            if (nextEv_ && nextEv_->type == moveStepEventType)
                cancelPendingEvent(*controller);
            updatePosition(*controller, false);
            // The units behind close up to where it stands.
            halt(*controller, true);
        }
        // Set after the unit has been brought up to now and halted, so that both steps still work
        // with the state in which it was travelling.
        setUserStopped(true);
        return true;
    }
    // The release takes back the mark and a speed remembered for later before it looks at whether
    // the unit may move, so both hold even if the line stays put.
    setUserStopped(false);
    forgetRememberedSpeed();
    // A line that does not accumulate moves as a whole. While it still counts units stopped by the
    // user, this one is released but stays where it is.
    if (!prod_->accumulates() && prod_->userStoppedCount() > 0)
        return true;
    // On an accumulating line each unit goes on for itself, so its waiting state ends here.
    if (prod_->accumulates())
        setWaiting(false);
    if (controller) {
        // The standstill has to be accounted for up to now before the new motion begins; otherwise
        // the unit would seem to have travelled since its last update.
        updatePosition(*controller, false);
        restartMoving(*controller, true);
    }
    return true;
}

// Derives a new unit from this one and places it at the destination. Room is asked for before
// anything is created, so a full destination costs no clone. The result is the new unit, or void
// if there was no room or the placing failed.
bool MatToken::createMember(MemberAccess& request) {
    TransientObject& result = *request.result;
    TolvaneObject* given = destinationValue(*request.arguments[0]);
    Node* node = nullptr;
    ProdElement* place = nullptr;
    if (given && given->isKindOf(Node::Class())) {
        node = static_cast<Node*>(given);
    } else if (given && given->isKindOf(ProdElement::Class())) {
        // A place or lane given directly is remembered beside its station, and insertUnit receives
        // both; a station alone leaves place null.
        place = static_cast<ProdElement*>(given);
        node = place->stationNode();
    }
    if (!node) {
        result.setError(notAPlaceText);
        return true;
    }
    // -1 stands for no position given. A negative position in the call has the same effect.
    const double position = request.argumentCount > 1 ? request.arguments[1]->numericValue() : -1;
    const bool copyRecord = request.argumentCount > 2 && request.arguments[2]->getInteger() != 0;
    // A place is asked about the position only if one was given; a station receives the value as
    // it is, including the -1.
    const bool fits =
        place ? (position >= 0 ? place->canAcceptAt(*this, position) : place->canAccept(*this))
              : node->canAcceptUnit(*this, nullptr, position);
    if (!fits) {
        result.setVoid();
        return true;
    }
    auto* clone = static_cast<MatToken*>(NwObj::cloneAndRepair(this, modeDerive));
    if (!clone) {
        result.setVoid();
        return true;
    }
    // The clone already exists as an object of its own, so it has to be deleted when the station
    // does not take it after all.
    if (!node->insertUnit(*clone, place, position, transferByInsert)) {
        clone->deleteObject();
        result.setVoid();
        return true;
    }
    // A class stands for many units, so its record cannot be given to a single one. The error
    // names argument 3, and the clone, which is already in its place by now, is deleted again.
    if (copyRecord && isClass()) {
        clone->deleteObject();
        result.setErrorIdArgs2(invalidArgumentMessage,
                               MsgArg::fromString(members.nameById(Member::create, memberEnglish)),
                               MsgArg::fromInt(3));
        return true;
    }
    // The clone gets the creation time as well, so that its life time counts from the start of the
    // original and not from now.
    if (copyRecord) {
        clone->creationTime_ = creationTime_;
        UnitStatistics figures;
        // The figures are those booked up to now. If none are gathered the clone keeps its own
        // state, and that is no error.
        if (currentFigures(figures)) {
            clone->takeStatistics(new UnitStatistics(figures));
        }
    }
    // Run last, so that the constructor method finds the unit in its place and with its copied
    // statistics.
    clone->runConstructorCtrl();
    result.setObject(clone);
    return true;
}

// Sets when the unit is to leave. There are three cases: an exit still planned is moved to another
// time, a finished unit is processed again if the second argument says so, and otherwise a new
// exit is planned.
bool MatToken::outInMember(MemberAccess& request) {
    TransientObject& result = *request.result;
    const double seconds = request.arguments[0]->numericValue();
    const bool processAgain = request.argumentCount > 1 && request.arguments[1]->getInteger() != 0;
    // The refusal for a negative time, used at two places because the cases judge the sign at
    // different moments.
    auto refuseTime = [&] {
        result.setErrorIdArgs2(invalidArgumentMessage,
                               MsgArg::fromString(members.nameById(Member::outIn, memberEnglish)),
                               MsgArg::fromInt(1));
        return true;
    };
    // On a line the time of the exit follows from the movement. Only a unit that has reached its
    // end can be given one; before that the call is refused.
    if (content_) {
        if (seconds < 0)
            return refuseTime();
        if (!isFinished()) {
            result.setError(outInOnLineText);
            return true;
        }
        remainingTime_ = 0;
    } else {
        // Off the segments the remaining time is marked as unknown, since the exit that is planned
        // next replaces it.
        remainingTime_ = -1;
    }
    // Entries at blocked successors belong to the former attempt to leave and must not bring the
    // unit on its way before the new time.
    clearBlockingEntries();
    EventCtl* controller = eventController();
    if (!controller)
        return true;
    // Null on a line, so the operating time and the repeated processing concern units on places
    // only.
    MatCarrier* station = !content_ && prod_ ? prod_->carrier() : nullptr;
    const EventRecord* pending = pendingEvent();
    // The unit is still being processed. A negative time here leaves the planned exit as it is,
    // which differs from the refusal further down.
    if (pending && pending->type == moveStepEventType && !isFinished()) {
        if (seconds < 0)
            return true;
        // The station had counted on the old end of processing, so it is told the planned time and
        // the new duration. With an exit due at 100, a call at 40 with 10 seconds brings it
        // forward to 50. An exit that is only held in memory is not running and is left out.
        if (station && station->unitCount() > 0 && !hasFlag(rememberedEv))
            station->addOperatingTime(*controller, pending->time, seconds);
    } else if (processAgain && station) {
        // To the station the unit has to look like one that has just arrived: not finished, its
        // exit not yet handled. The given time is kept on the unit for acceptUnit to find, so
        // these steps come before that call.
        setFinishedTime(-1);
        flags_ &= ~outHandled;
        setRememberedSpeedTime(seconds);
        station->acceptUnit(controller, *this);
        return true;
    } else if (seconds < 0) {
        return refuseTime();
    }
    // The time counts from now. This one call serves the postponed exit as well as the new one.
    scheduleEvent(controller, seconds, moveStepEventType, nullptr, false);
    return true;
}

// Starts the statistics afresh. Called for a class it does so for the class and the units derived
// from it, called for a unit for that unit alone.
bool MatToken::initStatMember(MemberAccess& request) {
    if (Interpreter::statementsForbidden()) {
        request.result->setErrorIdString(notInFormulasMessage, "initStat");
        return true;
    }
    // The optional argument decides whether the creation times start anew too; without it they are
    // kept.
    const bool creationTimes = request.argumentCount > 0 && request.arguments[0]->getInteger() != 0;
    // The wish is passed to the resets through this member instead of an argument. A value that is
    // already true stays true, and the former one is put back at the end, so the setting does not
    // outlast the call.
    const bool before = resetCreationTimes_;
    resetCreationTimes_ = before || creationTimes;
    // A unit without a controller has no time to start from and is left as it is.
    auto reset = [](MatToken& unit) {
        if (EventCtl* controller = unit.eventController())
            unit.resetStatistics(*controller);
    };
    reset(*this);
    if (isClass())
        for (std::int32_t i = 0; i < derivativeCount(); ++i)
            if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
                reset(*static_cast<MatToken*>(derived));
    resetCreationTimes_ = before;
    return true;
}

// Reads the member through accessMember like a method would and compares the outcome. An unknown
// name or a member that answers with an error equals nothing, so a filter using it passes over the
// unit instead of failing.
bool MatToken::attributeEquals(const ZYQ_TableStringEntry* name, const TransientObject& value) {
    TransientObject read;
    MemberAccess request;
    request.result = &read;
    request.name = name;
    if (!accessMember(request) || read.getKind() == TransientObject::kindError)
        return false;
    // Object, path and void are compared as the object they lead to, whatever the mixture.
    if (isObjectKind(read.getKind()) && isObjectKind(value.getKind())) {
        // A path compares by what it names; one that names nothing equals an empty value.
        NwObj* own = nullptr;
        // Both start as null, so two values that name nothing are equal.
        NwObj* given = nullptr;
        read.getObjectOrNull(own);
        value.getObjectOrNull(given);
        return own == given;
    }
    // Values of the same basic kind are compared directly. Differing kinds, such as an integer and
    // a real, are left to compare below.
    if (read.getKind() == value.getKind() && isBasicKind(read.getKind()))
        return TransientObject::isEqual(read, value);
    return read.compare(0, value);
}

// Fills the table with one row for each segment from the front of the unit to its rear: the
// station in column 1, the rear position in column 2, the front position in column 3. An
// overhanging end gets a row of its own without a station.
void MatToken::positionList(List& table) {
    // Emptied first, so that no rows of an earlier call remain when the unit now lies on fewer
    // elements.
    MatCarrier::clearUnitTable(table);
    table.setName((getPath().value_or(std::string{}) + "." +
                   members.nameById(MatTokenMember::positionList, memberEnglish))
                      .c_str());
    TransientObject cell;
    // The heading goes to row 0, the data begins in row 1.
    cell.setString("Position:");
    table.setCell(1, 0, cell, false);
    table.setColumnDataType(1, ldtObject);
    table.setColumnDataType(2, ldtLength);
    table.setColumnDataType(3, ldtLength);
    // The cur fields read below hold the positions of this moment only after the update.
    if (EventCtl* controller = eventController())
        updatePosition(*controller, true);
    std::int32_t row = 0;
    // Only a two-dimensional list can ask for rounded positions; other lists receive the exact
    // values.
    const bool rounded =
        table.isKindOf(List2D::Class()) && static_cast<const List2D&>(table).roundsPositions();
    auto position = [&](double value) {
        // Rounds to six decimals, halves upwards: 1.23456789 becomes 1234567.89, plus 0.5 and cut
        // down 1234568, and so 1.234568.
        return rounded ? std::floor(value * 1000000 + 0.5) * 1e-6 : value;
    };
    // Advances the shared row counter before it writes, so rows added by hand and by this lambda
    // follow each other without gaps.
    auto addRow = [&](NwObj* node, double rear, double front) {
        ++row;
        cell.setObject(node);
        ProdElement::writeCell(table, 1, row, cell);
        cell.setLength(position(rear));
        ProdElement::writeCell(table, 2, row, cell);
        cell.setLength(position(front));
        ProdElement::writeCell(table, 3, row, cell);
    };
    // On a place there are no positions along a track: the station alone is listed, and columns 2
    // and 3 stay empty.
    if (!content_) {
        ++row;
        cell.setObject(stationNode());
        ProdElement::writeCell(table, 1, row, cell);
        return;
    }
    table.setColumnWidth(2, 15);
    table.setColumnWidth(3, 10);
    // The part in front that lies on no element. Its length is the offset at which the first
    // segment begins, written with a negative sign in the front column.
    if (flags_ & frontBeyondLine) {
        ++row;
        cell.setLength(-content_->curFrontOffset);
        ProdElement::writeCell(table, 3, row, cell);
    }
    // The rear position is derived from the front one: with the front at 10 and the segment
    // covering the unit from offset 1 to offset 4, the rear lies at 10 - 4 + 1 = 7.
    for (PosSeg* segment = content_; segment; segment = segment->nextOfUnit)
        addRow(segment->element ? segment->element->stationNode() : nullptr,
               segment->curPos - segment->curRearOffset + segment->curFrontOffset, segment->curPos);
    // The part behind that lies on no element: of a unit 5 long whose last segment ends at offset
    // 3, the remaining 2 are written as -2 in the rear column.
    if (flags_ & backBeyondLine) {
        ++row;
        cell.setLength(-(extent() - content_->lastOfUnit()->curRearOffset));
        ProdElement::writeCell(table, 2, row, cell);
    }
}

// A refusal that carries its own message also names the unit that stands in the way, which tells
// the user more than the general text; the fallback is for refusals without one.
void MatToken::setRefusalError(TransientObject& result, const Refusal& refusal,
                               std::uint32_t fallback) {
    if (refusal.message)
        result.setErrorIdObject(refusal.message, refusal.unit);
    else
        result.setErrorId(fallback);
}

// Like setRefusalError, except that the general answer is a text and not a message number.
void MatToken::setBookingPointRefusalError(TransientObject& result, const Refusal& refusal) {
    if (refusal.message)
        result.setErrorIdObject(refusal.message, refusal.unit);
    else
        result.setError(MatTokenMessage::cannotChangeBookingPoint);
}

// Answers the reading of members and also the calls of delete, setLength and num. True means
// answered, errors included; false means that the id has no value to read here.
bool MatToken::readMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Tells the caller whether the value was set on this unit itself or comes from its origin.
    // Members for which this makes no sense leave the request's ownership untouched.
    auto own = [&](Flag flag) { request.ownership = hasFlag(flag) ? 1 : 0; };
    // With an odd orientation the unit travels sideways, so its width lies along the track and
    // takes the part of the length.
    const bool across = (currentOrientation_ & 1) != 0;
    EventCtl* controller = eventController();
    // Does nothing without a controller; the values of the last update are then answered.
    // Positions are read with a preview, speed and acceleration after a full update.
    auto bringUpToDate = [&](bool preview) {
        if (controller)
            updatePosition(*controller, preview);
    };
    switch (id) {
    case Member::xPos:
        request.ownership = 1;
        result.setInteger(positionX());
        return true;
    case Member::yPos:
        request.ownership = 1;
        result.setInteger(positionY());
        return true;
    case Member::zPos:
        request.ownership = 1;
        result.setInteger(0);
        return true;
    // The measure along the direction of travel, unlike MULength, which is the same however the
    // unit is turned.
    case Member::length:
        own(ownLength);
        result.setLength(across ? measures_->width : measures_->length);
        return true;
    case Member::muLength:
        own(ownLength);
        result.setLength(measures_->length);
        return true;
    case Member::muWidth:
        own(ownWidth);
        result.setLength(measures_->width);
        return true;
    case Member::muHeight:
        own(ownHeight);
        result.setLength(measures_->height);
        return true;
    case Member::muHeightWithContent:
        result.setLength(heightWithContent());
        return true;
    case Member::bookPntLRelative:
        own(ownBookPntL);
        result.setNumber(TransientObject::kindReal, measures_->bookPntLRel);
        return true;
    case Member::bookPntWRelative:
        own(ownBookPntW);
        result.setNumber(TransientObject::kindReal, measures_->bookPntWRel);
        return true;
    case Member::bookPntHRelative:
        own(ownBookPntH);
        result.setNumber(TransientObject::kindReal, measures_->bookPntHRel);
        return true;
    // Only the relative booking point is stored, the absolute one is computed: 0.25 on a length of
    // 2 m gives 0.5 m. Both report the same ownership for that reason.
    case Member::bookPntL:
        own(ownBookPntL);
        result.setLength(measures_->bookPntLRel * measures_->length);
        return true;
    case Member::bookPntW:
        own(ownBookPntW);
        result.setLength(measures_->bookPntWRel * measures_->width);
        return true;
    case Member::bookPntH:
        own(ownBookPntH);
        result.setLength(measures_->bookPntHRel * measures_->height);
        return true;
    // Follows the direction of travel like Length, so the ownership is taken from the booking
    // point of the dimension that lies along the track.
    case Member::bookPnt:
        own(across ? ownBookPntW : ownBookPntL);
        result.setLength(bookingOffset());
        return true;
    case Member::conveyingDirection:
        result.setInteger(currentOrientation_);
        return true;
    case Member::previousLocation: {
        result.setObjectOrAccess(previousLocation());
        return true;
    }
    case Member::locationInFrame: {
        // The result is the end of the path; something that follows it, like a further member
        // name, is reported as unknown.
        if (request.rest) {
            result.setErrorIdString(unknownIdentifierMessage, request.rest);
            return true;
        }
        // A unit may lie on another unit. The search goes outwards past all of them to the first
        // location that is no unit; a unit that lies nowhere gives an empty object.
        NwObj* place = location();
        while (place && place->isKindOf(Class()))
            place = place->location();
        result.setObject(place);
        return true;
    }
    case Member::frontMU: {
        const PosSeg* ahead = segmentAheadOfFirst();
        result.setObject(ahead ? ahead->unit : nullptr);
        return true;
    }
    // Behind means towards the entrance of the element, or towards its exit if the last segment
    // lies turned round on it. A unit that is on no segment has nobody behind it.
    case Member::rearMU: {
        const PosSeg* last = content_ ? content_->lastOfUnit() : nullptr;
        const PosSeg* behind = !last                ? nullptr
                               : last->differentDir ? last->towardsExit()
                                                    : last->towardsEntrance();
        result.setObject(behind ? behind->unit : nullptr);
        return true;
    }
    case Member::frontLocation:
    case Member::rearLocation:
    case Member::frontPos:
    case Member::rearPos:
        return endMember(id, request);
    case Member::bookPos:
        bringUpToDate(true);
        result.setLength(bookingPosition());
        return true;
    // The sign refers to the element, not to the unit: at 2 m/s against the direction of the
    // element under the booking point the answer is -2. Off the segments there is no such
    // direction, and the speed is answered as it is.
    case Member::currentSpeed:
    case Member::movingSpeed:
        bringUpToDate(false);
        result.setSpeed(bookPos_ && runsAgainst(*bookPos_) ? -motion().currentSpeed
                                                           : motion().currentSpeed);
        return true;
    // The same change of sign as for the speed, so that both members fit together: a vehicle going
    // backwards and getting faster shows two negative values.
    case Member::currentAcceleration:
    case Member::movingAcceleration:
        bringUpToDate(false);
        result.setAcceleration(bookPos_ && runsAgainst(*bookPos_) ? -motion().lastA
                                                                  : motion().lastA);
        return true;
    case Member::collided:
        result.setBoolean(hasFlag(bmpd));
        return true;
    case Member::waitingState:
    case Member::prodWaiting:
        // A unit that lies nowhere counts as waiting. On a blocked element it is neither waiting
        // nor in process, so both members can be false at once.
        result.setBoolean(!prod_ || (hasFlag(waiting) && !prod_->isBlocked()));
        return true;
    case Member::prodInProcess:
        result.setBoolean(prod_ && !hasFlag(waiting) && !prod_->isBlocked());
        return true;
    case Member::prodOnFailed:
        result.setBoolean(prod_ && prod_->isFailed());
        return true;
    case Member::prodOnPaused:
        result.setBoolean(prod_ && prod_->isPaused());
        return true;
    case Member::finished:
        // A finished time of -1 means not finished yet. While the element is blocked the unit
        // cannot leave, so it does not count as ready either.
        result.setBoolean(finishedTime_ != -1 && prod_ && !prod_->isBlocked());
        return true;
    // Instance 0 is the object itself, for classes as well as units. Other numbers are searched
    // for by a class only; a unit, or a class that does not find the number, answers void.
    case Member::num: {
        const std::int32_t instance = request.arguments[0]->getInteger();
        if (instance == 0)
            result.setObject(this);
        else if (MatToken* unit = isClass() ? findInstance(instance) : nullptr)
            result.setObject(unit);
        else
            result.setVoid();
        return true;
    }
    // Number and creation time belong to a single unit; a class answers with an error rather than
    // a meaningless value.
    case Member::getNo:
    case Member::creationTime:
        if (isClass())
            result.setErrorIdString(notForClassesMessage, members.nameById(id, memberEnglish));
        else if (id == Member::getNo)
            result.setInteger(no_);
        else
            result.setTime(creationTime_);
        return true;
    case Member::entryTime:
        result.setTime(entryTime_);
        return true;
    case Member::finishedTime:
        result.setTime(finishedTime_);
        return true;
    case Member::timeToOutEvent:
        // -1 stands for no exit planned. This includes an event of another type, an event only
        // held in memory, whose time does not run, and a model without a controller.
        result.setTime(nextEv_ && !hasFlag(rememberedEv) && nextEv_->type == moveStepEventType &&
                               controller
                           ? nextEv_->time - controller->now()
                           : -1);
        return true;
    case Member::remainingProcTime:
        // On a line the time left depends on the movement and not on processing, hence -1.
        result.setTime(content_ ? -1 : remainingProcessingTime());
        return true;
    case Member::blockingStarttime:
        result.setTime(blockBegin_);
        return true;
    // Methods without a result come here since a call is not an assignment.
    case Member::deleteUnit:
        return deleteMember(request);
    case Member::setLength:
        return setLengthMember(request);
    case Member::prodStatOn:
        own(ownStatistics);
        result.setBoolean(statisticsOn());
        return true;
    case Member::statisticsOn:
        // Only ever written.
        return false;
    // The remaining ids are those of the statistics; statisticsMember answers false if even it
    // does not know one.
    default:
        return statisticsMember(id, request);
    }
}

// Answers assignments. A refused change still returns true, with the error in the result, because
// the member itself was found.
bool MatToken::writeMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Read once for all cases. Those that need a truth value ask the assigned value again
    // themselves.
    const double value = request.assigned->numericValue();
    const bool across = (currentOrientation_ & 1) != 0;
    Refusal refusal;
    switch (id) {
    case Member::xPos:
    case Member::yPos:
    case Member::zPos:
        result.setErrorId(notSupportedMessage);
        return true;
    // As in reading, a unit lying sideways changes its width. Its booking point stays in place, so
    // the unit grows or shrinks to both sides of it.
    case Member::length:
        if (across ? !changeWidth(value, measures_->width, true, keepBookingPoint, refusal)
                   : !changeLength(value, measures_->length, true, keepBookingPoint, refusal))
            setRefusalError(result, refusal, MatTokenMessage::cannotChangeLength);
        return true;
    case Member::muLength:
        if (!changeLength(value, measures_->length, true, keepBookingPoint, refusal))
            setRefusalError(result, refusal, MatTokenMessage::cannotChangeLength);
        return true;
    case Member::muWidth:
        if (!changeWidth(value, measures_->width, true, keepBookingPoint, refusal))
            setRefusalError(result, refusal, MatTokenMessage::cannotChangeWidth);
        return true;
    case Member::muHeight:
        if (!changeHeight(value, measures_->height, true, refusal))
            setRefusalError(result, refusal, MatTokenMessage::cannotChangeLength);
        return true;
    case Member::muHeightWithContent:
        setHeightWithContent(value);
        return true;
    // An absolute booking point is converted to a fraction first, so the change itself exists in
    // the relative form only.
    case Member::bookPntLRelative:
    case Member::bookPntL:
        writeBookingPoint(Member::bookPntLRelative,
                          id == Member::bookPntL ? fractionOf(value, measures_->length) : value,
                          request);
        return true;
    // The same for the width, whichever way the unit is turned.
    case Member::bookPntWRelative:
    case Member::bookPntW:
        writeBookingPoint(Member::bookPntWRelative,
                          id == Member::bookPntW ? fractionOf(value, measures_->width) : value,
                          request);
        return true;
    // The height has no part in the movement along a track, yet goes the same way through
    // writeBookingPoint.
    case Member::bookPntHRelative:
    case Member::bookPntH:
        writeBookingPoint(Member::bookPntHRelative,
                          id == Member::bookPntH ? fractionOf(value, measures_->height) : value,
                          request);
        return true;
    // Example: writing 1 on a unit of length 4 gives 0.25. With orientation 2 the unit is turned
    // round, and 1 - 0.25 = 0.75 is stored as the relative booking point.
    case Member::bookPnt: {
        // Along the direction of travel: a turned unit counts from its other end.
        const double along =
            across ? fractionOf(value, measures_->width) : fractionOf(value, measures_->length);
        writeBookingPoint(across ? Member::bookPntWRelative : Member::bookPntLRelative,
                          currentOrientation_ >= 2 ? 1 - along : along, request);
        return true;
    }
    case Member::conveyingDirection: {
        // The value is cut to an integer and reduced first, so 5 is the same as 1. If this is the
        // present direction nothing is turned and nothing can be refused.
        const int direction = conveyingDirectionOf(truncatedInt32(value));
        if (direction == currentOrientation_)
            return true;
        // Checked before the conversion to an unsigned byte, which would turn a negative direction
        // into a large one.
        if (direction < 0)
            result.setErrorId(CommonMessages::negativeValue);
        else if (!turnTo(static_cast<std::uint8_t>(direction), eventController()))
            result.setError(cannotChangeDirectionText);
        return true;
    }
    case Member::currentSpeed:
        // Only a vehicle on a track takes a speed; other units keep the conveyor's.
        return true;
    case Member::prodStatOn:
    case Member::statisticsOn:
        // The setting becomes the unit's own even if its value stays the same. Since
        // toggleStatistics can only reverse it, it is called only when the wish and the present
        // state differ.
        setFlag(ownStatistics, true);
        if (request.assigned->getBoolean() != statisticsOn())
            toggleStatistics();
        return true;
    default:
        // The table's check lets through writes of writable rows only.
        return false;
    }
}

// A dimension of 0 has no meaningful fraction, and the booking point is then put at the start
// instead of dividing by zero.
double MatToken::fractionOf(double value, double dimension) {
    return dimension > 0 ? value / dimension : 0;
}

// Takes the fraction for one of the three dimensions together with the value it replaces. The ids
// are the relative ones; the absolute names have been converted by the caller.
void MatToken::writeBookingPoint(std::int32_t relativeMember, double fraction,
                                 MemberAccess& request) {
    Refusal refusal;
    bool changed = false;
    switch (relativeMember) {
    case Member::bookPntLRelative:
        changed = changeBookPntLRel(fraction, measures_->bookPntLRel, true, refusal);
        break;
    case Member::bookPntWRelative:
        changed = changeBookPntWRel(fraction, measures_->bookPntWRel, true, refusal);
        break;
    // Stands for the height, the only other id that writeMember passes.
    default:
        changed = changeBookPntHRel(fraction, measures_->bookPntHRel, true, refusal);
        break;
    }
    // The result stays untouched after a success.
    if (!changed)
        setBookingPointRefusalError(*request.result, refusal);
}

// Changes the measure along the track and lets the caller choose which part of the unit stays
// where it is: the front, the rear, the booking point or the middle, as the mode says.
bool MatToken::setLengthMember(MemberAccess& request) {
    const char* name = members.nameById(Member::setLength, memberEnglish);
    const double value = request.arguments[0]->numericValue();
    int mode = truncatedInt32(request.arguments[1]->numericValue());
    // The mode has to be a whole number within the range of the constants. The second comparison
    // catches fractions: 1.5 is cut to 1, which differs from 1.5, and is refused.
    if (mode < keepFront || mode > keepMiddle || request.arguments[1]->numericValue() != mode) {
        request.result->setErrorIdArgs2(invalidArgumentMessage, MsgArg::fromString(name),
                                        MsgArg::fromInt(2));
        return true;
    }
    // The user means the front in the direction of travel, changeLength the front of the unit
    // itself. Going backwards these are opposite ends, so any mode but the middle is swapped:
    // keeping the front becomes keeping the rear, all others become keeping the front.
    if (movingBackwards_ && mode != keepMiddle)
        mode = mode == keepFront ? keepRear : keepFront;
    Refusal refusal;
    // Across the track the width takes the part of the length, as for the Length member.
    const bool changed = (currentOrientation_ & 1) != 0
                             ? changeWidth(value, measures_->width, true, mode, refusal)
                             : changeLength(value, measures_->length, true, mode, refusal);
    if (!changed) {
        if (refusal.message)
            request.result->setErrorIdObject(refusal.message, refusal.unit);
        else
            request.result->setError("");
    }
    return true;
}

// Deletes the unit on behalf of a method that may itself have been started by this unit.
bool MatToken::deleteMember(MemberAccess& request) {
    const char* name = members.nameById(Member::deleteUnit, memberEnglish);
    if (isClass()) {
        request.result->setErrorIdString(notForClassesMessage, name);
        return true;
    }
    if (Interpreter::statementsForbidden()) {
        request.result->setErrorIdString(notInFormulasMessage, name);
        return true;
    }
    // Registered before the deletion, while the object can still be handed over, because the
    // running methods may still refer to it. After deleteObject nothing here touches the unit any
    // more; a later addition must keep to that.
    RunningChain::keepDeletedObject(*this);
    deleteObject();
    return true;
}

// Reached in two ways: assignments come directly from accessMember, before the table checks their
// type, and reading comes through the switch there.
bool MatToken::destinationMember(MemberAccess& request) {
    if (request.mode != MemberAccess::assignment) {
        request.ownership = hasFlag(ownDestination) ? 1 : 0;
        request.result->setObject(resolveDestination());
        return true;
    }
    // Only the kind of the value can lead to a refusal. A path that leads to no object is
    // accepted, as it is resolved only when read.
    if (!setDestinationValue(*request.assigned)) {
        const char* name = members.nameById(Member::destination, memberEnglish);
        request.result->setError((std::string("Illegal assignment to ") + name +
                                  " since the right side is not of data type string or object.")
                                     .c_str());
    }
    return true;
}

// Finds the object at the moment of reading, so a destination stored as a text follows objects
// that are created or renamed later. Null means that none was set or that nothing has this name.
NwObj* MatToken::resolveDestination() const {
    if (!destination_ || destination_->isVoid())
        return nullptr;
    NwObj* context = location();
    // A relative path is looked up from the frame the unit is in, however deep it lies on vehicles
    // or containers. The climb ends at the first frame or at the root folder; a unit that lies
    // nowhere leaves the context empty.
    while (context && !context->isKindOf(Network::Class()) && context != NwObjFolder::rootFolder())
        context = context->location();
    return destination_->resolveObject(context);
}

// False tells the caller that the kind is not suitable, and nothing has been changed then. A void
// value is allowed and empties the destination.
bool MatToken::setDestinationValue(const TransientObject& value) {
    const std::uint8_t kind = value.getKind();
    if (kind != TransientObject::kindString && !isObjectKind(kind))
        return false;
    // Without a destination of its own the pointer leads to the one shared with the origin.
    // Writing there would change the origin and all who follow it, so a new one is created first.
    if (!(flags_ & ownDestination) || !destination_)
        destination_ = PathVar::create();
    flags_ |= ownDestination;
    if (kind == TransientObject::kindString)
        destination_->assignText(value.getString());
    else
        destination_->assignObject(value.getObjectIfObject());
    // Called even if the pointer stayed the same, because the observers have to learn of the new
    // content.
    handDestinationDown();
    return true;
}

// Gives up the unit's own destination and shares that of its origin again. Nothing happens if it
// has none of its own or if the origin is no unit.
void MatToken::followOriginDestination() {
    NwObj* from = origin();
    if (!(flags_ & ownDestination) || !from || !from->isKindOf(Class()))
        return;
    // Only a destination of its own may be destroyed; a shared one belongs to the object further
    // up that has set it.
    if (destination_)
        PathVar::destroy(destination_);
    // From here to handDestinationDown the derivatives still hold the pointer to the destroyed
    // path, so nothing that could read their destination may come in between.
    destination_ = static_cast<MatToken*>(from)->destination_;
    flags_ &= ~ownDestination;
    handDestinationDown();
}

// Passes a changed destination on to all derivatives that follow this unit, down to any depth, and
// notifies the observers at each of them.
void MatToken::handDestinationDown() {
    // The member's number for observers has the class number in its upper part and the id in the
    // lower 16 bits.
    notifyObservers((classNumber << 16) + Member::destination);
    destinationChanged();
    // The descent ends at a unit with its own destination: neither it nor what is derived from it
    // is affected, as those follow that unit.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived && derived->isKindOf(Class()))
            if (auto* unit = static_cast<MatToken*>(derived); !unit->hasFlag(ownDestination)) {
                // The pointer is copied, not the path, so exactly one object owns it and the
                // others only refer to it.
                unit->destination_ = destination_;
                unit->handDestinationDown();
            }
}

// The figures a statistics member reads: a unit's record booked up to now (the record itself
// stays), a class's own record with those of its derivatives.
bool MatToken::currentFigures(UnitStatistics& figures) const {
    // Room for statisticsAsBooked to work in. It has to live until the figures have been copied
    // from the record.
    UnitStatistics fresh;
    const UnitStatistics* record = statisticsAsBooked(fresh);
    // No statistics are gathered for this unit; the callers turn that into an error, an empty
    // answer or a skipped row.
    if (!record)
        return false;
    // All further adding and booking happens in this copy, so reading statistics never changes
    // what is recorded.
    figures = *record;
    if (isClass()) {
        // The call repeats itself for derived classes, which in turn bring in their own
        // derivatives. A derivative without statistics is passed over and does not spoil the sum.
        for (std::int32_t i = 0; i < derivativeCount(); ++i)
            if (NwObj* derived = derivativeAt(i); derived && derived->isKindOf(Class())) {
                UnitStatistics theirs;
                const auto* unit = static_cast<const MatToken*>(derived);
                if (!unit->currentFigures(theirs))
                    continue;
                figures.add(theirs);
                // A deleted unit's life time is in its class's record, a live one has none.
                if (unit->isClass())
                    figures.lifeTime += theirs.lifeTime;
            }
    } else if (EventCtl* controller = eventController()) {
        // A live unit's life time is what bookUpTo returns for now. Without a controller there is
        // no present time, and the figures stay as they were last booked.
        figures.lifeTime = figures.bookUpTo(*this, *controller);
    }
    return true;
}

// Fills eight fractions in a fixed order: production, transport and storage, then waiting,
// working, failed, paused and set-up. False means there is nothing to show, and the array is then
// left unchanged.
bool MatToken::statisticsShares(std::array<double, 8>& shares) const {
    UnitStatistics figures;
    if (!eventController() || !currentFigures(figures))
        return false;
    // The order here is the order of the array; its eight entries have to match the size of
    // shares, over which the loop runs.
    const double times[] = {categorySum(figures.of(UnitStatistics::production)),
                            categorySum(figures.of(UnitStatistics::transport)),
                            categorySum(figures.of(UnitStatistics::storage)),
                            stateSum(figures, &UnitStatistics::Times::wait),
                            stateSum(figures, &UnitStatistics::Times::work),
                            stateSum(figures, &UnitStatistics::Times::fault),
                            stateSum(figures, &UnitStatistics::Times::pause),
                            stateSum(figures, &UnitStatistics::Times::setUp)};
    // With nothing covered yet each share is 1 here, whereas portion answers 0 in that case. For
    // this reason the helper is not used.
    for (std::size_t i = 0; i < shares.size(); ++i)
        shares[i] = figures.coverage > 0 ? times[i] / figures.coverage : 1;
    return true;
}

// Answers all statistics members from one set of figures. It is also the last resort of
// readMember, so an id it does not know gives false.
bool MatToken::statisticsMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    UnitStatistics figures;
    // Comes before the ids are told apart, so without statistics any id that arrives here gets
    // this error.
    if (!currentFigures(figures)) {
        result.setErrorIdArgs2(notGatheredMessage, MsgArg::fromObjectName(this),
                               MsgArg::fromString(members.nameById(id, memberEnglish)));
        return true;
    }
    // The shares come first, the times after them, each block ordered as stateMember computes it.
    if (id >= Member::firstStatePortion && id <= Member::lastStateTime) {
        const bool isTime = id >= Member::firstStateTime;
        const int index = id - (isTime ? Member::firstStateTime : Member::firstStatePortion);
        // The reverse of stateMember: index 10 gives category 10 / 6 + 1 = 2, transport, and state
        // 10 % 6 = 4, set-up. The 1 is added because UnitStatistics counts its categories from 1.
        const double time =
            figures.of(index / statesPerCategory + 1).*stateTimes[index % statesPerCategory];
        if (isTime)
            result.setTime(time);
        else
            result.setNumber(TransientObject::kindReal, portion(time, figures));
        return true;
    }
    switch (id) {
    case Member::statisticsStartProd:
        result.setTime(figures.start);
        return true;
    case Member::statCount:
        // A single unit is not a collection, so its count is 0, not 1.
        result.setInteger(isClass() ? countStatisticsUnits() : 0);
        return true;
    case Member::statDeleted:
        result.setInteger(isClass() ? figures.noOfDestructions : 0);
        return true;
    case Member::statAvgLifeSpan:
        // For a class the life times of the deleted units are divided by their number: 300 seconds
        // over 4 units give 75. Before the first deletion, and for a single unit, the life time is
        // answered undivided.
        result.setTime(isClass() && figures.noOfDestructions > 0
                           ? figures.lifeTime / figures.noOfDestructions
                           : figures.lifeTime);
        return true;
    // The three ids are turned into the category by their distance from the first one, so they
    // must follow each other in the order of the constants of UnitStatistics.
    case Member::productionTimePortion:
    case Member::transportTimePortion:
    case Member::storageTimePortion:
        result.setNumber(TransientObject::kindReal,
                         portion(categorySum(figures.of(id - Member::productionTimePortion +
                                                        UnitStatistics::production)),
                                 figures));
        return true;
    // The old name for the blocked time is answered with the waiting time.
    case Member::waitTimePortion:
    case Member::blockTimeStat:
        result.setNumber(TransientObject::kindReal,
                         portion(stateSum(figures, &UnitStatistics::Times::wait), figures));
        return true;
    case Member::workTimePortion:
        result.setNumber(TransientObject::kindReal,
                         portion(stateSum(figures, &UnitStatistics::Times::work), figures));
        return true;
    case Member::failTimePortion:
        result.setNumber(TransientObject::kindReal,
                         portion(stateSum(figures, &UnitStatistics::Times::fault), figures));
        return true;
    case Member::pauseTimePortion:
        result.setNumber(TransientObject::kindReal,
                         portion(stateSum(figures, &UnitStatistics::Times::pause), figures));
        return true;
    case Member::setUpTimePortion:
        result.setNumber(TransientObject::kindReal,
                         portion(stateSum(figures, &UnitStatistics::Times::setUp), figures));
        return true;
    // The outdated interruption share combines two states that now have members of their own; 0.1
    // paused and 0.05 failed give 0.15.
    case Member::intTimeStat:
        result.setNumber(TransientObject::kindReal,
                         portion(stateSum(figures, &UnitStatistics::Times::pause) +
                                     stateSum(figures, &UnitStatistics::Times::fault),
                                 figures));
        return true;
    default:
        return false;
    }
}

// Counts the units derived from a class for which statistics are gathered. Derived classes are not
// counted themselves but replaced by the count of their own units.
std::int32_t MatToken::countStatisticsUnits() const {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived && derived->isKindOf(Class())) {
            const auto* unit = static_cast<const MatToken*>(derived);
            // For a class the call goes one level deeper; a unit adds 1 if its statistics are on,
            // otherwise 0.
            count += unit->isClass() ? unit->countStatisticsUnits() : unit->statisticsOn() ? 1 : 0;
        }
    return count;
}

namespace {

// The columns of a statistics table row that hold the states' shares of a category: the
// production category's; transport and storage follow each six further on.
struct ShareColumn {
    // A pointer to member, so that one row of the array serves each category.
    double UnitStatistics::Times::*state;
    // The column for production; a category counted from 0 adds six times its number.
    std::int32_t column;
};
// The order of the columns, which differs from that of stateTimes, so an index into one array must
// not be used for the other. productStatistics takes its order of states from here as well.
constexpr ShareColumn shareColumns[] = {
    {&UnitStatistics::Times::work, 84},  {&UnitStatistics::Times::setUp, 85},
    {&UnitStatistics::Times::wait, 86},  {&UnitStatistics::Times::stopped, 87},
    {&UnitStatistics::Times::fault, 88}, {&UnitStatistics::Times::pause, 89},
};
// Three categories fill the columns 84 to 89, 90 to 95 and 96 to 101. The counts begin right after
// them at 102, so a further state or category would need other column numbers.
constexpr std::int32_t shareColumnsPerCategory = 6;
constexpr std::int32_t statCountColumn = 102;
constexpr std::int32_t statDeletedColumn = 103;
// The mean life time for a class, the unit's own for a single unit.
constexpr std::int32_t lifeTimeColumn = 104;
constexpr std::int32_t startColumn = 83;

} // namespace

// Writes the figures into one row of a table that the caller provides. False means that nothing
// was written, so the caller can use the same row for the next object.
bool MatToken::statisticsRows(List& table, std::int32_t row) const {
    UnitStatistics figures;
    EventCtl* controller = eventController();
    // A live unit needs the controller for the time of the reading; a class can be evaluated
    // without one.
    if ((!isClass() && !controller) || !currentFigures(figures))
        return false;
    if (isClass()) {
        table.setCellInteger(row, statCountColumn, countStatisticsUnits());
        table.setCellInteger(row, statDeletedColumn, figures.noOfDestructions);
        // At least 1 as the divisor: as long as no unit has been deleted this avoids a division by
        // zero.
        table.setCellTime(row, lifeTimeColumn,
                          figures.lifeTime / std::max(figures.noOfDestructions, 1));
    } else {
        table.setCellTime(row, lifeTimeColumn, figures.lifeTime);
    }
    table.setCellTime(row, startColumn, figures.start);
    // The shares are written as percentages, unlike in the members: 0.25 becomes 25. The set-up
    // share of storage, category 2, goes to column 85 + 2 * 6 = 97.
    for (int category = 0; category < UnitStatistics::categoryCount; ++category)
        for (const ShareColumn& share : shareColumns)
            table.setCellReal(row, share.column + category * shareColumnsPerCategory,
                              portion(figures.of(category + 1).*share.state, figures) * 100);
    // Only the row of a single unit carries its path and the time at which it was read. The
    // controller is certain to exist here, since a unit without one has returned at the top.
    if (!isClass()) {
        table.setCellString(row, getPath().value_or("").c_str());
        table.setCellTime(row, controller->absoluteTime());
    }
    return true;
}

// The same figures as a structure for display, as fractions and not percentages. An empty result
// means that no statistics are gathered.
std::optional<MatToken::ProductStatistics> MatToken::productStatistics() const {
    UnitStatistics figures;
    if (!currentFigures(figures))
        return std::nullopt;
    ProductStatistics page;
    // The structure has its own sizes; these checks stop the build if a category or state is added
    // on one side only.
    static_assert(ProductStatistics::categoryCount == UnitStatistics::categoryCount);
    static_assert(ProductStatistics::stateCount == std::size(shareColumns));
    for (std::size_t category = 0; category < ProductStatistics::categoryCount; ++category) {
        // The page counts its categories from 0, the figures from 1.
        const UnitStatistics::Times& times = figures.of(static_cast<int>(category) + 1);
        page.totals[category] = portion(categorySum(times), figures);
        for (std::size_t state = 0; state < ProductStatistics::stateCount; ++state)
            page.shares[category][state] = portion(times.*shareColumns[state].state, figures);
    }
    // For a single unit the three values keep what ProductStatistics starts with, as they describe
    // a collection.
    if (isClass()) {
        page.units = countStatisticsUnits();
        page.deleted = figures.noOfDestructions;
        page.meanLifeSpan = figures.lifeTime / std::max(figures.noOfDestructions, 1);
    }
    return page;
}

// The plain times, not divided by the covered time, so that a caller can add up several objects
// before forming shares.
std::optional<MatToken::StatisticsSums> MatToken::statisticsSums() const {
    UnitStatistics figures;
    if (!currentFigures(figures))
        return std::nullopt;
    StatisticsSums sums;
    sums.destructions = figures.noOfDestructions;
    // The category sums include stopped time, which none of the state sums below contains; the two
    // groups need not add up to the same total.
    sums.production = categorySum(figures.of(UnitStatistics::production));
    sums.transport = categorySum(figures.of(UnitStatistics::transport));
    sums.storage = categorySum(figures.of(UnitStatistics::storage));
    sums.wait = stateSum(figures, &UnitStatistics::Times::wait);
    sums.work = stateSum(figures, &UnitStatistics::Times::work);
    sums.fault = stateSum(figures, &UnitStatistics::Times::fault);
    sums.pause = stateSum(figures, &UnitStatistics::Times::pause);
    sums.setUp = stateSum(figures, &UnitStatistics::Times::setUp);
    return sums;
}

// FrontLocation, RearLocation, FrontPos and RearPos: which of the first and last segment holds
// the end depends on their directions on their elements and on where the booking point lies.
bool MatToken::endMember(std::int32_t id, MemberAccess& request) {
    // The four members share one function because the position has to belong to the same segment
    // as the location: both parts below choose between first and last by the same rules.
    TransientObject& result = *request.result;
    const bool front = id == Member::frontLocation || id == Member::frontPos;
    const bool location = id == Member::frontLocation || id == Member::rearLocation;
    // On a place both ends are where the unit is, and the position there is 0.
    if (!content_) {
        if (location)
            result.setObject(this->location());
        else
            result.setLength(0);
        return true;
    }
    // A preview is enough for reading; it is needed because all values below come from the cur
    // fields.
    if (EventCtl* controller = eventController())
        updatePosition(*controller, true);
    // The chain runs from the front of the unit to its rear. With a single segment both references
    // are to the same one.
    const PosSeg& first = *content_;
    const PosSeg& last = *content_->lastOfUnit();
    auto frontOf = [](const PosSeg& segment) { return segment.curPos; };
    // The segment's length on the element is the difference of the two offsets: with curPos 10,
    // front offset 1 and rear offset 4 the result is 7.
    auto rearOf = [](const PosSeg& segment) {
        return segment.curPos - segment.curRearOffset + segment.curFrontOffset;
    };
    // An end that hangs over lies on no element, so there is no location. Its position is
    // continued beyond the element: at the front 10 plus an offset of 0.5 gives 10.5, at the rear
    // an offset of 3 on a unit 4 long gives -1.
    if (hasFlag(front ? frontBeyondLine : backBeyondLine)) {
        if (location)
            result.setVoid();
        else
            result.setLength(front ? frontOf(first) + first.curFrontOffset
                                   : last.curRearOffset - extent());
        return true;
    }
    // Whether the booking point lies on an end segment that is turned round. If it lies on a
    // segment in between, this is false.
    const bool bookingTurned =
        (bookPos_ == &first && first.differentDir) || (bookPos_ == &last && last.differentDir);
    if (location) {
        const PosSeg* chosen = &first;
        // A unit on a single element has both ends there, and no choice is needed.
        if (&first != &last) {
            // If both segments lie the same way, not turned, the front is on the first and the
            // rear on the last; turned round it is the other way about. Comparing differentDir
            // with front expresses these four cases in one line.
            if (first.differentDir == last.differentDir)
                chosen = (first.differentDir == front) ? &last : &first;
            else
                chosen = (bookingTurned == front) ? &last : &first;
        }
        result.setObject(chosen->element ? chosen->element->stationNode() : nullptr);
        return true;
    }
    // Set in each of the branches below. They follow the choice made for the location, and besides
    // the segment they choose which of its two ends is meant.
    double position = 0;
    if (&first == &last)
        position = front ? frontOf(first) : rearOf(last);
    else if (first.differentDir == last.differentDir)
        position = front ? (first.differentDir ? frontOf(last) : frontOf(first))
                         : (first.differentDir ? rearOf(first) : rearOf(last));
    else if (front)
        position = first.differentDir ? (bookPos_ == &first ? rearOf(last) : rearOf(first))
                                      : (bookPos_ == &last ? frontOf(last) : frontOf(first));
    else
        position = first.differentDir ? (bookPos_ == &first ? rearOf(first) : rearOf(last))
                                      : (bookPos_ == &last ? frontOf(first) : frontOf(last));
    result.setLength(position);
    return true;
}
