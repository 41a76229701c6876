// Units travelling against a line's direction: they run the line's own backward entrance and
// exit controls, and those that wait to enter at its exit end queue in the line's backward block
// list, apart from the forward list of the units coming to its entrance, and are let in at the
// exit end when there is room there.
#include "KorvantBase/OLObject.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

TolvaneObject* PE_Line::addBlocked(TolvaneObject* waiting) {
    if (!waiting || !waiting->isKindOf(MatToken::Class()) ||
        !waitsAtExitEnd(static_cast<const MatToken&>(*waiting)))
        return ProdElement::addBlocked(waiting);
    if (!bwBlockList_)
        bwBlockList_ = std::make_unique<BlockingList>();
    // As in the forward list, a unit that registers again keeps its place.
    if (!bwBlockList_->contains(waiting))
        bwBlockList_->append(waiting);
    return this;
}

bool PE_Line::waitsAtExitEnd(const MatToken& unit) const {
    const PosSeg* leading = unit.leadingSegment();
    return leading && unit.movingBackwards() != leading->differentDir;
}

void PE_Line::releaseBlocked(TolvaneObject* waiting) {
    if (bwBlockList_)
        bwBlockList_->remove(waiting);
    ProdElement::releaseBlocked(waiting);
}

void PE_Line::admitBackwardBlocked(EventCtl* controller) {
    if (!controller || !bwBlockList_ || bwBlockList_->empty() || !hasRoomAtEntrance(controller))
        return;
    const MatCarrier* station = carrier();
    if (station && station->isOutOfService())
        return;
    // The next unit waiting here gets its turn even with nobody waiting at the entrance, whose
    // list alone decides scheduleRetryNow.
    if (bwBlockList_->count() > 1 && takeRetryTurn(*controller))
        scheduleUnblockEvent(0, *controller);
    // It stays listed until its entry takes it out.
    bwBlockList_->at(0)->moveOn(controller, this, true);
}

void PE_Line::tryPassOn(EventCtl* controller, bool retry) {
    admitBackwardBlocked(controller);
    ProdElement::tryPassOn(controller, retry);
}

void PE_Line::writeBackwardBlockList(ObjFileWriter& writer) const {
    if (!bwBlockList_ || bwBlockList_->empty())
        return;
    writer.writeKeyword("bwBlkLst");
    bwBlockList_->writeCounted(writer);
}

void PE_Line::readBackwardBlockList(ObjFileReader& reader) {
    if (bwBlockList_)
        bwBlockList_->destroy();
    bwBlockList_.reset(BlockingList::readCounted(reader));
}

// Backward controls

PathVar*& PE_Line::backwardControlSlot(BackwardControl which) {
    return which == BackwardControl::entrance ? bwEntryCtrl_ : bwExitCtrl_;
}

const PathVar* PE_Line::backwardControl(BackwardControl which) const {
    return which == BackwardControl::entrance ? bwEntryCtrl_ : bwExitCtrl_;
}

PE_Line::LineFlag PE_Line::ownFlagOf(BackwardControl which) {
    return which == BackwardControl::entrance ? ownBwEntryCtrl : ownBwExitCtrl;
}

void PE_Line::freeOwnBackwardControls() {
    for (BackwardControl which : {BackwardControl::entrance, BackwardControl::exit}) {
        PathVar*& control = backwardControlSlot(which);
        if (hasLineFlag(ownFlagOf(which)))
            PathVar::destroy(control);
        control = nullptr;
    }
}

void PE_Line::setBackwardControl(BackwardControl which, const PathVar* path, bool own) {
    PE_Line* origin = own ? nullptr : originElement();
    own = own || !origin;
    if (path && path->isVoid())
        path = nullptr;
    PathVar*& control = backwardControlSlot(which);
    const bool owned = hasLineFlag(ownFlagOf(which));
    if (!own || !path) {
        if (owned)
            PathVar::destroy(control);
        control = own ? nullptr : origin->backwardControlSlot(which);
    } else if (owned && control) {
        if (path != control)
            control->copyFrom(path);
    } else {
        // The shared path stays with the origin.
        control = PathVar::createCopy(*path);
    }
    setLineFlag(ownFlagOf(which), own);
    propagateBackwardControl(which);
}

void PE_Line::setControlEnd(LineFlag bit, LineFlag own, bool value, bool isOwn) {
    PE_Line* origin = isOwn ? nullptr : originElement();
    if (!isOwn && !origin)
        isOwn = true;
    setLineFlag(bit, origin ? origin->hasLineFlag(bit) : value);
    setLineFlag(own, isOwn);
    propagateControlEnd(bit, own);
}

List* PE_Line::newBackwardBlockingTable() const {
    auto* table = new Table(nullptr, List::copyMode);
    const Node* node = stationNode();
    const std::string path = node ? node->getPath().value_or(std::string()) : std::string();
    table->setName(members.qualifiedMemberName(path.c_str(), rowBwBlockList).c_str());
    table->setEditMode(0); // read-only
    if (bwBlockList_)
        bwBlockList_->fillTable(*table);
    return table;
}

bool PE_Line::travelsAgainst(const MatToken& unit) const {
    for (PosSeg* segment = unit.firstSegment(); segment; segment = segment->nextOfUnit)
        if (segment->element == this)
            return unit.movingBackwards() != segment->differentDir;
    return false;
}

bool PE_Line::runBackwardEntranceControl(MatToken& unit) {
    if (!bwEntryCtrl_ || bwEntryCtrl_->isVoid())
        return false;
    return queueControl(bwEntryCtrl_, &unit, backwardEntranceControlKind);
}

bool PE_Line::runBackwardExitControl(MatToken& unit, TolvaneObject* from) {
    if (!bwExitCtrl_ || bwExitCtrl_->isVoid())
        return false;
    // While the model is torn down the unit counts as moved on.
    if (TolvaneObject::deletionRoot())
        return true;
    return queueControlWith(bwExitCtrl_, &unit, backwardExitControlKind, from);
}

bool PE_Line::callEntranceControl(MatToken& unit) {
    if (!travelsAgainst(unit))
        return ProdElement::callEntranceControl(unit);
    return hasLineFlag(bwEntryEnd) && runBackwardEntranceControl(unit);
}

bool PE_Line::callEntranceControlRear(MatToken& unit) {
    if (!travelsAgainst(unit))
        return ProdElement::callEntranceControlRear(unit);
    return hasLineFlag(bwEntryBegin) && runBackwardEntranceControl(unit);
}

bool PE_Line::callExitControl(MatToken& unit, TolvaneObject* from, bool backwards) {
    if (!backwards)
        return ProdElement::callExitControl(unit, from, false);
    return hasLineFlag(bwExitEnd) && runBackwardExitControl(unit, from);
}

bool PE_Line::callExitControlRear(MatToken& unit, bool backwards) {
    if (!backwards)
        return ProdElement::callExitControlRear(unit, false);
    return hasLineFlag(bwExitBegin) && runBackwardExitControl(unit, nullptr);
}
