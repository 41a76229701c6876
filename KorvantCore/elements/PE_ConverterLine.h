// The element of the converter: a driven conveyor over a rectangle with four sides, sides 0
// and 2 on its length axis and 1 and 3 on its width axis. A unit whose exit lies on the other
// axis stops with its booking point on the converting point; the converter lifts or lowers in
// its converting time, turns the unit by a quarter turn, and the unit travels on along the
// other axis. A converting time also runs empty, when the converter changes its level without
// a unit. The node decides which unit comes next and where it goes. Positions count from the
// side a unit entered by, whichever side that is.
#pragma once

#include "KorvantCore/elements/ChangingTime.h"
#include "KorvantCore/elements/ConverterLinePage.h"
#include "KorvantCore/elements/PE_ActiveLine.h"

#include <cstdint>
#include <memory>

class NwConverter;

class KORVANT_CORE_API PE_ConverterLine : public PE_ActiveLine {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    enum MemberRow : std::int32_t {
        rowLength = 1,
        rowRelConvertingPointL = 2,
        rowRelConvertingPointW = 3,
        rowMovingTime = 4,
        rowCreateSensor = 5,
    };
    enum ConverterFlag : std::uint32_t {
        ownCvLength = 0x01,
        ownLPoint = 0x02,
        ownWPoint = 0x04,
        converterEventDone = 0x08,
        directionChanged = 0x10,
        changingTimeStarted = 0x20,
        up = 0x40,
        ownConverterValues = ownCvLength | ownLPoint | ownWPoint,
    };
    static constexpr std::int32_t convertingPointEventType = 54;
    static constexpr std::int32_t convertingTimeOverEventType = 55;
    static constexpr double defaultConvertingTime = 3;
    static constexpr double defaultLength = 1;
    static constexpr double centre = 0.5;
    // 8685 "Cannot change length."
    // 8054 "Changes are only possible if '%' and all derivates are empty."
    static constexpr std::uint32_t onlyWhenEmptyMessage = 8054;

    explicit PE_ConverterLine(MatCarrier* carrier);
    PE_ConverterLine(MatCarrier* carrier, int mode);
    PE_ConverterLine(MatCarrier& carrier, const PE_ConverterLine& templateLine, int mode);
    ~PE_ConverterLine() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    bool hasFlag(ConverterFlag flag) const { return (flags_ & flag) != 0; }
    bool isUp() const { return hasFlag(up); }
    double cvLength() const { return cvLength_; }
    double relPointL() const { return relPointL_; }
    double relPointW() const { return relPointW_; }
    DistributedTime& changingTime() { return changing_.time(); }
    double remainingChangingTime() const { return changing_.remaining(); }
    // The derived converters that do not own a converting time share this one's.
    void propagateChangingTime();
    // The converting time from the dialog's times page: with `own` an own copy of it, else the
    // origin's shared (own without an origin); then passed on.
    void setChangingTimeFromDialog(const DistributedTime& typed, bool own);
    // A length or relative point as typed or written; false with the refusal's message (8621,
    // 8587 or none for a length; 8634 or 8054 for a point). Without `own` the origin's value is
    // taken (own without an origin).
    bool setLengthFromDialog(double x, bool own, std::uint32_t& message);
    bool setRelPointFromDialog(bool lengthAxis, double x, bool own, std::uint32_t& message);

    // The dialog: its page filled (-3) and applied (-2), a typed speed checked (12).
    enum DialogEvent : int {
        dialogFill = -3,
        dialogApply = -2,
        speedTyped = 12,
    };
    void onDialogEvent(int code, ConverterLinePage& page);
    // The converter's width: its node's.
    double width() const;
    // While units travel across, a new width must leave them room as a new length does; the
    // derived converters whose nodes take the width must fit too. Applied, the units move as
    // on a line of that length.
    bool widthFits(double width, std::uint32_t& message) override;
    void applyWidth(double width) override;
    // The converting point on the axis the unit entered along.
    double convertingPoint(int entranceSide) const;
    // The unit on the converter leaves by side 2 or 3, against the converter's axis.
    bool sendsAgainstItsAxis() const;

    // Starts a converting time, with the unit turning or empty.
    void startConverting(MatToken* unit, bool empty);
    // A unit at either end keeps the converter from taking another.
    bool isEntranceBlocked();
    // The unit the node lets in next goes first, without the station's pull control, once its
    // exit is known and the converter takes it; one waiting here no longer is forgotten. False
    // when the node has no waiting unit, forgot it, or holds it back for the feed-in gap.
    bool admitWaitingUnit(EventCtl* controller);
    // The unit waits to enter, listed here directly or held back by flow controls listed here.
    bool isWaitingHere(const MatToken& unit);
    // Under the feed-in strategy, while the main line has no room for a unit from the side,
    // only a unit arriving along the main line (at side 2) comes in, the first of those
    // waiting, without asking the station's pull control. False when the rule does not apply.
    bool admitMainLineUnit(EventCtl& controller);
    bool hasRoomAtExitEnd();
    // The relative points change only while this converter and the derived ones that follow
    // it are empty.
    bool canChangeRelPoint(bool lengthAxis) const;
    void setRelPoint(bool lengthAxis, double x);
    bool lengthFits(double x, std::uint32_t& message);
    void setCvLength(double x);

    // Entry through one of the four sides
    bool canEnter(MatToken& unit) override;
    bool enter(MatToken& unit) override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;
    EventRecord* scheduleNextMove(MatToken& unit) override;
    double nextLineEvent(std::int32_t& type) override;

    // The run
    void simReset(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    void tryPassOn(EventCtl* controller, bool retry) override;
    // Every unit waiting to enter, whichever way it travels, waits in the one list of the
    // element's: the converter chooses among them by the side they come from.
    TolvaneObject* addBlocked(TolvaneObject* waiting) override;
    // A unit is wholly on the converter: the next from its side may follow; else the unit
    // blocked first becomes the one the node waits for, as it would be at its next try, so
    // that no unit coming later goes before it.
    void afterUnitReachedEnd(EventCtl* controller, MatToken& unit) override;
    // However much room is left, the unit waiting may now find the converter free of a unit
    // on the other axis.
    void afterUnitLeft(EventCtl* controller, MatToken& unit, bool throughEntrance) override;
    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;

    // Members: the converter's rows, then the conveyor's.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    void copySettingsFrom(const ProdElement& origin) override;
    // From another converter: its length, as an own value when it differs and fits the units,
    // and its converting time. Along the origins below the source: a length an origin owns stays
    // this one's own, and a converting time an origin owns becomes an own copy.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    // A new origin's length that does not fit the units present leaves this one's own, and the
    // inheritance report says so.
    void inheritSettings(const ProdElement& origin, bool changed) override;

    // The "pe_ConverterLine" block: the conveyor's keys, then the converter's.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // A width read from an older file goes to this converter's node.
    void afterLoad(int phase) override;

protected:
    void unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                     bool wasLast) override;

private:
    struct LoadState {
        // The converter's width in files that kept it with the element; -1 none.
        double oldWidth = -1;
    };

    void setFlag(ConverterFlag flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    NwConverter* converter() const;
    PE_ConverterLine* originConverter() const;
    template <class Visit> void forEachDerivedConverter(ConverterFlag own, Visit visit) const;
    template <class Visit> void forEachConverterTakingTheWidth(Visit visit) const;
    // The axis the units on the converter travel along now: the length axis when it is empty.
    bool widthAxisCurrent() const;
    void onConvertingPoint(MatToken& unit, EventCtl& controller);
    void onConvertingTimeOver(EventCtl& controller);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool readConverterKey(ObjFileReader& reader, const char* keyword, bool& failed);
    // A relative point read from a file outside 0 to 1 takes the centre, with a console line.
    void keepReadPointInRange(double& point, const char* keyword) const;

    ChangingTime changing_;
    double cvLength_ = defaultLength;
    double relPointL_ = centre;
    double relPointW_ = centre;
    std::uint32_t flags_ = ownConverterValues;
    std::unique_ptr<LoadState> load_;
};
