/*
 * Binds a text to a channel on the icon and keeps the last value read from it. connect makes the
 * channel and reads once, and later updateValue calls refresh the stored value that the derived
 * kinds draw. The text is an immutable shared string: a change swaps the pointer, so clones
 * holding the old string keep it.
 */
#include "KorvantCore/displays/DashboardValue.h"

#include "KorvantCore/attributes/Observer.h"
#include "KorvantCore/displays/DashboardInputChannel.h"
#include "KorvantCore/objects/NwIcon.h"

DashboardValue::DashboardValue(std::shared_ptr<DashboardElementData> data,
                               std::shared_ptr<const std::string> text)
    : DashboardElement(std::move(data)), text_(std::move(text)) {
    value_.resetToKind(TransientObject::kindNone);
}

DashboardValue::~DashboardValue() = default;

void DashboardValue::connect() {
    channel_.reset();
    value_.resetToKind(TransientObject::kindNone);
    if (!icon_)
        return;
    channel_ = std::make_unique<DashboardInputChannel>(icon_);
    // A text that names no attribute is a formula.
    channel_->setExpression(text_->c_str(), true);
    updateValue();
}

void DashboardValue::disconnect() {
    // The last value stays stored until the next updateValue, which without a channel gives the
    // unknown text.
    channel_.reset();
}

bool DashboardValue::updateValue() {
    static TransientObject unknown;
    [[maybe_unused]] static const bool unknownMade = [] {
        unknown.setStringShared(Observer::unconnectedText);
        return true;
    }();
    const TransientObject* read = &unknown;
    if (channel_) {
        const TransientObject& value = channel_->channelValue();
        // A formula that failed or gave nothing shows as unknown.
        if (value.getKind() != TransientObject::kindVoid &&
            value.getKind() != TransientObject::kindError)
            read = &value;
    }
    // The kind counts too, so a change from the integer 1 to the real 1.0 is reported.
    if (read->getKind() == value_.getKind() && read->equals(value_))
        return false;
    value_.assign(*read);
    return true;
}

void DashboardValue::setText(std::string text) {
    text_ = std::make_shared<const std::string>(std::move(text));
    if (channel_)
        connect();
}

// Leaves an existing channel on the old text; the new one is bound at the next connect.
void DashboardValue::setTextNoFree(std::string text) {
    text_ = std::make_shared<const std::string>(std::move(text));
}

void DashboardValue::makeOwnCopy() {
    DashboardElement::makeOwnCopy();
    text_ = std::make_shared<const std::string>(*text_);
}

void DashboardValue::takeOver(const DashboardElement& origin, bool active) {
    DashboardElement::takeOver(origin, active);
    // Needs an origin that is a value element; DisplayPanel::takeOver compares the element types
    // before it calls.
    const auto& value = static_cast<const DashboardValue&>(origin);
    if (text_ == value.text_)
        return;
    // Compared before the pointer is replaced. An equal text in another string keeps the working
    // channel.
    const bool sameText = *text_ == *value.text_;
    text_ = value.text_;
    if (sameText && channel_)
        return;
    disconnect();
    if (active)
        connect();
}
