// The base of the elements that show a value: the value text names an attribute or is a
// formula, evaluated for the panel's icon when the panel asks.
#pragma once

#include "KorvantCore/displays/DashboardElement.h"
#include "KorvantCore/script/TransientObject.h"

class DashboardInputChannel;

class KORVANT_CORE_API DashboardValue : public DashboardElement {
public:
    ~DashboardValue() override;

    void setIcon(NwIcon* icon) override { icon_ = icon; }
    // The value becomes "none" until the text, bound, is read once.
    void connect() override;
    void disconnect() override;
    bool isConnected() const { return channel_ != nullptr; }
    // What the text reads now, "(?)" when it reads nothing; true when that differs in kind or
    // value from what was shown.
    bool updateValue() override;
    const std::string& getText() const override { return *text_; }
    void setText(std::string text) override;
    void setTextNoFree(std::string text) override;
    void makeOwnCopy() override;
    // Takes the origin's text too; a new text is bound anew when the panel is active.
    void takeOver(const DashboardElement& origin, bool active) override;
    bool sharesTextWith(const DashboardValue& other) const { return text_ == other.text_; }

    const TransientObject& value() const { return value_; }

protected:
    DashboardValue(std::shared_ptr<DashboardElementData> data,
                   std::shared_ptr<const std::string> text);
    // A clone of the kind sharing layout and text, for the icon.
    template <typename Kind> std::unique_ptr<DashboardElement> cloneAs(NwIcon* icon) const {
        std::unique_ptr<Kind> clone(new Kind(data_, text_));
        clone->setIcon(icon);
        return clone;
    }

private:
    NwIcon* icon_ = nullptr;
    std::shared_ptr<const std::string> text_;
    std::unique_ptr<DashboardInputChannel> channel_;
    TransientObject value_;
};
