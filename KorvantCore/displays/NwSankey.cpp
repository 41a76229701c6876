/*
 * Gathers the walks of observed workers per height level, turns them into a list of lines and
 * draws these on a frame layer and in the 3D view. New flows only mark the display as out of date;
 * the lines are rebuilt when updateDisplay next runs on an active diagram. The shown diagrams
 * share one width per counted worker at file scope, so showing one with larger counts can force
 * the others to be redrawn. Settings and the list of observed objects come from the origin unless
 * a local flag holds them here. Registrations with the observer sets are kept apart from that list
 * and matched to it by registerObjects.
 */
#include "KorvantCore/displays/NwSankey.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/displays/SankeyObserverSets.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/RouteNetwork.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cmath>

XQHRuntimeClass NwSankey::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwSankey",
                                               sizeof(NwSankey)};
const ClassFactory::Registration NwSankey::factory = {
    "NwSankey", "NwSankey", [](int mode) -> NwObj* { return new NwSankey(nullptr, mode); }};
std::int32_t NwSankey::classNumber = 0;

namespace {

// The diagrams shown now, and the width per counted worker they share (user-interface
// thread).
std::vector<NwSankey*> shown;
float sharedWidthPerCount = 1.0F;

// Lets objects() hand out a reference even while no list is held.
const std::vector<PathVar> noObjects;

bool isShown(const NwSankey* diagram) {
    return std::find(shown.begin(), shown.end(), diagram) != shown.end();
}

// The divisor is at least 4, so it is never zero. A maximum width of 0.6 with a largest count of
// 30 gives 0.02 metres per worker.
float widthFactorOf(const NwSankey& diagram) {
    return diagram.maximumWidth() / static_cast<float>(diagram.maxCount());
}

} // namespace

// Construction

NwSankey::NwSankey(NwSankey* templateObject, int mode) : NwIcon(templateObject, mode) {
    // Without a template there is no origin to take values from, so all are held here. In modeCopy
    // the flags stay 0 and the list null, which objects() and ownObjects() both allow for.
    if (!templateObject) {
        if (mode != modeCopy) {
            localFlags_ = localAll;
            objects_ = std::make_shared<std::vector<PathVar>>();
            selectIconByNameId(iconNameId);
        }
        return;
    }
    // A duplicate keeps the template's choice of own values and a new class holds all. Any other
    // mode starts with none held, so propagateSettings may later overwrite each of its settings.
    localFlags_ = mode == modeDuplicate  ? templateObject->localFlags_
                  : mode == modeNewClass ? localAll
                                         : 0;
    // Recorded levels, lines and the active state are not taken over: the new diagram starts empty
    // and hidden. The layer has no local flag, so it is copied here but not followed up by
    // propagateSettings.
    maximumWidth_ = templateObject->maximumWidth_;
    color_ = templateObject->color_;
    mergeDist_ = templateObject->mergeDist_;
    collectData_ = templateObject->collectData_;
    layer_ = templateObject->layer_;
    objects_ = templateObject->objects_;
    // A list marked as held here needs a vector of its own; ownObjects() trusts the flag and would
    // otherwise edit the template's entries too.
    if ((localFlags_ & localObjects) && objects_)
        objects_ = std::make_shared<std::vector<PathVar>>(*objects_);
}

NwSankey::~NwSankey() {
    // The shown list holds plain pointers, so the diagram must be out of it before its memory
    // goes.
    leaveShown();
    // While the whole model goes, the objects it observed may be gone already and are not
    // renumbered.
    const bool unloading = Palete::modelState() == Palete::modelUnloading;
    if (!unloading)
        unregisterAll();
    SankeyObserverSets::shared().purge(*this, !unloading);
}

const XQHRuntimeClass* NwSankey::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwSankey::cloneObject(int mode) {
    return new NwSankey(this, mode);
}

std::size_t NwSankey::memUsage() const {
    std::size_t bytes = NwIcon::memUsage() + lines_.capacity() * sizeof(SankeyLineElement) +
                        registeredLinks_.capacity() * sizeof(void*);
    // A list shared with the origin is left out here, so that it is not counted once per derived
    // diagram.
    if ((localFlags_ & localObjects) && objects_) {
        bytes += objects_->capacity() * sizeof(PathVar) + 16;
        for (const PathVar& path : *objects_)
            if (path.kind() == PathVar::kindPath)
                bytes += 8 * static_cast<std::size_t>(path.separatorCount() + 1) + 16;
    }
    for (const std::unique_ptr<SankeyLevel>& level : levels_)
        bytes += level->memUsage();
    return bytes;
}

const std::vector<PathVar>& NwSankey::objects() const {
    return objects_ ? *objects_ : noObjects;
}

std::vector<PathVar>& NwSankey::ownObjects() {
    // Copy on write: the first edit of a shared list copies it and sets the flag, so the origin's
    // entries stay as they are. Later calls return the same vector without copying.
    if (!(localFlags_ & localObjects) || !objects_) {
        objects_ = objects_ ? std::make_shared<std::vector<PathVar>>(*objects_)
                            : std::make_shared<std::vector<PathVar>>();
        localFlags_ |= localObjects;
    }
    return *objects_;
}

Network* NwSankey::frame() const {
    // Null when the diagram does not lie in a Network; the drawing methods then leave the layer
    // alone.
    return dynamic_cast<Network*>(location());
}

EventCtl* NwSankey::getEventCtl() const {
    // A controller set on the diagram itself goes before the inherited lookup; resetLinks() clears
    // it and so brings the lookup back.
    return eventCtl_ ? eventCtl_ : NwIcon::getEventCtl();
}

void NwSankey::resetLinks() {
    eventCtl_ = nullptr;
    NwIcon::resetLinks();
}

// Recording

SankeyLevel& NwSankey::level(std::int32_t height) {
    // Levels are found by height, not by place, so their order is free. Each is allocated on its
    // own, so a returned reference stays valid when the vector grows.
    for (const std::unique_ptr<SankeyLevel>& level : levels_)
        if (level->level() == height)
            return *level;
    return *levels_.emplace_back(std::make_unique<SankeyLevel>(height));
}

void NwSankey::addBandFlow(std::int32_t bin, std::int32_t x, std::int32_t y, std::int32_t dx,
                           std::int32_t dy, std::int32_t walkers, std::int32_t height) {
    // The count becomes unsigned below, where -1 would turn into 4294967295.
    if (walkers <= 0)
        return;
    // The merge distance is passed with each stretch, so a later change of it does not regroup
    // what is already recorded by itself.
    level(height).addStretch(bin, x, y, dx, dy, static_cast<std::uint32_t>(walkers), mergeDist_);
    // Makes the next updateDisplay() rebuild the lines instead of reusing the old ones.
    displayCurrent_ = false;
}

void NwSankey::addLevelFlow(std::int32_t startX, std::int32_t startY, std::int32_t endX,
                            std::int32_t endY, float startZ, float endZ, std::int32_t walkers,
                            std::int32_t height) {
    if (walkers <= 0)
        return;
    level(height).addSloped(
        {startX, startY, endX, endY, startZ, endZ, static_cast<std::uint32_t>(walkers)});
    displayCurrent_ = false;
}

std::uint32_t NwSankey::maxCount() const {
    // The floor of 4 also keeps a nearly empty diagram from drawing its few walks at full width: a
    // single walker at a maximum width of 0.6 gets 0.15 metres.
    std::uint32_t most = 4;
    for (const std::unique_ptr<SankeyLevel>& level : levels_)
        most = std::max(most, level->maxCount());
    return most;
}

// The objects observed

bool NwSankey::isValidObject(const PathVar& path) const {
    const NwObj* object = path.resolveObject(location());
    return object && SankeyObserverSets::isObservable(*object);
}

void NwSankey::setObjects(std::vector<PathVar> paths) {
    // Going through ownObjects() first detaches the diagram from a shared vector; assigning to
    // that directly would change the origin's entries.
    ownObjects() = std::move(paths);
    if (collectData_)
        registerObjects();
}

bool NwSankey::inheritObjects() {
    const auto* from = dynamic_cast<const NwSankey*>(origin());
    if (!from)
        return false;
    // The vector itself is shared, not its contents copied. Clearing the flag makes ownObjects()
    // copy again before the next edit.
    objects_ = from->objects_;
    localFlags_ &= ~localObjects;
    if (collectData_)
        registerObjects();
    return true;
}

NwSankey::DialogSettings NwSankey::dialogSettings() const {
    constexpr std::uint8_t edited = localMaximumWidth | localColor | localCollectData;
    const bool derived = dynamic_cast<const NwSankey*>(origin()) != nullptr;
    return {maximumWidth_, color_, collectData_,
            derived ? static_cast<std::uint8_t>(localFlags_ & edited) : edited};
}

void NwSankey::applyDialogSettings(const DialogSettings& wanted) {
    const auto* from = dynamic_cast<const NwSankey*>(origin());
    // Sets or clears the flag of one setting and returns whether it is held here. It returns false
    // only when there is an origin, which is why `from` can be dereferenced in those cases below.
    const auto local = [&](std::uint8_t flag) {
        const bool held = !from || (wanted.local & flag);
        localFlags_ = held ? localFlags_ | flag : localFlags_ & ~flag;
        return held;
    };
    if (!local(localMaximumWidth))
        maximumWidth_ = from->maximumWidth_;
    else if (std::isfinite(wanted.maximumWidth) && wanted.maximumWidth >= 0)
        maximumWidth_ = wanted.maximumWidth;
    color_ = local(localColor) ? wanted.color : from->color_;
    const bool collect = local(localCollectData) ? wanted.collectData : from->collectData_;
    // The call flips the state, so it may run only when the wanted state differs.
    if (collect != collectData_)
        toggleCollectData();
    if (active_)
        updateDisplay();
    propagateSettings();
}

void NwSankey::registerObjects() {
    // A class only carries the list for its derivatives and observes nothing itself.
    if (isClass())
        return;
    SankeyObserverSets& sets = SankeyObserverSets::shared();
    const std::vector<PathVar>& listed = objects();
    // The old links are compared with the list in order, so unchanged entries keep their
    // registration. With A, B, C registered and A, D listed, C is unregistered first, A is kept, B
    // is unregistered and D registered.
    std::vector<PathVar> previous = std::move(registeredLinks_);
    registeredLinks_.clear();
    // Registrations beyond the list go first, from the last.
    while (previous.size() > listed.size()) {
        // A link whose object is gone gives null, and there is nothing left to unregister from.
        if (NwObj* object = previous.back().linkedObject())
            sets.unregisterFrom(*this, *object);
        previous.pop_back();
    }
    std::size_t compared = 0;
    for (const PathVar& entry : listed) {
        NwObj* object = entry.resolveObject(location());
        // An entry naming no worker nor pool takes no place: the links not yet compared stay
        // for the entries behind it.
        if (!object || !SankeyObserverSets::isObservable(*object))
            continue;
        if (compared < previous.size()) {
            NwObj* before = previous[compared].linkedObject();
            if (before && before == object) {
                registeredLinks_.push_back(std::move(previous[compared++]));
                continue;
            }
            if (before)
                sets.unregisterFrom(*this, *before);
            ++compared;
        }
        // The link names the object itself and not the listed path, so the right object is
        // unregistered even if that path later resolves to another one.
        PathVar link;
        link.assignObject(object);
        registeredLinks_.push_back(std::move(link));
        sets.registerWith(*this, *object);
    }
    // Links are left over when listed entries were passed over above. With A and B registered and
    // a list of A and an entry that resolves to nothing, B ends here.
    for (; compared < previous.size(); ++compared)
        if (NwObj* before = previous[compared].linkedObject())
            sets.unregisterFrom(*this, *before);
}

void NwSankey::unregisterAll() {
    SankeyObserverSets& sets = SankeyObserverSets::shared();
    // Works from the links and not from objects(), as the list may have changed since the
    // registrations were made.
    for (PathVar& link : registeredLinks_)
        if (NwObj* object = link.linkedObject())
            sets.unregisterFrom(*this, *object);
    registeredLinks_.clear();
}

void NwSankey::toggleCollectData() {
    // Turning collecting off leaves the recorded levels in place, so they can still be shown.
    collectData_ = !collectData_;
    if (collectData_)
        registerObjects();
    else
        unregisterAll();
}

// Display

const std::vector<NwSankey*>& NwSankey::shownSankeys() {
    return shown;
}

float NwSankey::widthPerCount() {
    return sharedWidthPerCount;
}

void NwSankey::buildLines() {
    lines_.clear();
    auto width = [](std::uint32_t count) {
        // At 0.002 metres per worker a count of 1 would give 0.002 and is raised to 0.005, while a
        // count of 10 keeps its 0.02.
        return std::max(static_cast<float>(count) * sharedWidthPerCount, narrowestLine);
    };
    for (const std::unique_ptr<SankeyLevel>& level : levels_) {
        // Heights are stored in hundredths of a metre and plan coordinates in tenths: level 250 is
        // drawn at 2.5, an x of 37 at 3.7. Sloped stretches carry their heights in metres already.
        const float z = static_cast<float>(level->level()) * 0.01F;
        for (std::int32_t c = 0; c < SankeyLevel::directionClasses; ++c)
            for (const SankeySegment& s : level->bucket(c))
                lines_.push_back({s.x * 0.1F, s.y * 0.1F, z, (s.x + s.dx) * 0.1F,
                                  (s.y + s.dy) * 0.1F, z, width(s.count)});
        for (const SankeySlopedSegment& s : level->sloped())
            lines_.push_back(
                {s.x1 * 0.1F, s.y1 * 0.1F, s.z1, s.x2 * 0.1F, s.y2 * 0.1F, s.z2, width(s.count)});
    }
}

void NwSankey::drawLines2D() {
    Network* network = frame();
    if (!network || layer_ == 0)
        return;
    // The layer is the diagram's: lines of an earlier showing, saved with the frame, go first,
    // so that each showing draws every line once.
    removeLayer();
    const double scale = network->scaleFactor();
    const Pair origin = network->axesOrigin();
    // Metres from the frame's axes origin, y upwards, to the frame's pixels, y downwards; far
    // beyond any frame's area places and widths end where the frame's own drawing ends them.
    auto withinBound = [](double pixels) {
        // Clamping comes before the conversion because a double outside the 32-bit range has no
        // defined integer value; the same holds for a NaN, which is caught first.
        constexpr double bound = 1 << 28;
        return static_cast<std::int32_t>(std::isnan(pixels) ? 0
                                                            : std::clamp(pixels, -bound, bound));
    };
    // With a scale of 0.05 and the axes origin at (100, 400), 2.5 metres are 50 pixels: x becomes
    // 150 and y becomes 350.
    auto toFrame = [&](float metres, bool vertical) {
        const double pixels = metres / scale;
        return withinBound(std::round(vertical ? origin.second - pixels : origin.first + pixels));
    };
    for (const SankeyLineElement& line : lines_) {
        // Ends are rounded but the width is truncated: 0.14 metres at a scale of 0.05 are 2.8 and
        // give 2. A thin line can thus arrive with width 0.
        auto graphic = std::make_unique<NwLineGraphic>(
            toFrame(line.x1, false), toFrame(line.y1, true), toFrame(line.x2, false),
            toFrame(line.y2, true), withinBound(std::trunc(line.width / scale)));
        network->addGraphic(std::move(graphic), layer_, color_);
    }
}

void NwSankey::removeLayer() {
    Network* network = frame();
    if (layer_ == 0 || !network || !network->graphics())
        return;
    network->eraseLayer(layer_);
}

void NwSankey::leaveShown() {
    // Does nothing when the diagram is not in the list, so callers need not check first.
    std::erase(shown, this);
}

void NwSankey::eraseShownLines(bool keep3D) {
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed()) {
        if (keep3D)
            engine->hideSankeyFlows(this);
        else
            engine->deleteSankeyFlows(this);
    }
    removeLayer();
}

// An inactive diagram is taken off, an outdated one is rebuilt with a newly chosen common width,
// and a current one is put back from the lines it still has.
void NwSankey::updateDisplay() {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!active_) {
        leaveShown();
        if (engine) {
            // Flows that are still current are only hidden, so that showing them again needs no
            // line data. Outdated ones are deleted together with the lines.
            if (displayCurrent_) {
                engine->hideSankeyFlows(this);
            } else {
                engine->deleteSankeyFlows(this);
                lines_.clear();
            }
        }
        removeLayer();
        return;
    }
    if (!engine && layer_ == 0)
        return;
    // Must come before the test of displayCurrent_, since flows that arrive during the flush clear
    // that flag.
    if (collectData_)
        RouteNetwork::shared().flushWalkCounters();
    if (!displayCurrent_) {
        const float before = sharedWidthPerCount;
        // The smallest factor wins, so no shown diagram exceeds its own maximum width. If this one
        // allows 0.02 and a shown one 0.05, both use 0.02 and the shown one is redrawn thinner.
        float factor = widthFactorOf(*this);
        for (const NwSankey* other : shown)
            factor = std::min(factor, widthFactorOf(*other));
        // buildLines() reads the shared width, so it has to be set before the call.
        sharedWidthPerCount = factor;
        // With nothing shown there is no other diagram to redraw, whatever the new factor is.
        const bool sameScale = shown.empty() || factor == before;
        buildLines();
        // A diagram without lines must not change the width the shown ones were drawn with, so the
        // old factor is put back.
        if (!lines_.empty())
            showWith(sameScale);
        else
            sharedWidthPerCount = before;
        return;
    }
    if (lines_.empty())
        return;
    shown.push_back(this);
    // The null list with count 0 brings back the flows that were hidden and not deleted.
    if (engine)
        engine->showSankeyFlows(this, color_, nullptr, 0);
    drawLines2D();
}

void NwSankey::showWith(bool sameScale) {
    if (!sameScale)
        for (NwSankey* other : shown) {
            other->removeLayer();
            other->buildLines();
        }
    shown.push_back(this);
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    // Going from the end draws this diagram first. At the same scale the others are passed over,
    // as their widths still hold.
    for (std::size_t i = shown.size(); i-- > 0;) {
        NwSankey* diagram = shown[i];
        if (diagram != this && sameScale)
            continue;
        // The engine reads the lines as a flat run of floats, seven to a line in the order of
        // SankeyLineElement, while the count is in lines. Changing that struct changes what the
        // engine reads.
        if (engine)
            engine->showSankeyFlows(diagram, diagram->color_,
                                    reinterpret_cast<const float*>(diagram->lines_.data()),
                                    static_cast<std::int32_t>(diagram->lines_.size()));
        diagram->drawLines2D();
    }
    displayCurrent_ = true;
}

void NwSankey::setActive(bool active) {
    active_ = active;
    updateDisplay();
}

void NwSankey::redisplayAfterLoad() {
    // Each diagram saved as shown is shown anew, the last first; each one that lowers the
    // common width redraws those shown before it.
    std::vector<NwSankey*> waiting = std::move(shown);
    // A moved-from vector has no promised content, so it is emptied explicitly. The separate list
    // is needed because updateDisplay() adds to the shown one while this loop runs.
    shown.clear();
    while (!waiting.empty()) {
        NwSankey* diagram = waiting.back();
        waiting.pop_back();
        diagram->updateDisplay();
    }
}

// Life cycle

void NwSankey::simReset(EventCtl& controller) {
    NwIcon::simReset(controller);
    // Going from the end, the last level that fills a gap has been visited already. Levels that
    // gathered nothing are dropped, the others are emptied and kept for the next run.
    for (std::size_t i = levels_.size(); i-- > 0;) {
        if (levels_[i]->empty()) {
            levels_[i] = std::move(levels_.back());
            levels_.pop_back();
        } else {
            levels_[i]->clear();
        }
    }
    // Walks of the run before would count in the new one.
    RouteNetwork::shared().discardWalkCounters();
    // Must precede the clearing of active_, which is set directly because the lines are already
    // taken off here.
    if (!lines_.empty()) {
        lines_.clear();
        displayCurrent_ = false;
        leaveShown();
        eraseShownLines(false);
    }
    active_ = false;
    refreshOpenDialog();
    // Resolves the listed paths anew, as they may name other objects after the reset.
    if (collectData_)
        registerObjects();
}

void NwSankey::afterLoad(int phase) {
    // Only notes the diagram as shown; redisplayAfterLoad() does the drawing. The check keeps
    // repeated calls with other phases from entering it twice.
    if (phase != 0 && active_ && !isShown(this))
        shown.push_back(this);
    // A class neither records nor shows, so anything read for it is dropped. With active_ cleared,
    // the test above also leaves it out of the shown ones.
    if (phase == 0 && isClass()) {
        active_ = false;
        levels_.clear();
    }
    NwIcon::afterLoad(phase);
}

void NwSankey::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    propagateSettings();
}

void NwSankey::propagateSettings() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwSankey*>(derivativeAt(i));
        if (!derived)
            continue;
        const std::uint8_t local = derived->localFlags_;
        if (!(local & localMaximumWidth))
            derived->maximumWidth_ = maximumWidth_;
        if (!(local & localColor))
            derived->color_ = color_;
        if (!(local & localMergeDistance))
            derived->mergeDist_ = mergeDist_;
        // During loading only values are copied. Registering resolves paths, and the objects they
        // name may not have been read yet.
        if (Palete::modelState() == Palete::modelLoading) {
            if (!(local & localCollectData))
                derived->collectData_ = collectData_;
            if (!(local & localObjects))
                derived->objects_ = objects_;
        } else {
            if (!(local & localObjects)) {
                derived->objects_ = objects_;
                // Registration is skipped when the inherited collecting is about to be switched
                // off below, which would undo it at once. If it is switched on instead,
                // toggleCollectData() registers with the list assigned just above.
                if (derived->collectData_ && ((local & localCollectData) || collectData_))
                    derived->registerObjects();
            }
            if (!(local & localCollectData) && derived->collectData_ != collectData_)
                derived->toggleCollectData();
        }
        derived->propagateSettings();
    }
}

void NwSankey::notifyAttributeObservers(int code) {
    // The flag is tested, so the vector is this class's own and may be extended without
    // ownObjects(). Derivatives sharing it see the new entry too.
    if (code == newModelBuilt && isClass() && (localFlags_ & localObjects) && objects_ &&
        objects_->empty()) {
        NwObj* worker = nullptr;
        if (NwObj* root = NwObjFolder::rootFolder())
            root->visitWith([&](NwObj* object) {
                // Compares the class exactly, so an object of a class derived from NwWorker does
                // not match; the search goes on while none is found.
                if (object && object->getClass() == NwWorker::Class() && object->isClass())
                    worker = object;
                return worker == nullptr;
            });
        if (worker) {
            PathVar link;
            link.assignObject(worker);
            objects_->push_back(std::move(link));
        }
    }
    if (collectData_)
        registerObjects();
    NwIcon::notifyAttributeObservers(code);
}

bool NwSankey::handleMenuCommand(std::int32_t command) {
    if (isClass() ||
        (command != toggleCommand && command != toggleWindowCommand && command != redrawCommand))
        return NwIcon::handleMenuCommand(command);
    // Also shows a diagram that was hidden, unlike the `update` member, which acts on active ones
    // only.
    if (command == redrawCommand) {
        setActive(false);
        setActive(true);
    } else {
        setActive(!active_);
    }
    refreshOpenDialog();
    return true;
}

bool NwSankey::takeDrop(const std::vector<NwObj*>& dropped) {
    // All or nothing: a single null or an object of another kind refuses the whole drop before the
    // list is touched.
    if (dropped.empty() || !std::all_of(dropped.begin(), dropped.end(), [](NwObj* object) {
            return object &&
                   (object->isKindOf(NwWorker::Class()) || object->isKindOf(NwWorkerPool::Class()));
        }))
        return false;
    bool added = false;
    for (NwObj* object : dropped) {
        // Compares resolved objects and not paths, so a worker listed under a differently written
        // path is still found.
        const bool listed = std::any_of(objects().begin(), objects().end(), [&](const PathVar& p) {
            return p.resolveObject(location()) == object;
        });
        if (listed)
            continue;
        PathVar link;
        link.assignObject(object);
        // ownObjects() is reached only for a new entry, so dropping objects already listed leaves
        // an inherited list inherited.
        ownObjects().push_back(std::move(link));
        added = true;
    }
    if (added) {
        if (collectData_)
            registerObjects();
        UiApplication::beep();
    }
    return true;
}

void NwSankey::destroyNow() {
    if (Palete::modelState() == Palete::modelUnloading) {
        shown.clear();
        // The engine keys its flows by this diagram, whose address the next model may reuse.
        if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
            engine->deleteSankeyFlows(this);
    } else {
        if (!lines_.empty()) {
            leaveShown();
            eraseShownLines(false);
        }
        unregisterAll();
        RouteNetwork::shared().flushWalkCounters();
    }
    NwIcon::destroyNow();
}
