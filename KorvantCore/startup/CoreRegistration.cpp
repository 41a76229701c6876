#include "KorvantCore/startup/CoreRegistration.h"

#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/attributes/FAStatistics.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/IntegerFAStatistics.h"
#include "KorvantCore/attributes/Observer.h"
#include "KorvantCore/attributes/ObservingMethod.h"
#include "KorvantCore/attributes/StringFAStatistics.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/CrossingCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/carriers/WorkerPointArrayCarrier.h"
#include "KorvantCore/comm/NwOPCInterface.h"
#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/comm/NwOle.h"
#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/comm/NwSimbrookInterface.h"
#include "KorvantCore/dataio/DataBase.h"
#include "KorvantCore/dataio/DataBaseOra.h"
#include "KorvantCore/dataio/DataBasePwd.h"
#include "KorvantCore/dataio/NwOdbc.h"
#include "KorvantCore/dataio/NwOracle.h"
#include "KorvantCore/dataio/NwOracle100.h"
#include "KorvantCore/dataio/NwOracle110.h"
#include "KorvantCore/dataio/NwOracle80.h"
#include "KorvantCore/dataio/NwOracle92.h"
#include "KorvantCore/dataio/NwXML.h"
#include "KorvantCore/dataio/SQLiteIF.h"
#include "KorvantCore/displays/Comment.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/displays/DisplayPanelAccess.h"
#include "KorvantCore/displays/NwButton.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/displays/NwDigitDpy.h"
#include "KorvantCore/displays/NwDisplay.h"
#include "KorvantCore/displays/NwDropDownList.h"
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_Assembly.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/PE_CornerLine.h"
#include "KorvantCore/elements/PE_Dismantle.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/elements/PE_IOBuffer.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/PE_Sorter.h"
#include "KorvantCore/elements/PE_Source.h"
#include "KorvantCore/elements/PE_Spot.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "KorvantCore/elements/PE_WorkerPoint.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/elements/VirtualProdElement.h"
#include "KorvantCore/events/BasicEmpiricalGenerator.h"
#include "KorvantCore/events/BetaGenerator.h"
#include "KorvantCore/events/BinomialGenerator.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"
#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/EmpiricalGenerator.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/FailureAccess.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/FormulaGenerator.h"
#include "KorvantCore/events/GammaGenerator.h"
#include "KorvantCore/events/GeometricGenerator.h"
#include "KorvantCore/events/HypGeomGenerator.h"
#include "KorvantCore/events/LogNormalGenerator.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/events/NormalGenerator.h"
#include "KorvantCore/events/PoissonGenerator.h"
#include "KorvantCore/events/TableGenerator.h"
#include "KorvantCore/events/TriangularGenerator.h"
#include "KorvantCore/events/UniformGenerator.h"
#include "KorvantCore/events/WeibullGenerator.h"
#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwFluidDrain.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/fluids/NwFluidSource.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/frames/ConnectionRules.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/infoflow/ActiveTimeSequence.h"
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/infoflow/Generator.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/infoflow/NwQueue.h"
#include "KorvantCore/infoflow/NwRandom.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/infoflow/NwSocket.h"
#include "KorvantCore/infoflow/NwStack.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/links/NwDorhaven.h"
#include "KorvantCore/links/NwGantt.h"
#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/BooleanExtendListVector.h"
#include "KorvantCore/lists/ColumnAttributes.h"
#include "KorvantCore/lists/DoubleVector.h"
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/FieldAttributes.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/IntegerVector.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListFormatVector.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/ObjectExtendListVector.h"
#include "KorvantCore/lists/ObjectVector.h"
#include "KorvantCore/lists/PathvarExtendListVector.h"
#include "KorvantCore/lists/PathvarVector.h"
#include "KorvantCore/lists/RealExtendListVector.h"
#include "KorvantCore/lists/Row0Attributes.h"
#include "KorvantCore/lists/RowAttributes.h"
#include "KorvantCore/lists/StringExtendListVector.h"
#include "KorvantCore/lists/StringVector.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/DeletedMethod.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/PathExtensionWalk.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/Access3DAnimation.h"
#include "KorvantCore/objects/Access3DAnimationsBase.h"
#include "KorvantCore/objects/Access3DCSAnimations.h"
#include "KorvantCore/objects/Access3DCameraAnimations.h"
#include "KorvantCore/objects/Access3DMUAnimations.h"
#include "KorvantCore/objects/Access3DPlacement.h"
#include "KorvantCore/objects/Access3DSelfAnimations.h"
#include "KorvantCore/objects/Access3DViewer.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/optimizer/AllocationChromosome.h"
#include "KorvantCore/optimizer/AllocationChromosomeCoding.h"
#include "KorvantCore/optimizer/Chromosome.h"
#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/optimizer/GaOptimization.h"
#include "KorvantCore/optimizer/NwChromosomeCoding.h"
#include "KorvantCore/optimizer/NwRangeAllocChromoCoding.h"
#include "KorvantCore/optimizer/NwSelectChromoCoding.h"
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"
#include "KorvantCore/optimizer/NwSetAllocChromoCoding.h"
#include "KorvantCore/optimizer/RangeAllocChromoCoding.h"
#include "KorvantCore/optimizer/SelectionChromosome.h"
#include "KorvantCore/optimizer/SelectionChromosomeCoding.h"
#include "KorvantCore/optimizer/SequenceChromosome.h"
#include "KorvantCore/optimizer/SequenceChromosomeCoding.h"
#include "KorvantCore/optimizer/SetAllocChromoCoding.h"
#include "KorvantCore/registry/KeywordHash.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberNameIndex.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ModelComparisonData.h"
#include "KorvantCore/registry/RegistrationFault.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/ObjectsToDestroy.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/tableedit/List1DEditor.h"
#include "KorvantCore/tableedit/List2DEditor.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/VehicleStatistics.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/units/TypeStatistics.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantCore/util/EnumTable.h"

#include <vector>

namespace {

// The core's classes and start-up data. The order decides class numbers and member ids: add a
// class where its number belongs, never by the order of static initialisers.
const ClassRegistration coreRegistrations[] = {
    // Object-model base.
    {.record = &TolvaneObject::myXQHRuntimeClass,
     .classNumber = &TolvaneObject::classNumber,
     .members = &TolvaneObject::members},
    {.record = &TolvaneObjectAccess::myXQHRuntimeClass},
    {.record = &NwObj::myXQHRuntimeClass,
     .classNumber = &NwObj::classNumber,
     .members = &NwObj::members,
     .keywords = &NwObj::keywords},
    {.record = &NwIcon::myXQHRuntimeClass,
     .classNumber = &NwIcon::classNumber,
     .members = &NwIcon::members,
     .keywords = &NwIcon::keywords},
    // The display panel an icon may carry.
    {.record = &DisplayPanelAccess::myXQHRuntimeClass, .members = &DisplayPanel::members},
    {.record = &BaseNode::myXQHRuntimeClass,
     .classNumber = &BaseNode::classNumber,
     .members = &BaseNode::members,
     .keywords = &BaseNode::keywords},
    {.record = &Node::myXQHRuntimeClass,
     .classNumber = &Node::classNumber,
     .members = &Node::members,
     .keywords = &Node::keywords},
    {.record = &NwObjFolder::myXQHRuntimeClass,
     .members = &NwObjFolder::members,
     .keywords = &NwObjFolder::keywords,
     .classFactory = &NwObjFolder::factory},
    {.record = &Palete::myXQHRuntimeClass, .keywords = &Palete::keywords},
    // Connectors.
    {.record = &NwArc::myXQHRuntimeClass,
     .members = &NwArc::members,
     .keywords = &NwArc::keywords,
     .classFactory = &NwArc::factory},
    // Frames.
    {.record = &Network::myXQHRuntimeClass,
     .classNumber = &Network::classNumber,
     .members = &Network::members,
     .keywords = &Network::keywords,
     .classFactory = &Network::factory},
    // The event controller.
    {.record = &EventCtl::myXQHRuntimeClass,
     .classNumber = &EventCtl::classNumber,
     .members = &EventCtl::members,
     .keywords = &EventCtl::keywords,
     .classFactory = &EventCtl::factory},
    {.keywords = &EventRecord::keywords},
    // Failures.
    {.record = &FailureManager::myXQHRuntimeClass,
     .classNumber = &FailureManager::classNumber,
     .members = &FailureManager::members,
     .keywords = &FailureManager::keywords},
    {.members = &FailureManager::listMembers},
    {.record = &FailureAccess::myXQHRuntimeClass, .members = &FailureAccess::members},
    // Material-flow building blocks.
    {.record = &Interface::myXQHRuntimeClass,
     .members = &Interface::members,
     .keywords = &Interface::keywords,
     .classFactory = &Interface::factory},
    {.keywords = &BlockingList::keywords},
    {.record = &FlowCtrl::myXQHRuntimeClass,
     .members = &FlowCtrl::members,
     .keywords = &FlowCtrl::keywords,
     .classFactory = &FlowCtrl::factory},
    // Production elements.
    {.record = &ProdElement::myXQHRuntimeClass,
     .classNumber = &ProdElement::classNumber,
     .members = &ProdElement::members},
    // Moving units.
    {.record = &MatToken::myXQHRuntimeClass,
     .classNumber = &MatToken::classNumber,
     .members = &MatToken::members,
     .keywords = &MatToken::keywords,
     .connectionGroups =
         ConnectionRules::neverSource | ConnectionRules::neverTarget | ConnectionRules::forDerived},
    {.keywords = &UnitStatistics::keywords},
    {.members = &MatTokenVectorGraphics::members, .keywords = &MatTokenVectorGraphics::keywords},
    {.keywords = &TypeStatistics::keywords},
    {.record = &Piece::myXQHRuntimeClass, .classFactory = &Piece::factory},
    {.record = &Goods::myXQHRuntimeClass, .classFactory = &Goods::factory},
    {.record = &Vehicle::myXQHRuntimeClass,
     .classNumber = &Vehicle::classNumber,
     .members = &Vehicle::members,
     .keywords = &Vehicle::keywords,
     .classFactory = &Vehicle::factory},
    {.keywords = &VehicleStatistics::keywords},
    // Material carriers.
    {.record = &Carrier::myXQHRuntimeClass},
    {.record = &MatCarrier::myXQHRuntimeClass,
     .classNumber = &MatCarrier::classNumber,
     .members = &MatCarrier::members,
     .keywords = &MatCarrier::keywords},
    {.keywords = &StationStatistics::keywords},
    {.members = &StationEnergy::members, .keywords = &StationEnergy::keywords},
    // Resource importers of stations.
    {.members = &ResImporter::members, .keywords = &ResImporter::keywords},
    {.keywords = &ImporterCollection::keywords},
    {.keywords = &ExpResource::keywords},
    {.members = &ResExporter::members},
    {.members = &WorkerExporter::members},
    {.keywords = &ServiceRequestList::keywords},
    {.keywords = &BrokerExporter::keywords},
    // Exit strategies of stations and frame interfaces.
    {.members = &MatCarrierSelection::members, .keywords = &MatCarrierSelection::keywords},
    {.keywords = &MatCarrierSelection::kindKeywords},
    // Method objects.
    {.record = &Method::myXQHRuntimeClass,
     .members = &Method::members,
     .classFactory = &Method::factory},
    {.keywords = &MethodCore::keywords},
    // Method-language constants and interpreter statics.
    {.members = &MethodLanguageStatics::arrayMembers},
    {.keywords = &MethodLanguageStatics::interpreterKeywords},
    {.keywords = &MethodLanguageStatics::frameKeywords},
    // Model comparison.
    {.keywords = &ModelComparisonData::settingsKeywords},
    // Distributions and the distributed time.
    {.members = &BoundedDistributionGenerator::members},
    {.members = &ConstantGenerator::members},
    {.members = &UniformGenerator::members},
    {.members = &NormalGenerator::members},
    {.members = &LogNormalGenerator::members},
    {.members = &NegExpGenerator::members},
    {.members = &GeometricGenerator::members},
    {.members = &HypGeomGenerator::members},
    {.members = &ErlangGenerator::members},
    {.members = &WeibullGenerator::members},
    {.members = &TriangularGenerator::members},
    {.members = &BinomialGenerator::members},
    {.members = &PoissonGenerator::members},
    {.members = &GammaGenerator::members},
    {.members = &BetaGenerator::members},
    {.members = &TableGenerator::members},
    {.members = &BasicEmpiricalGenerator::members},
    {.members = &EmpiricalGenerator::members},
    {.members = &FormulaGenerator::members},
    {.members = &DistributedTime::members},
    // User-defined attributes.
    {.members = &FreeAttr::members, .keywords = &FreeAttr::keywords},
    // Enumerated values.
    {.members = &EnumTable::members},
    {.record = &Observer::myXQHRuntimeClass},
    {.record = &ObservingMethod::myXQHRuntimeClass},
    {.record = &FAStatistics::myXQHRuntimeClass},
    {.record = &IntegerFAStatistics::myXQHRuntimeClass},
    {.record = &IntegerFAStatistics::booleanClass},
    {.record = &StringFAStatistics::myXQHRuntimeClass},
    // Single places, the one-place carrier and the shift link.
    {.record = &PE_Spot::myXQHRuntimeClass},
    {.record = &PE_Point::myXQHRuntimeClass,
     .classNumber = &PE_Point::classNumber,
     .members = &PE_Point::members,
     .elementFactory = &PE_Point::factory},
    {.record = &PE_Buffer::myXQHRuntimeClass,
     .classNumber = &PE_Buffer::classNumber,
     .members = &PE_Buffer::members,
     .elementFactory = &PE_Buffer::factory},
    {.record = &PE_IOBuffer::myXQHRuntimeClass,
     .classNumber = &PE_IOBuffer::classNumber,
     .members = &PE_IOBuffer::members,
     .elementFactory = &PE_IOBuffer::factory},
    {.record = &PE_Sorter::myXQHRuntimeClass,
     .classNumber = &PE_Sorter::classNumber,
     .members = &PE_Sorter::members,
     .elementFactory = &PE_Sorter::factory},
    // Line elements.
    {.record = &PE_Line::myXQHRuntimeClass,
     .classNumber = &PE_Line::classNumber,
     .members = &PE_Line::members},
    {.record = &PE_ActiveLine::myXQHRuntimeClass,
     .classNumber = &PE_ActiveLine::classNumber,
     .members = &PE_ActiveLine::members,
     .elementFactory = &PE_ActiveLine::factory},
    {.record = &PE_PassiveLine::myXQHRuntimeClass,
     .classNumber = &PE_PassiveLine::classNumber,
     .members = &PE_PassiveLine::members,
     .elementFactory = &PE_PassiveLine::factory},
    {.record = &PE_PassiveLane::myXQHRuntimeClass,
     .classNumber = &PE_PassiveLane::classNumber,
     .members = &PE_PassiveLane::members,
     .elementFactory = &PE_PassiveLane::factory},
    {.record = &PE_CornerLine::myXQHRuntimeClass,
     .classNumber = &PE_CornerLine::classNumber,
     .members = &PE_CornerLine::members,
     .elementFactory = &PE_CornerLine::factory},
    {.record = &PE_ConverterLine::myXQHRuntimeClass,
     .classNumber = &PE_ConverterLine::classNumber,
     .members = &PE_ConverterLine::members,
     .elementFactory = &PE_ConverterLine::factory},
    {.record = &Sensor::myXQHRuntimeClass,
     .classNumber = &Sensor::classNumber,
     .members = &Sensor::members,
     .keywords = &Sensor::keywords},
    {.record = &SensorList::myXQHRuntimeClass,
     .classNumber = &SensorList::classNumber,
     .members = &SensorList::members,
     .keywords = &SensorList::keywords},
    {.record = &PE_TurnplateLine::myXQHRuntimeClass,
     .classNumber = &PE_TurnplateLine::classNumber,
     .members = &PE_TurnplateLine::members,
     .elementFactory = &PE_TurnplateLine::factory},
    {.record = &PE_TurnTableLine::myXQHRuntimeClass, .elementFactory = &PE_TurnTableLine::factory},
    {.record = &PE_Source::myXQHRuntimeClass, .elementFactory = &PE_Source::factory},
    {.record = &PE_Drain::myXQHRuntimeClass,
     .classNumber = &PE_Drain::classNumber,
     .members = &PE_Drain::members,
     .elementFactory = &PE_Drain::factory},
    {.record = &PE_Assembly::myXQHRuntimeClass,
     .classNumber = &PE_Assembly::classNumber,
     .members = &PE_Assembly::members,
     .elementFactory = &PE_Assembly::factory},
    {.record = &PE_Dismantle::myXQHRuntimeClass,
     .classNumber = &PE_Dismantle::classNumber,
     .members = &PE_Dismantle::members,
     .elementFactory = &PE_Dismantle::factory},
    {.record = &PE_Roboter::myXQHRuntimeClass,
     .classNumber = &PE_Roboter::classNumber,
     .members = &PE_Roboter::members,
     .elementFactory = &PE_Roboter::factory},
    {.record = &VirtualProdElement::myXQHRuntimeClass},
    {.record = &SingleCarrier::myXQHRuntimeClass,
     .classNumber = &SingleCarrier::classNumber,
     .members = &SingleCarrier::members,
     .carrierFactory = &SingleCarrier::factory},
    {.record = &CrossingCarrier::myXQHRuntimeClass,
     .classNumber = &CrossingCarrier::classNumber,
     .members = &CrossingCarrier::members,
     .carrierFactory = &CrossingCarrier::factory},
    {.record = &TwinCarrier::myXQHRuntimeClass,
     .classNumber = &TwinCarrier::classNumber,
     .members = &TwinCarrier::members,
     .carrierFactory = &TwinCarrier::factory},
    {.classNumber = &ShiftManager::classNumber, .members = &ShiftManager::members},
    // Grid places and the grid carrier.
    {.record = &PE_Stack::myXQHRuntimeClass,
     .classNumber = &PE_Stack::classNumber,
     .members = &PE_Stack::members,
     .elementFactory = &PE_Stack::factory},
    {.record = &PE_WorkerPoint::myXQHRuntimeClass, .elementFactory = &PE_WorkerPoint::factory},
    {.record = &ArrayCarrier::myXQHRuntimeClass,
     .classNumber = &ArrayCarrier::classNumber,
     .members = &ArrayCarrier::members,
     .carrierFactory = &ArrayCarrier::factory},
    {.record = &WorkerPointArrayCarrier::myXQHRuntimeClass,
     .carrierFactory = &WorkerPointArrayCarrier::factory},
    // Sources and the station blocks.
    {.record = &SourceBase::myXQHRuntimeClass,
     .classNumber = &SourceBase::classNumber,
     .members = &SourceBase::members,
     .keywords = &SourceBase::keywords},
    {.record = &NwSource::myXQHRuntimeClass,
     .members = &NwSource::members,
     .classFactory = &NwSource::factory,
     .connectionGroups = ConnectionRules::neverTarget},
    {.record = &Place::myXQHRuntimeClass, .classFactory = &Place::factory},
    {.record = &Machine::myXQHRuntimeClass, .classFactory = &Machine::factory},
    {.record = &NW_Store::myXQHRuntimeClass, .classFactory = &NW_Store::factory},
    {.record = &Buffer::myXQHRuntimeClass, .classFactory = &Buffer::factory},
    {.record = &NwPolyNode::myXQHRuntimeClass, .members = &NwPolyNode::members},
    {.members = &PolyCurve::members},
    {.record = &Line::myXQHRuntimeClass, .classFactory = &Line::factory},
    {.record = &NW_Way::myXQHRuntimeClass,
     .members = &NW_Way::members,
     .classFactory = &NW_Way::factory},
    {.record = &Nw2Way::myXQHRuntimeClass,
     .members = &Nw2Way::members,
     .classFactory = &Nw2Way::factory,
     .connectionGroups = ConnectionRules::twoWay | ConnectionRules::twoLaneTrack},
    {.record = &NwCrossing::myXQHRuntimeClass,
     .members = &NwCrossing::members,
     .classFactory = &NwCrossing::factory,
     .connectionGroups = ConnectionRules::twoWay},
    {.record = &NwCorner::myXQHRuntimeClass, .classFactory = &NwCorner::factory},
    {.record = &NwConverter::myXQHRuntimeClass,
     .classNumber = &NwConverter::classNumber,
     .members = &NwConverter::members,
     .classFactory = &NwConverter::factory,
     .connectionGroups =
         ConnectionRules::twoWay | ConnectionRules::verticalEntry | ConnectionRules::verticalExit},
    {.record = &NwTurnplate::myXQHRuntimeClass,
     .classNumber = &NwTurnplate::classNumber,
     .members = &NwTurnplate::members,
     .classFactory = &NwTurnplate::factory},
    {.record = &NwTurnTable::myXQHRuntimeClass,
     .classNumber = &NwTurnTable::classNumber,
     .members = &NwTurnTable::members,
     .classFactory = &NwTurnTable::factory},
    {.record = &NwIOBuffer::myXQHRuntimeClass,
     .classNumber = &NwIOBuffer::classNumber,
     .members = &NwIOBuffer::members,
     .classFactory = &NwIOBuffer::factory},
    {.record = &Sorter::myXQHRuntimeClass,
     .classNumber = &Sorter::classNumber,
     .members = &Sorter::members,
     .classFactory = &Sorter::factory},
    {.record = &NwAssembler::myXQHRuntimeClass,
     .classNumber = &NwAssembler::classNumber,
     .members = &NwAssembler::members,
     .classFactory = &NwAssembler::factory},
    {.record = &NwDismantle::myXQHRuntimeClass,
     .classNumber = &NwDismantle::classNumber,
     .members = &NwDismantle::members,
     .classFactory = &NwDismantle::factory},
    {.record = &NwRoboter::myXQHRuntimeClass,
     .classNumber = &NwRoboter::classNumber,
     .members = &NwRoboter::members,
     .classFactory = &NwRoboter::factory},
    {.record = &Drain::myXQHRuntimeClass,
     .classFactory = &Drain::factory,
     .connectionGroups = ConnectionRules::neverSource},
    {.record = &NwCycle::myXQHRuntimeClass,
     .members = &NwCycle::members,
     .keywords = &NwCycle::keywords,
     .classFactory = &NwCycle::factory},
    // Side objects of a model.
    {.record = &NwDorhaven::myXQHRuntimeClass,
     .members = &NwDorhaven::members,
     .keywords = &NwDorhaven::keywords,
     .classFactory = &NwDorhaven::factory},
    {.record = &NwFileLink::myXQHRuntimeClass,
     .members = &NwFileLink::members,
     .keywords = &NwFileLink::keywords,
     .classFactory = &NwFileLink::factory},
    {.record = &NwToolbar::myXQHRuntimeClass,
     .members = &NwToolbar::members,
     .keywords = &NwToolbar::keywords,
     .classFactory = &NwToolbar::factory},
    // HTML reports.
    {.record = &NwHtmlReport::myXQHRuntimeClass,
     .members = &NwHtmlReport::members,
     .keywords = &NwHtmlReport::keywords,
     .classFactory = &NwHtmlReport::factory},
    // Extended HTML reports.
    {.record = &NwHtmlReportEX::myXQHRuntimeClass,
     .members = &NwHtmlReportEX::members,
     .keywords = &NwHtmlReportEX::keywords,
     .classFactory = &NwHtmlReportEX::factory},
    // Shift calendars.
    {.record = &NwShift::myXQHRuntimeClass,
     .classNumber = &NwShift::classNumber,
     .members = &NwShift::members,
     .classFactory = &NwShift::factory},
    // Triggers.
    {.record = &Trigger::myXQHRuntimeClass,
     .classNumber = &Trigger::classNumber,
     .members = &Trigger::members},
    {.record = &NwTrigger::myXQHRuntimeClass, .classFactory = &NwTrigger::factory},
    // The 3D face of model objects.
    {.record = &Access3D::myXQHRuntimeClass, .members = &Access3D::members},
    // The animation collections of 3D objects and the references to their animations.
    {.record = &Access3DAnimationsBase::myXQHRuntimeClass,
     .members = &Access3DAnimationsBase::members},
    {.members = &Access3DAnimationsBase::animationMembers},
    {.record = &Access3DCSAnimations::myXQHRuntimeClass, .members = &Access3DCSAnimations::members},
    {.members = &Access3DCSAnimations::animationMembers},
    {.record = &Access3DCameraAnimations::myXQHRuntimeClass},
    {.record = &Access3DSelfAnimations::myXQHRuntimeClass,
     .members = &Access3DSelfAnimations::members},
    {.record = &Access3DMUAnimations::myXQHRuntimeClass, .members = &Access3DMUAnimations::members},
    {.members = &Access3DMUAnimations::animationMembers},
    {.record = &Access3DAnimation::myXQHRuntimeClass},
    {.members = &Access3DPlacement::scaleMembers},
    {.members = &Access3DPlacement::transformationMembers},
    {.members = &Access3DPlacement::positionMembers},
    {.members = &Access3DPlacement::unitPositionMembers},
    {.members = &Access3DPlacement::connectionMembers},
    {.members = &Access3DPlacement::animationAreaMembers},
    {.members = &Access3DPlacement::unitAnimationMembers},
    {.members = &Access3DPlacement::extrusionMembers},
    {.members = &Access3DPlacement::carryingGraphicsMembers},
    {.members = &Access3DPlacement::viewpointMembers},
    {.record = &Access3DViewer::myXQHRuntimeClass, .members = &Access3DViewer::members},
    // Gantt chart links.
    {.record = &NwGantt::myXQHRuntimeClass,
     .classNumber = &NwGantt::classNumber,
     .members = &NwGantt::members,
     .keywords = &NwGantt::keywords,
     .classFactory = &NwGantt::factory},
    // Sankey diagrams.
    {.record = &NwSankey::myXQHRuntimeClass,
     .classNumber = &NwSankey::classNumber,
     .members = &NwSankey::members,
     .classFactory = &NwSankey::factory},
    {.record = &NwSocket::myXQHRuntimeClass,
     .classNumber = &NwSocket::classNumber,
     .members = &NwSocket::members,
     .keywords = &NwSocket::keywords,
     .classFactory = &NwSocket::factory},
    {.record = &FileSS::myXQHRuntimeClass,
     .members = &FileSS::members,
     .keywords = &FileSS::keywords,
     .classFactory = &FileSS::factory},
    // The XML interface.
    {.record = &NwXML::myXQHRuntimeClass,
     .members = &NwXML::members,
     .keywords = &NwXML::keywords,
     .classFactory = &NwXML::factory},
    {.record = &Generator::myXQHRuntimeClass,
     .classNumber = &Generator::classNumber,
     .members = &Generator::members,
     .keywords = &Generator::keywords,
     .classFactory = &Generator::factory},
    // Charts.
    {.record = &NwChart::myXQHRuntimeClass,
     .classNumber = &NwChart::classNumber,
     .members = &NwChart::members,
     .keywords = &NwChart::keywords,
     .classFactory = &NwChart::factory},
    {.record = &NwLockoutZone::myXQHRuntimeClass,
     .classNumber = &NwLockoutZone::classNumber,
     .members = &NwLockoutZone::members,
     .classFactory = &NwLockoutZone::factory},
    // Value displays and comments.
    {.record = &Comment::myXQHRuntimeClass,
     .classNumber = &Comment::classNumber,
     .members = &Comment::members,
     .keywords = &Comment::keywords,
     .classFactory = &Comment::factory},
    {.record = &NwDisplay::myXQHRuntimeClass,
     .classNumber = &NwDisplay::classNumber,
     .members = &NwDisplay::members},
    {.record = &NwDigitDpy::myXQHRuntimeClass,
     .classNumber = &NwDigitDpy::classNumber,
     .members = &NwDigitDpy::members,
     .keywords = &NwDigitDpy::keywords,
     .classFactory = &NwDigitDpy::factory},
    {.record = &NwXYPlotter::myXQHRuntimeClass,
     .classNumber = &NwXYPlotter::classNumber,
     .members = &NwXYPlotter::members,
     .keywords = &NwXYPlotter::keywords,
     .classFactory = &NwXYPlotter::factory},
    {.record = &NwButton::myXQHRuntimeClass,
     .classNumber = &NwButton::classNumber,
     .members = &NwButton::members,
     .keywords = &NwButton::keywords,
     .classFactory = &NwButton::factory},
    {.record = &NwCheckbox::myXQHRuntimeClass,
     .classNumber = &NwCheckbox::classNumber,
     .members = &NwCheckbox::members,
     .keywords = &NwCheckbox::keywords,
     .classFactory = &NwCheckbox::factory},
    {.record = &NwDropDownList::myXQHRuntimeClass,
     .classNumber = &NwDropDownList::classNumber,
     .members = &NwDropDownList::members,
     .keywords = &NwDropDownList::keywords,
     .classFactory = &NwDropDownList::factory},
    // Fluid objects and pipes.
    {.record = &NwFluidObj::myXQHRuntimeClass,
     .classNumber = &NwFluidObj::classNumber,
     .members = &NwFluidObj::members,
     .keywords = &NwFluidObj::keywords},
    {.record = &NwFluidSource::myXQHRuntimeClass,
     .members = &NwFluidSource::members,
     .classFactory = &NwFluidSource::factory,
     .connectionGroups = ConnectionRules::fluidSource | ConnectionRules::neverTarget},
    {.record = &NwFluidDrain::myXQHRuntimeClass,
     .members = &NwFluidDrain::members,
     .classFactory = &NwFluidDrain::factory,
     .connectionGroups = ConnectionRules::pipeTarget | ConnectionRules::noMaterialTarget |
                         ConnectionRules::neverSource},
    {.record = &NwTank::myXQHRuntimeClass,
     .classNumber = &NwTank::classNumber,
     .members = &NwTank::members,
     .keywords = &NwTank::keywords,
     .classFactory = &NwTank::factory,
     .connectionGroups = ConnectionRules::fluidSource | ConnectionRules::pipeTarget |
                         ConnectionRules::noMaterialTarget | ConnectionRules::noHorizontalEntry |
                         ConnectionRules::noHorizontalExit | ConnectionRules::verticalEntry |
                         ConnectionRules::verticalExit},
    {.record = &NwMixer::myXQHRuntimeClass,
     .classNumber = &NwMixer::classNumber,
     .members = &NwMixer::members,
     .keywords = &NwMixer::keywords,
     .classFactory = &NwMixer::factory,
     .connectionGroups = ConnectionRules::fluidSource | ConnectionRules::pipeTarget |
                         ConnectionRules::noMaterialTarget | ConnectionRules::noHorizontalEntry |
                         ConnectionRules::noHorizontalExit | ConnectionRules::verticalEntry |
                         ConnectionRules::verticalExit},
    {.record = &FluidSensor::myXQHRuntimeClass,
     .classNumber = &FluidSensor::classNumber,
     .members = &FluidSensor::members,
     .keywords = &FluidSensor::keywords},
    {.record = &FluidSenslist::myXQHRuntimeClass,
     .classNumber = &FluidSenslist::classNumber,
     .members = &FluidSenslist::members,
     .keywords = &FluidSenslist::keywords},
    {.record = &NwPipe::myXQHRuntimeClass,
     .classNumber = &NwPipe::classNumber,
     .members = &NwPipe::members,
     .keywords = &NwPipe::keywords,
     .classFactory = &NwPipe::factory,
     .connectionGroups =
         ConnectionRules::pipe | ConnectionRules::pipeTarget | ConnectionRules::noMaterialTarget},
    {.record = &NwPortioner::myXQHRuntimeClass,
     .classNumber = &NwPortioner::classNumber,
     .members = &NwPortioner::members,
     .classFactory = &NwPortioner::factory,
     .connectionGroups = ConnectionRules::pipeTarget | ConnectionRules::noHorizontalEntry |
                         ConnectionRules::verticalEntry},
    {.record = &NwDePortioner::myXQHRuntimeClass,
     .classNumber = &NwDePortioner::classNumber,
     .members = &NwDePortioner::members,
     .classFactory = &NwDePortioner::factory,
     .connectionGroups = ConnectionRules::fluidSource | ConnectionRules::noHorizontalExit |
                         ConnectionRules::verticalExit},
    // Brokers.
    {.record = &NwBroker::myXQHRuntimeClass,
     .members = &NwBroker::members,
     .keywords = &NwBroker::keywords,
     .classFactory = &NwBroker::factory},
    {.record = &NwExporter::myXQHRuntimeClass,
     .classNumber = &NwExporter::classNumber,
     .members = &NwExporter::members,
     .classFactory = &NwExporter::factory},
    // Workers and their pools.
    {.record = &NwWorker::myXQHRuntimeClass,
     .classNumber = &NwWorker::classNumber,
     .members = &NwWorker::members,
     .classFactory = &NwWorker::factory},
    {.record = &NwWorkerPool::myXQHRuntimeClass,
     .members = &NwWorkerPool::members,
     .classFactory = &NwWorkerPool::factory},
    {.record = &NwFootPath::myXQHRuntimeClass,
     .members = &NwFootPath::members,
     .classFactory = &NwFootPath::factory,
     .connectionGroups = ConnectionRules::twoWay},
    {.record = &NwWorkplace::myXQHRuntimeClass,
     .members = &NwWorkplace::members,
     .classFactory = &NwWorkplace::factory,
     .connectionGroups = ConnectionRules::verticalEntry | ConnectionRules::verticalExit},
    {.keywords = &WorkerCreationDataEntry::keywords},
    // Attribute explorers.
    {.record = &AttributeExplorer::myXQHRuntimeClass,
     .classNumber = &AttributeExplorer::classNumber,
     .members = &AttributeExplorer::members,
     .classFactory = &AttributeExplorer::factory},
    // List cells and their typed storage.
    {.record = &ErrorString::myXQHRuntimeClass},
    {.record = &ExtendListVector::myXQHRuntimeClass},
    {.record = &BooleanExtendListVector::myXQHRuntimeClass},
    {.record = &IntegerExtendListVector::myXQHRuntimeClass},
    {.record = &RealExtendListVector::myXQHRuntimeClass},
    {.record = &StringExtendListVector::myXQHRuntimeClass},
    {.record = &PathvarExtendListVector::myXQHRuntimeClass},
    {.record = &ObjectExtendListVector::myXQHRuntimeClass},
    {.record = &PrimitiveVector::myXQHRuntimeClass},
    {.record = &BitVector::myXQHRuntimeClass},
    {.record = &IntegerVector::myXQHRuntimeClass},
    {.record = &DoubleVector::myXQHRuntimeClass},
    {.record = &StringVector::myXQHRuntimeClass},
    {.record = &PathvarVector::myXQHRuntimeClass},
    {.record = &ObjectVector::myXQHRuntimeClass},
    // Lists and tables.
    {.record = &List::myXQHRuntimeClass,
     .classNumber = &List::classNumber,
     .members = &List::members,
     .keywords = &List::keywords},
    {.record = &List2D::myXQHRuntimeClass,
     .classNumber = &List2D::classNumber,
     .members = &List2D::members},
    {.record = &Table::myXQHRuntimeClass,
     .classNumber = &Table::classNumber,
     .members = &Table::members,
     .listFactory = &Table::factory},
    {.record = &TimeSequence::myXQHRuntimeClass,
     .classNumber = &TimeSequence::classNumber,
     .members = &TimeSequence::members},
    {.record = &PassiveTimeSequence::myXQHRuntimeClass,
     .classNumber = &PassiveTimeSequence::classNumber,
     .listFactory = &PassiveTimeSequence::factory},
    {.record = &ActiveTimeSequence::myXQHRuntimeClass,
     .classNumber = &ActiveTimeSequence::classNumber,
     .members = &ActiveTimeSequence::members,
     .listFactory = &ActiveTimeSequence::factory,
     .listKindFactory = &ActiveTimeSequence::kindFactory},
    {.record = &List_1D::myXQHRuntimeClass,
     .classNumber = &List_1D::classNumber,
     .members = &List_1D::randomMembers,
     .listFactory = &List_1D::factory},
    {.members = &List_1D::stackMembers},
    {.record = &ListVar::myXQHRuntimeClass,
     .classNumber = &ListVar::classNumber,
     .members = &ListVar::members,
     .keywords = &ListVar::keywords},
    {.record = &ListFormatVector::myXQHRuntimeClass},
    {.record = &FormatAttributes::myXQHRuntimeClass, .keywords = &FormatAttributes::keywords},
    {.record = &FieldAttributes::myXQHRuntimeClass},
    {.record = &RowAttributes::myXQHRuntimeClass},
    {.record = &DataTypeAttributes::myXQHRuntimeClass, .keywords = &DataTypeAttributes::keywords},
    {.record = &Row0Attributes::myXQHRuntimeClass},
    {.record = &ColumnAttributes::myXQHRuntimeClass},
    {.keywords = &ListFormat::keywords},
    // Formulas, and the objects a call frame keeps alive beyond their deletion.
    {.record = &Formula::myXQHRuntimeClass},
    {.record = &ListFormula::myXQHRuntimeClass},
    {.record = &ObjectsToDestroy::myXQHRuntimeClass},
    // The table editors.
    {.record = &ListEditor::myXQHRuntimeClass},
    {.record = &List1DEditor::myXQHRuntimeClass},
    {.record = &List2DEditor::myXQHRuntimeClass},
    // Lists in frames.
    {.record = &NwList2D::myXQHRuntimeClass, .classFactory = &NwList2D::factory},
    {.record = &NwQueue::myXQHRuntimeClass, .classFactory = &NwQueue::factory},
    {.record = &NwStack::myXQHRuntimeClass, .classFactory = &NwStack::factory},
    {.record = &NwTimeSequence::myXQHRuntimeClass, .classFactory = &NwTimeSequence::factory},
    {.record = &NwRandom::myXQHRuntimeClass, .classFactory = &NwRandom::factory},
    // Variables.
    {.record = &NwData::myXQHRuntimeClass,
     .classNumber = &NwData::classNumber,
     .members = &NwData::members,
     .keywords = &NwData::keywords,
     .classFactory = &NwData::factory},
    // User-defined dialogs: written as "NwEnhancedDialog", read under either keyword.
    {.record = &NwDialog::myXQHRuntimeClass,
     .classNumber = &NwDialog::classNumber,
     .members = &NwDialog::members,
     .keywords = &NwDialog::keywords,
     .classFactory = &NwDialog::factory},
    {.classFactory = &NwDialog::plainFactory},
    {.record = &UserDialog::myXQHRuntimeClass,
     .classNumber = &UserDialog::classNumber,
     .members = &UserDialog::members,
     .keywords = &UserDialog::keywords,
     .classFactory = &UserDialog::factory},
    // Genetic-algorithm optimisation.
    {.record = &Chromosome::myXQHRuntimeClass,
     .classNumber = &Chromosome::classNumber,
     .members = &Chromosome::members},
    {.record = &AllocationChromosome::myXQHRuntimeClass,
     .classNumber = &AllocationChromosome::classNumber,
     .listFactory = &AllocationChromosome::factory},
    {.record = &SelectionChromosome::myXQHRuntimeClass,
     .classNumber = &SelectionChromosome::classNumber,
     .members = &SelectionChromosome::members,
     .listFactory = &SelectionChromosome::factory},
    {.record = &SequenceChromosome::myXQHRuntimeClass,
     .classNumber = &SequenceChromosome::classNumber,
     .listFactory = &SequenceChromosome::factory},
    {.record = &ChromosomeCoding::myXQHRuntimeClass,
     .classNumber = &ChromosomeCoding::classNumber,
     .members = &ChromosomeCoding::members},
    {.record = &AllocationChromosomeCoding::myXQHRuntimeClass},
    {.record = &RangeAllocChromoCoding::myXQHRuntimeClass,
     .classNumber = &RangeAllocChromoCoding::classNumber,
     .members = &RangeAllocChromoCoding::members,
     .listFactory = &RangeAllocChromoCoding::factory},
    {.record = &SetAllocChromoCoding::myXQHRuntimeClass,
     .classNumber = &SetAllocChromoCoding::classNumber,
     .members = &SetAllocChromoCoding::members,
     .listFactory = &SetAllocChromoCoding::factory},
    {.record = &SelectionChromosomeCoding::myXQHRuntimeClass,
     .classNumber = &SelectionChromosomeCoding::classNumber,
     .members = &SelectionChromosomeCoding::members,
     .listFactory = &SelectionChromosomeCoding::factory},
    {.record = &SequenceChromosomeCoding::myXQHRuntimeClass,
     .classNumber = &SequenceChromosomeCoding::classNumber,
     .members = &SequenceChromosomeCoding::members,
     .listFactory = &SequenceChromosomeCoding::factory},
    {.record = &NwChromosomeCoding::myXQHRuntimeClass},
    {.record = &NwRangeAllocChromoCoding::myXQHRuntimeClass,
     .classFactory = &NwRangeAllocChromoCoding::factory},
    {.record = &NwSetAllocChromoCoding::myXQHRuntimeClass,
     .classFactory = &NwSetAllocChromoCoding::factory},
    {.record = &NwSequenceChromoCoding::myXQHRuntimeClass,
     .classFactory = &NwSequenceChromoCoding::factory},
    {.record = &NwSelectChromoCoding::myXQHRuntimeClass,
     .classFactory = &NwSelectChromoCoding::factory},
    {.record = &GaOptimization::myXQHRuntimeClass,
     .classNumber = &GaOptimization::classNumber,
     .members = &GaOptimization::members,
     .classFactory = &GaOptimization::factory},
    // The process-simulation coupling.
    {.record = &NwSimbrookInterface::myXQHRuntimeClass,
     .classNumber = &NwSimbrookInterface::classNumber,
     .members = &NwSimbrookInterface::members,
     .keywords = &NwSimbrookInterface::keywords,
     .classFactory = &NwSimbrookInterface::factory},
    // Databases.
    {.record = &DataBase::myXQHRuntimeClass,
     .members = &DataBase::members,
     .keywords = &DataBase::keywords},
    {.record = &DataBasePwd::myXQHRuntimeClass, .keywords = &DataBasePwd::keywords},
    {.record = &NwOdbc::myXQHRuntimeClass,
     .members = &NwOdbc::members,
     .classFactory = &NwOdbc::factory},
    {.record = &DataBaseOra::myXQHRuntimeClass, .members = &DataBaseOra::members},
    {.record = &NwOracle::myXQHRuntimeClass, .classFactory = &NwOracle::factory},
    {.record = &NwOracle80::myXQHRuntimeClass},
    {.record = &NwOracle92::myXQHRuntimeClass, .classFactory = &NwOracle92::factory},
    {.record = &NwOracle100::myXQHRuntimeClass, .classFactory = &NwOracle100::factory},
    {.record = &NwOracle110::myXQHRuntimeClass, .classFactory = &NwOracle110::factory},
    {.record = &SQLiteIF::myXQHRuntimeClass,
     .members = &SQLiteIF::members,
     .keywords = &SQLiteIF::keywords,
     .classFactory = &SQLiteIF::factory},
    {.record = &NwOPC_UA::myXQHRuntimeClass,
     .members = &NwOPC_UA::members,
     .keywords = &NwOPC_UA::keywords,
     .classFactory = &NwOPC_UA::factory},
    // Couplings.
    {.record = &NwPlcemu::myXQHRuntimeClass,
     .members = &NwPlcemu::members,
     .keywords = &NwPlcemu::keywords,
     .classFactory = &NwPlcemu::factory},
    // COM clients.
    {.record = &NwOle::myXQHRuntimeClass,
     .members = &NwOle::members,
     .keywords = &NwOle::keywords,
     .classFactory = &NwOle::factory},
    {.record = &NwOPCInterface::myXQHRuntimeClass,
     .classNumber = &NwOPCInterface::classNumber,
     .members = &NwOPCInterface::members,
     .keywords = &NwOPCInterface::keywords,
     .classFactory = &NwOPCInterface::factory},
};

bool coreStarted = false;

std::vector<const ClassRegistration*>& ranRegistrations() {
    static std::vector<const ClassRegistration*> ran;
    return ran;
}

void run(const ClassRegistration& registration) {
    if (registration.takesClassNumber()) {
        std::int32_t number = ++uniqueClassIdCounter;
        if (registration.classNumber)
            *registration.classNumber = number;
    }
    if (registration.record)
        MetaClassInitializer queued(registration.record);
    if (registration.members)
        registration.members->registerRows();
    if (registration.keywords)
        registration.keywords->build();
    if (registration.classFactory)
        ClassFactory::registerClass(*registration.classFactory);
    if (registration.connectionGroups)
        ConnectionRules::join(registration.record, registration.connectionGroups);
    if (const CarrierFactory::Registration* carrier = registration.carrierFactory)
        CarrierFactory::add(carrier->keyword, carrier->creator);
    if (registration.listFactory)
        ListFactory::add(*registration.listFactory);
    if (registration.listKindFactory)
        ListKindFactory::add(*registration.listKindFactory);
    if (registration.elementFactory)
        ElementFactory::add(*registration.elementFactory);
    ranRegistrations().push_back(&registration);
}

} // namespace

std::span<const ClassRegistration> CoreRegistration::coreList() {
    return coreRegistrations;
}

void CoreRegistration::start(std::span<const ClassRegistration> extra) {
    if (coreStarted)
        RegistrationFault::stop("the core is started a second time.");
    coreStarted = true;
    for (const ClassRegistration& registration : coreRegistrations)
        run(registration);
    for (const ClassRegistration& registration : extra)
        run(registration);
    MetaClassInitializer::init();
    MemberNameIndex::buildPerfectHashes();
    buildKeywordTableNewSyntax();
    buildKeywordTableOldSyntax();
    registerBuiltinFunctions();
    MethodCore::setCompileEntry(&CompileEntry::compileCore);
    MethodCore::setCompiledHook(&MatCarrier::methodCompiled);
    PathExtensionWalk::setObjectNames(&NwPlcemu::offerNames);
    AnonymousMethod::create();
    DeletedMethod::create();
    List::setFormulaEvaluator(&ListFormula::evaluateCell);
}

bool CoreRegistration::started() {
    return coreStarted;
}

std::span<const ClassRegistration* const> CoreRegistration::registered() {
    return ranRegistrations();
}
