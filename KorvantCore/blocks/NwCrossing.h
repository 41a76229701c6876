// The crossing of tracks: a cross of four arms around a centre square, each arm end a side at
// which the connectors of tracks attach (0 right, 1 bottom, 2 left, 3 top). Units cross it on
// the twenty lanes of its crossing carrier, whose lane lengths also size the cross. The node
// keeps a track's drawing settings, each owned or inherited, and the connectors of each side.
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CrossingCarrier;
class CrossingPage;
class MatToken;
class NwArc;

class KORVANT_CORE_API NwCrossing : public FramedBlock<Node> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static const ClassFactory::Registration factory;
    static constexpr int noSide = -1;

    // The settings in the order of their own flags (bits 0 to 9 of the flag word).
    enum Setting : int {
        color,
        penColor,
        width,
        penWidth,
        midLine,
        rotateMovables,
        transferLengthToObject,
        transparent,
        animationDivider,
        curveActive,
        settingCount
    };

    // Without an origin a fresh crossing with its carrier (mode 3: an empty shell for the
    // reader); with one, a crossing derived in the mode.
    NwCrossing(NwCrossing* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "NwCrossing {", the node's keys with the carrier's block, the own settings, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    // An action of the crossing's dialog on its pages (-3 fill, -2 apply), the carrier's lengths
    // with it. An apply takes a setting from the page where the page says it is own, else from
    // the origin, and draws the crossing and its derived crossings again.
    void onDialogEvent(int code, CrossingPage& page);
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    void resetLinks() override;

    std::int32_t setting(Setting which) const { return values_[which]; }
    bool ownsSetting(Setting which) const { return (own_ >> which) & 1; }

    // The geometry from the carrier's lane lengths at the frame's scale, in pixels from the
    // node's position: the twelve corners of the outline, the icon's size and the arm ends.
    std::vector<Pair> outline() const;
    // The cross at the node's position: the outline filled with the colour and drawn with the
    // pen (fill only without a pen, no fill when transparent), the mid line of each arm with a
    // tick at its inner end, and when selected a mark on each arm end. Without a device the
    // cross's box, grown by the pen and the marks, waits in its frame for the next repaint.
    void updateDisplay(const DrawRecord& record) override;
    // The cross's box at the node's position, and a point on one of its two bars.
    std::optional<Rect> getIconRect(bool scaled) const override;
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    Pair iconSize() const;
    Pair armEnd(int side) const;
    // Where a connector is being attached: the side whose arm end is nearest to the frame
    // point (the left one on a tie, then right, bottom and top as each is strictly nearer); it
    // is kept for the next connector added.
    int nearestSide(std::int32_t x, std::int32_t y);
    // The side whose list holds the connector; noSide when none does.
    int sideOf(const NwArc* arc) const;
    // A connector meets the crossing at the arm end of its side; one of no side at the node's
    // position.
    Pair connectorPoint(const NwArc& arc) const override;
    // The side at which the unit comes in from its node: over a connector from it, or through
    // frame interfaces and flow controls, each connector followed once; noSide when none leads
    // here.
    int arrivalSide(const MatToken& unit) const;
    // A unit that leaves forwards goes to the successor whose turn it is at the carrier; its
    // exit passes the turn on, and an interface that led it beyond records it.
    Node* routedSuccessor(MatToken& unit) override;
    void noteTakeOverThroughInterfaces(const Node* successor, MatToken& unit) override;

    void addPredecessorArc(NwArc* arc) override;
    void addSuccessorArc(NwArc* arc) override;
    void predecessorArcRemoved(NwArc* arc) override;
    void successorArcRemoved(NwArc* arc) override;

protected:
    // The settings that this crossing does not own, from the crossing it derives from.
    void takeOriginSettings(Node& origin) override;

private:
    struct Geometry {
        std::int32_t right, bottom, left, top, centre, x0, y0, w;
    };
    Geometry geometry() const;
    double metresPerPixel() const;
    // The connector goes to the kept side, or without one to the side nearest to the other
    // end's node.
    void attach(NwArc* arc, const BaseNode* otherEnd, int otherEndPoint);
    void detach(const NwArc* arc);
    // Writes the value of a setting as the method language or a file gives it: own in any
    // case, the value only within its range.
    void assign(Setting which, std::int32_t value);
    void passSettingsOn();
    void fillPage(CrossingPage& page) const;
    void applyPage(const CrossingPage& page);
    // The value the page gives for a setting it holds as own.
    std::int32_t pageValue(Setting which, const CrossingPage& page) const;

    std::array<std::int32_t, settingCount> values_{};
    std::uint32_t own_ = 0;
    std::array<std::vector<NwArc*>, 4> sides_;
    int keptSide_ = noSide;
};
