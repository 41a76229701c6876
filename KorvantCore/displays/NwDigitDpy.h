// The digital display: shows one value of the running model in its frame, taken from an
// attribute path or a formula (its channel), either whenever the observed attribute changes
// (observer mode) or at a fixed interval while it is visible (sampler mode). It draws the value
// as text, as a vertical bar between two bounds with marks for the smallest and largest value
// seen, or as a pie slice; an inactive display shows its icon. Each setting is the display's own
// or follows its origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/NwDisplay.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <memory>
#include <string>

class FormulaInputChannel;

class KORVANT_CORE_API NwDigitDpy : public NwDisplay {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t iconNameId = 465;
    static constexpr std::int32_t activateCommand = 34389;
    static constexpr std::int32_t deactivateCommand = 34390;
    // "Expecting real or integer value in channel '%' of object '%'."
    static constexpr std::uint32_t notNumericMessage = 9215;
    // "Illegal assignment to % since the right side is not of data type %."
    static constexpr std::uint32_t illegalAssignmentMessage = 8050;

    enum Mode : std::uint8_t { digital = 1, bar = 2, pie = 3 };
    enum DisplayFlag : std::uint32_t {
        ownSmpPeriod = 1u << 0,
        ownExpression = 1u << 1,
        ownComment = 1u << 2,
        ownSampler = 1u << 3,
        ownActive = 1u << 4,
        ownTransparent = 1u << 5,
        ownMode = 1u << 6,
        ownMinVal = 1u << 7,
        ownMaxVal = 1u << 8,
        ownFont = 1u << 9,
        ownColor = 1u << 10,
        allOwn = (1u << 11) - 1,
        sampler = 1u << 11,
        active = 1u << 12,
        showing = 1u << 13,
        transparent = 1u << 14,
        samplingPending = 1u << 15,
        notNumericReported = 1u << 16,
        minUndefined = 1u << 17,
        maxUndefined = 1u << 18,
        valueUndefined = 1u << 19,
        fromChannel = 1u << 20,
    };

    NwDigitDpy(NwDigitDpy* templateObject, int mode);
    ~NwDigitDpy() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint32_t flags() const { return flags_; }
    bool hasDisplayFlag(DisplayFlag flag) const { return (flags_ & flag) != 0; }
    Mode mode() const { return static_cast<Mode>(mode_); }
    std::uint8_t font() const { return font_; }
    std::uint32_t color() const { return color_; }
    double sampleInterval() const { return smpPeriod_; }
    double minValue() const { return minVal_; }
    double maxValue() const { return maxVal_; }
    double currentValue() const { return currentVal_; }
    double smallestValue() const { return currentMin_; }
    double lastNumber() const { return lastValue_; }
    double largestValue() const { return currentMax_; }
    const TransientObject& channelValue() const { return currVal_; }
    const std::string& expression() const { return expression_; }
    // Null when the display has none.
    const char* comment() const { return comment_ ? comment_->c_str() : nullptr; }

    // What its dialog sets, each value with whether it becomes the display's own; one that is
    // not follows the origin (a display without origin owns every value).
    struct Settings {
        bool active = false;
        bool ownActive = true;
        std::string expression;
        bool ownExpression = true;
        std::string comment;
        bool ownComment = true;
        bool sampler = true;
        bool ownSampler = true;
        double interval = 60;
        bool ownInterval = true;
        std::uint8_t mode = digital;
        bool ownMode = true;
        std::uint8_t font = 0;
        bool ownFont = true;
        bool transparent = false;
        bool ownTransparent = true;
        // The bounds are set outside digital mode only.
        double minimum = 0;
        bool ownMinimum = true;
        double maximum = 10;
        bool ownMaximum = true;
    };
    Settings settings() const;
    void applySettings(const Settings& wanted);
    // The smallest and largest value are forgotten.
    void resetMinMax();

    // The display and its derived ones are erased, switched and shown again.
    void setActive(bool on);
    // The expression becomes own and is handed to the channel.
    void setExpression(const char* text);
    // The numeric value shown; the smallest and largest since the reset follow it.
    void setCurrentValue(double value);
    // The channel's value read anew and shown, while the display is showing.
    void refreshFromChannel();
    // Removes the display's events; starts sampling again when it samples and is visible.
    void rescheduleSampling();
    // Its frame's window closed: sampling stops, unless the frame is drawn inside its parent's
    // window.
    void frameWindowClosed();
    // The comment followed by the value, as the digital mode shows it; always ends within
    // `size`.
    void printOn2(char* buffer, std::size_t size) const override;
    using NwDisplay::printOn2;
    std::string displayText() const;
    // The share of the range from the lower to the upper bound that the value reaches, 0 to 1.
    double fractionOf(double value) const;

    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void NotifyObserver(std::uint64_t id, SubjectMessage message,
                        const ZYQ_TableString* name) override;
    // Binds the channel to the display's frame (unless mode 2).
    void notifyAttributeObservers(int mode) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    bool handleMenuCommand(std::int32_t command) override;

    // A dropped building block is shown by its statistic: a source's parts out, a drain's and
    // a place's parts in, a controller's time, a carrier's unit count; a data object itself.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    std::string dropHint(const std::vector<NwObj*>& dragged) const override;
    // "Displays the object".
    static constexpr std::uint32_t displaysObjectHint = 8245;

    std::optional<Rect> getIconRect(bool scaled) const override;
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    void updateDisplay(const DrawRecord& record) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool writeOwnMember(std::int32_t id, MemberAccess& request);
    void readOwnMember(std::int32_t id, MemberAccess& request);
    void changeMode(std::uint8_t mode);
    void setComment(const char* text);
    void takeChannelValue(const TransientObject& value);
    void redrawWithValue(const TransientObject& value);
    // Hands the expression to the channel in the sampler choice's mode.
    void bindChannel();
    // The channel, made for the display's frame and bound when missing or made for another.
    FormulaInputChannel* ensureChannel();
    bool channelBound() const;
    const TransientObject& readChannel();
    void recomputeShowing();
    bool isVisibleForSampling() const;
    bool animatedInOpenWindow() const;
    // The display and its derived ones shown again after a change of what they show.
    void afterShownChange();
    void updateVisit();
    void eraseWithDerived();
    void erase();
    void redraw();
    void takeInheritedFrom(const NwDigitDpy& origin, bool loading);
    void drawDigital(const DrawRecord& record, std::int32_t x, std::int32_t y);
    void drawGauge(const DrawRecord& record, std::int32_t x, std::int32_t y);
    void drawComment(const DrawRecord& record, const Rect& gauge);
    std::u16string textShown() const;

    std::uint32_t flags_ = 0;
    std::uint8_t mode_ = digital;
    std::uint8_t font_ = 0;
    std::unique_ptr<FormulaInputChannel> channel_;
    // The frame the channel was made for.
    NwObj* channelFrame_ = nullptr;
    std::string expression_;
    TransientObject currVal_;
    double smpPeriod_ = 60.0;
    // Own when ownComment is set, else the origin's very text.
    std::shared_ptr<const std::string> comment_;
    std::uint32_t color_ = 0;
    std::int16_t lastTextSize_[2] = {0, 0};
    double currentVal_ = 0;
    double lastValue_ = 0;
    double minVal_ = 0.0;
    double maxVal_ = 10.0;
    double currentMin_ = 0;
    double currentMax_ = 0;
};
