/*
 * Walks the attribute rows for the unit being routed and yields the successor of one matching row
 * per call. The position in the rows is kept between calls, so repeated calls move on to later
 * matches until the rows run out or a choice is accepted; then the next call starts from the first
 * row.
 */
#include "KorvantCore/carriers/AttributeListIterator.h"

#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

AttributeListIterator::AttributeListIterator(SelectionContainer arcs, const MUAttributeList* rows,
                                             std::int32_t defaultIndex)
    : SelectionStrategy(arcs), rows_(rows), defaultIndex_(defaultIndex) {}

std::unique_ptr<SelectionStrategy> AttributeListIterator::clone() const {
    auto copy = std::make_unique<AttributeListIterator>(*this);
    // A copy starts its own pass instead of going on in the middle of this one.
    copy->starting_ = true;
    return copy;
}

void AttributeListIterator::onAccepted() {
    starting_ = true;
    current_ = size();
}

std::int32_t AttributeListIterator::next() {
    if (starting_) {
        starting_ = false;
        current_ = 0;
        nextRow_ = 0;
    }
    MatToken* unit = MatCarrierSelection::routedUnit;
    if (!unit)
        return currentElement();
    const std::int32_t start = nextRow_;
    const std::int32_t rowCount = rows_ ? rows_->count() : 0;
    while (nextRow_ < rowCount) {
        const std::int32_t row = nextRow_++;
        if (rows_->rowMatches(row, *unit)) {
            // Rows number successors from 1, while current_ counts from 0: successor 3 becomes
            // index 2.
            current_ = rows_->at(row).successor - 1;
            return currentElement();
        }
    }
    // A start at row 0 means that no row has matched in this pass. After an earlier match the
    // default is not used, and current_ stays at that match.
    if (start == 0) {
        if (defaultIndex_ < 0)
            reportNoSuccessor(*unit);
        else
            current_ = defaultIndex_;
    }
    starting_ = true;
    return currentElement();
}

void AttributeListIterator::reportNoSuccessor(const MatToken& unit) const {
    const NwObj* place = unit.getLocation();
    const std::string placeName = place ? place->getPath().value_or("") : std::string();
    ResMessage::loadUtf8With2(MatCarrierSelection::noSuccessorMessage,
                              MsgArg::fromString(placeName.c_str()),
                              MsgArg::fromString(unit.getName()))
        .reportErrorUtf8();
}
