/*
 * Builds a small model object by object: classes go into the palette's root folder, blocks into a
 * frame, and arcs link the blocks. build has to run first, since addTransporterTrack and
 * runInRealTime find the frame and the controller by the path names it gave them. save then writes
 * the model as it stands.
 */
#include "samples/SampleModel.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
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
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/PathVar.h"

namespace {

// These lines reach the block by the name "Drain" that build gives it; the two must change
// together.
constexpr const char* endSimSource =
    "print \"Parts deleted: \", Drain.StatDeleted\n"
    "print \"Mean life span: \", Drain.StatAvgLifeSpan\n"
    "print \"Throughput per hour: \", Drain.StatThroughputPerHour\n"
    "exitTolvane\n";

// As a user draws it in the icon editor: a framed 40 x 40 picture of the colour (0x00BBGGRR)
// with one animation point in its middle.
void givePicture(NwIcon& block, std::uint32_t color) {
    constexpr int side = 40;
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(side, side);
    picture->fill(0x000000);
    // The loops leave out the outermost rows and columns: pixels 1 to 38 take the colour, and the
    // black fill stays as a frame one pixel wide.
    for (int y = 1; y < side - 1; ++y)
        for (int x = 1; x < side - 1; ++x)
            picture->setPixel(x, y, color);
    IconTable::Icon icon;
    icon.name.assign("Picture");
    icon.bitmap = std::move(picture);
    icon.structures.emplace_back(std::vector<AniObject::Point>{{side / 2, side / 2}});
    block.addIcon(icon);
    // The icon just added is taken to be the last of the table, hence count - 1.
    block.setIcon(block.icons().count() - 1);
}

// Every block lands at y 100, so x alone spreads them; a caller that wants another row moves its
// block afterwards.
template <class Block>
Block* placeBlock(Network& frame, const char* name, std::int32_t x, std::uint32_t color) {
    auto* block = new Block(nullptr, NwObj::modeDerive);
    block->setName(name, 4);
    frame.insertChild(block, false);
    block->setPosition(x, 100, false, true);
    givePicture(*block, color);
    return block;
}

void join(Network& frame, BaseNode* from, BaseNode* to) {
    auto* arc = new NwArc(nullptr, NwObj::modeDerive);
    // The ends are set first, because attachToNodes takes no nodes itself and relies on those the
    // arc has.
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
    // Asked for after setKind, since the casts below choose by the type of data that belongs to
    // the new kind; a kind with none of the three types ignores the values. Sequence numbers count
    // from 1 for the user and from 0 here, fractions cut off: 1 3 2 is stored as 0 2 1, and 2.9 as
    // 1.
    MatCarrierSelection::BehaviorData& data = exit.ownData();
    if (auto* ratio = dynamic_cast<MatCarrierSelection::NomRatioData*>(&data))
        ratio->percentages = values;
    else if (auto* weights = dynamic_cast<MatCarrierSelection::RandomData*>(&data))
        weights->weights = values;
    else if (auto* sequence = dynamic_cast<MatCarrierSelection::SequenceData*>(&data))
        for (double number : values)
            sequence->entries.push_back(static_cast<std::int32_t>(number) - 1);
    // Comes last, so that the iterator is made from the new kind and list.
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
    // Parts show as rectangles of their length and width, as a user switches them.
    part->setFlag(MatToken::ownVectorgraphicActive, true);
    part->setVectorGraphicsActive(true);
    auto* models = new NwObjFolder("Models", false);
    root->adopt(models, false);
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("Frame", 4);
    models->adopt(frame, false);

    auto* controller = new EventCtl(0);
    controller->setClass(false);
    controller->setName("EventController", 4);
    // In seconds: 86400, time for about 1440 parts at the source's interval of 60.
    controller->setEnd(24 * 3600);
    controller->setSpeed(100);
    frame->insertChild(controller, false);
    controller->setPosition(20, 20, false, true);

    frame->setNetworkFlags(frame->networkFlags() | NwArc::showConnectorsOption);
    // The colours have blue in the high byte and red in the low one: 0x6060C0 makes the drain red,
    // not blue.
    auto* source = placeBlock<NwSource>(*frame, "Source", 80, 0x60C060);
    auto* station = placeBlock<Place>(*frame, "Station", 220, 0xD0D0D0);
    auto* drain = placeBlock<Drain>(*frame, "Drain", 360, 0x6060C0);
    join(*frame, source, station);
    join(*frame, station, drain);
    source->path().assignObject(part);
    source->setNumber(-1); // without limit
    source->interval().setConstant(60);
    auto* carrier = static_cast<SingleCarrier*>(station->getCarrier());
    // 50 seconds of work against 60 between parts leave the station free for 10 seconds before the
    // next part comes.
    carrier->procTime().setConstant(50);
    // An unknown name ends the build here, with the blocks already in the frame but without the
    // end method and the loaded state; the caller should give the model up.
    if (exitStrategy && !setExitStrategy(*carrier->exitStrategy(), exitStrategy, values))
        return false;

    auto* endSim = new Method(nullptr, NwObj::modeDerive);
    endSim->setName("endsim", 4);
    frame->insertChild(endSim, false);
    endSim->setPosition(80, 20, false, true);
    endSim->core().setSource(endSimSource);

    Palete::setModelState(Palete::modelLoaded);
    return true;
}

// Needs a finished build, as the frame is looked up by its path and used at once.
void SampleModel::addTransporterTrack() {
    NwObjFolder* root = Palete::modelPalette()->rootFolder();
    auto* transporter = new Vehicle(nullptr, NwObj::modeNewClass);
    transporter->setName("Transporter", 4);
    root->adopt(transporter, false);
    auto* frame = static_cast<Network*>(PathVar::findObjectByPath(".Models.Frame"));
    auto* track = placeBlock<NW_Way>(*frame, "Track", 220, 0x909090);
    // placeBlock left the track at y 100, where the station stands at the same x; this moves it
    // below.
    track->setPosition(220, 200, false, true);
}

// An object of another class under the controller's path counts as no controller. The scale is
// passed on as given, so the caller checks that it is above 0.
bool SampleModel::runInRealTime(double scale) {
    NwObj* found = PathVar::findObjectByPath(".Models.Frame.EventController");
    auto* controller =
        found && found->isKindOf(EventCtl::Class()) ? static_cast<EventCtl*>(found) : nullptr;
    if (!controller)
        return false;
    controller->setRealtime(true);
    controller->setRealtimeScale(scale);
    return true;
}

bool SampleModel::save(const std::filesystem::path& file) {
    return ModelSave::writeModelFile(file, false, false, false);
}
