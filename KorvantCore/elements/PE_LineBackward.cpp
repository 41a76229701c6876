// Units travelling against a line's direction: those that wait to enter at its exit end queue
// in the line's backward block list, apart from the forward list of the units coming to its
// entrance, and are let in at the exit end when there is room there.
#include "KorvantBase/OLObject.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"

TolvaneObject* PE_Line::addBlocked(TolvaneObject* waiting) {
    if (waiting && waiting->isKindOf(MatToken::Class())) {
        const auto& unit = static_cast<const MatToken&>(*waiting);
        PosSeg* first = unit.firstSegment();
        PosSeg* leading = first && unit.movingBackwards() ? first->lastOfUnit() : first;
        if (leading && unit.movingBackwards() != leading->differentDir) {
            if (!bwBlockList_)
                bwBlockList_ = std::make_unique<BlockingList>();
            // As in the forward list, a unit that registers again keeps its place.
            if (!bwBlockList_->contains(waiting))
                bwBlockList_->append(waiting);
            return this;
        }
    }
    return ProdElement::addBlocked(waiting);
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
    if (bwBlockList_->count() > 1)
        scheduleRetryNow(*controller);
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
