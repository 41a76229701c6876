#include "samples/SampleModel.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/units/Piece.h"

namespace {

constexpr const char* endSimSource =
    "print \"Parts deleted: \", Drain.StatDeleted\n"
    "print \"Mean life span: \", Drain.StatAvgLifeSpan\n"
    "print \"Throughput per hour: \", Drain.StatThroughputPerHour\n"
    "exitTolvane\n";

template <class Block> Block* placeBlock(Network& frame, const char* name) {
    auto* block = new Block(nullptr, NwObj::modeDerive);
    block->setName(name, 4);
    frame.insertChild(block, false);
    return block;
}

void join(Network& frame, BaseNode* from, BaseNode* to) {
    auto* arc = new NwArc(nullptr, NwObj::modeDerive);
    arc->setEnds(from, to);
    arc->attachToNodes();
    frame.insertChild(arc, false);
}

// The strategy named and its list; false for a name that is no strategy's.
bool setExitStrategy(MatCarrierSelection& exit, const char* name,
                     const std::vector<double>& values) {
    const std::uint8_t kind = MatCarrierSelection::kindNamed(name);
    if (kind == MatCarrierSelection::unknownKind)
        return false;
    exit.setKind(kind);
    MatCarrierSelection::BehaviorData& data = exit.ownData();
    if (auto* ratio = dynamic_cast<MatCarrierSelection::NomRatioData*>(&data))
        ratio->percentages = values;
    else if (auto* weights = dynamic_cast<MatCarrierSelection::RandomData*>(&data))
        weights->weights = values;
    else if (auto* sequence = dynamic_cast<MatCarrierSelection::SequenceData*>(&data))
        for (double number : values)
            sequence->entries.push_back(static_cast<std::int32_t>(number) - 1);
    exit.rebuildIterator();
    return true;
}

} // namespace

bool SampleModel::build(const char* exitStrategy, const std::vector<double>& values) {
    NwObjFolder* root = Palete::modelPalette()->rootFolder();
    root->setName("Basis", 4);

    auto* part = new Piece(nullptr, NwObj::modeDerive);
    part->setName("Part", 4);
    root->adopt(part, false);
    auto* models = new NwObjFolder("Models", false);
    root->adopt(models, false);
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("Frame", 4);
    models->adopt(frame, false);

    auto* controller = new EventCtl(0);
    controller->setClass(false);
    controller->setName("EventController", 4);
    controller->setEnd(24 * 3600);
    controller->setSpeed(100);
    frame->insertChild(controller, false);

    auto* source = placeBlock<NwSource>(*frame, "Source");
    auto* station = placeBlock<Place>(*frame, "Station");
    auto* drain = placeBlock<Drain>(*frame, "Drain");
    join(*frame, source, station);
    join(*frame, station, drain);
    source->path().assignObject(part);
    source->setNumber(-1); // without limit
    source->interval().setConstant(60);
    auto* carrier = static_cast<SingleCarrier*>(station->getCarrier());
    carrier->procTime().setConstant(50);
    if (exitStrategy && !setExitStrategy(*carrier->exitStrategy(), exitStrategy, values))
        return false;

    auto* endSim = new Method(nullptr, NwObj::modeDerive);
    endSim->setName("endsim", 4);
    frame->insertChild(endSim, false);
    endSim->core().setSource(endSimSource);

    Palete::setModelState(Palete::modelLoaded);
    return true;
}

bool SampleModel::save(const std::filesystem::path& file) {
    return ModelSave::writeModelFile(file, false, false, false);
}
