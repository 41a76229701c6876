// The generator: an object in a frame that calls methods at intervals during a run. From its
// start until its stop it calls its interval control every interval and, a duration after each
// such call, its duration control. The four times are distributed times drawn with the
// generator's own random stream; a derived generator shares every time, control and `Active`
// it has not changed with its origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <string>
#include <vector>

class PathVar;

class KORVANT_CORE_API Generator : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t intervalEventType = 10;
    static constexpr std::int32_t durationEventType = 11;
    static constexpr std::int32_t activeMemberId = 5;
    // The controls' names in the report of a path that names no method.
    static constexpr std::uint32_t intervalControlText = 8414;
    static constexpr std::uint32_t durationControlText = 8415;

    enum Own : std::uint8_t {
        ownActive = 0x01,
        ownIntervalControl = 0x02,
        ownDurationControl = 0x04,
        ownAll = 0xFF
    };
    enum Time : int { start = 0, stop, interval, duration, timeCount };

    // New: active, everything own, the model's next seed number, the four times constant 0 and
    // no controls. A shell for the reader (mode 3 without template) has seed number 0. With a
    // template: its times, controls, `Active` and stream; mode 0 takes a new seed number, mode
    // 2 owns copies of everything, modes 3 and 4 copy what the template owns, modes 0 and 1
    // share all.
    Generator(Generator* templateObject, int mode);
    ~Generator() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    bool isActive() const { return active_; }
    // `Active` becomes own; a change cancels the pending calls, starts again at once while the
    // run is initialised, and reaches the derived generators that do not own `Active`.
    void setActive(bool on);
    std::uint8_t ownFlags() const { return own_; }
    std::int32_t seedNumber() const { return seed_; }
    // A number the model has given out (1 up to the seed counter), a real cut to its whole
    // part; false for any other.
    bool setSeedNumber(double number);
    DistributedTime& time(Time which) { return times_[which]; }
    const DistributedTime& time(Time which) const { return times_[which]; }
    const PathVar* intervalControl() const { return controls_[0]; }
    const PathVar* durationControl() const { return controls_[1]; }
    // The control's path, relative to the generator's frame; it becomes own.
    void setControl(bool intervalControl, const char* path);
    // The dialog's settings with their inherit states: an own one is set as a member write sets
    // it, an inherited one follows the origin again; derived generators follow.
    void applyTime(Time which, const DistributedTime& wanted, bool own);
    void applyControl(bool intervalControl, const char* path, bool own);
    void applyActiveOwn(bool on, bool own);
    // A method dropped onto the generator becomes its interval control, or its duration
    // control while Shift is held; the hint says which.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    std::string dropHint(const std::vector<NwObj*>& dragged) const override;
    bool takeDroppedMethod(const std::vector<NwObj*>& dropped, bool asDurationControl);
    // "Sets the interval control", "Sets the duration control".
    static constexpr std::uint32_t setsIntervalControlHint = 9642;
    static constexpr std::uint32_t setsDurationControlHint = 9643;

    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void resetRandomStreams() override;
    // Beside the object's other controls, the bits of the interval and duration controls in
    // the object's control numbering.
    static constexpr std::uint64_t intervalControlInUse = std::uint64_t{1} << 37;
    static constexpr std::uint64_t durationControlInUse = std::uint64_t{1} << 19;
    void getControlsState(std::uint64_t (&state)[2]) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "Generator {", the icon's keys, the four times, "RNG", the own `Active` and controls, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // A generator without origin owns everything; one read without seed number gets one.
    void afterLoad(int phase) override;
    // The four times and the two controls after the icon's part.
    void printDocumentation(DocumentationPrinter& printer) override;
    // What the derived generators have not changed follows this one.
    void propagateToDerivatives() override;
    // From the source: its four times, each with its distribution, and the controls this
    // generator does not own. Along the origins up to the source: inherited times take the
    // generator of the nearest origin that set one.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // The start-of-run steps: all four times drawn, the first pair of calls scheduled.
    void startCalls(EventCtl& controller);
    void schedule(EventCtl& controller, double delay, std::int32_t type);
    double draw(Time which);
    void callControl(std::int32_t which);
    // `Active` takes the value; a change acts as setActive says, without the own flag.
    void applyActive(bool on);
    // A new start takes effect at once while the generator is active in a run.
    void restartAt(EventCtl& controller);
    void takeInheritedFrom(const Generator& origin);
    // After a time changed: a new stop is drawn at once, a new start takes effect in a run.
    void timeChanged(Time which);

    DistributedTime times_[timeCount];
    PathVar* controls_[2] = {nullptr, nullptr};
    RandomStream stream_;
    std::int32_t seed_ = 0;
    std::uint8_t own_ = ownAll;
    bool active_ = true;
};
