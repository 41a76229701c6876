// The turnplate: a short conveyor along a poly-curve that carries one unit, stops it when its
// booking point reaches the middle and turns it by a multiple of 90 degrees before it moves
// on. The node decides the angle: a fixed one, one by the unit's attribute, one by its name;
// its element does the turning. It keeps the time the plate turned with a unit.
#pragma once

#include "KorvantCore/blocks/AttributeEditTable.h"
#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>
#include <memory>

class MUAttributeList;
class PE_TurnplateLine;
class PathVar;
class Table;
class TurnplatePage;
class TurnplatePages;
class TurnplateStatisticsPage;

class KORVANT_CORE_API NwTurnplate : public FramedBlock<NwPolyNode> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    enum MemberRow : std::int32_t {
        rowStrategyCtrl = 1,
        rowStrategy = 2,
        rowAttributeType = 3,
        rowAngle = 4,
        rowGetAttributeList = 5,
        rowSetAttributeList = 6,
        rowRotatePart = 7,
        rowStatRotationLoadedPortion = 8,
        rowStatRotationLoadedTime = 9,
    };
    enum Strategy : std::int32_t { fixedAngle = 1, byAttribute = 2, byName = 3, byControl = 4 };
    enum OwnValue : std::uint8_t {
        ownAttributeList = 0x1,
        ownAttributeType = 0x2,
        ownAngle = 0x4,
        ownStrategyCtrl = 0x8,
        ownStrategy = 0x10,
        allOwnValues = 0x1f,
    };
    static constexpr std::int32_t defaultAngle = 90;
    // The strategy's name as the method language and the dialog use it; empty for none.
    static const char* strategyName(std::int32_t strategy);
    static constexpr std::uint32_t notForClassesMessage = 8713;
    // 8927 "Rotating is only allowed when an MU is at the correct position."
    static constexpr std::uint32_t notInPositionMessage = 8927;
    static constexpr std::uint32_t wrongColumnTypeMessage = 8163;
    static constexpr std::uint32_t noStatisticsMessage = 8749;
    // 8583 "The % '%' specified in the object '%' does not exist.", with 9588 "rotation
    // control".
    static constexpr std::uint32_t missingMethodMessage = 8583;
    static constexpr std::uint32_t rotationControlText = 9588;

    // With a template, a copy in the mode; without one, a fresh plate turning every unit by
    // 90 degrees, with capacity 1 (mode 3: an empty shell for the reader).
    NwTurnplate(NwTurnplate* templateObject, int mode);
    ~NwTurnplate() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    // "NwTurnplate {", the curve's and the node's keys, the own settings, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;

    bool usesExitStrategy() const override { return true; }
    // Drawn as a line: the middle of its first segment, where units turn, and the square the
    // plate sweeps about it, with the line's margin.
    std::optional<Pair> turningPoint() const;
    // The plate turns about that middle.
    DCoordinate3d rotationCenter() const override;
    // The angle a step of the turn's drawing covers: the curve's animation step in pixels along
    // the circle of half the first segment; 0 without a curve, whose icon is not drawn turned.
    double rotationStepAngle() const;
    // The curve drawn turned by the angle about the middle, and shown so where the frame is.
    void drawTurnedBy(double angle);
    std::optional<Rect> getIconRect(bool scaled) const override;
    // A turn under way counts from the statistics start on.
    void resetStatistics(EventCtl& controller) override;

    // Members: the own rows, then the curve node's.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // The element's current angle brought up to now.
    void notifyAttributeObservers(int phase) override;
    // The node's controls, and the strategy control under strategyCtrlInUse of the second word.
    void getControlsState(std::uint64_t (&state)[2]) override;
    static constexpr std::uint64_t strategyCtrlInUse = 512;
    // From another plate: its attribute list, as an own copy, where the two differ. Along the
    // origins: a list this plate only follows becomes a copy of the nearest origin's own one.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;

    std::int32_t strategy() const { return strategy_; }
    std::int32_t angle() const { return angle_; }
    std::int32_t attributeType() const { return attributeType_; }
    const MUAttributeList* attributeList() const { return attributes_; }
    bool ownsValue(OwnValue value) const { return (own_ & value) != 0; }

    // Sets the element's target angle for the unit whose booking point reached the middle;
    // false when the strategy control was called instead, which turns the plate itself.
    bool chooseTargetAngle(MatToken& unit);
    const PathVar* strategyCtrl() const { return strategyCtrl_; }
    // A rotation with a unit began, resp. ended or stopped.
    void openRotationInterval(double absoluteTime) { rotationBegin_ = absoluteTime; }
    void closeRotationInterval(EventCtl* controller);
    // The time the plate turned with a unit, a running turn counted up to now.
    double rotationLoadedTime() const;

    // That time as a part of the statistics period; 0 for an empty period.
    double rotationLoadedPortion() const;

    // The dialog: its page filled (-3) and applied (-2), the controls enabled for a strategy
    // picked (4), the attribute list's table opened (5), its value column typed (6) and made
    // read-only while the list is inherited (7), and the table dropped when the dialog closes
    // (-4).
    enum DialogEvent : int {
        dialogClose = -4,
        dialogFill = -3,
        dialogApply = -2,
        strategyPicked = 4,
        listButton = 5,
        attributeTypePicked = 6,
        listInheritChanged = 7,
    };
    void onDialogEvent(int code, TurnplatePages& pages);
    // The table in which the attribute list is edited; null while none is open.
    Table* listEditor() const { return editTable_.table(); }

    // The nearest multiple of 90 degrees, halves away from 0.
    static std::int32_t roundToQuarter(std::int32_t degrees);

    PE_TurnplateLine* element() const;

protected:
    // The settings that this plate does not own, from the plate it derives from, the list
    // shared.
    void takeOriginSettings(Node& origin) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool readOwnKey(ObjFileReader& reader, const char* keyword);
    void makeListOwn();
    // An own copy of the list, passed on to the plates that follow this one.
    void takeCopyOfList(const MUAttributeList& list);
    void freeOwnList();
    void freeOwnControl();
    void fillDialog(TurnplatePage& page, TurnplateStatisticsPage* statistics);
    // In this order: the strategy, the strategy control, the attribute type, the attribute list
    // (from an open table, its angles rounded), the angle rounded to a quarter turn. A field
    // whose own state is clear takes the origin's value.
    void applyDialog(const TurnplatePage& page);
    void enableForStrategy(TurnplatePage& page) const;
    void openListEditor(const TurnplatePage& page);
    AttributeEditTable::Layout listLayout(std::int32_t chosen) const;
    // An open table whose columns do not suit the strategy goes.
    void fitListEditor(std::int32_t chosen);

    // The attribute list's copy open in a table editor; owned until dropped.
    AttributeEditTable editTable_;
    // Owned while ownStrategyCtrl is set, else the origin's; null for none.
    PathVar* strategyCtrl_ = nullptr;
    double rotationBegin_ = -1;
    double rotationTime_ = 0;
    // Owned while ownAttributeList is set, else the origin's.
    MUAttributeList* attributes_ = nullptr;
    std::int32_t attributeType_ = 4;
    std::int32_t angle_ = defaultAngle;
    std::int32_t strategy_ = fixedAngle;
    std::uint8_t own_ = allOwnValues;
};
