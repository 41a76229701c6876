// The element of a track: a line on which units drive by themselves instead of being conveyed.
// It places and counts them, a coupled train once, wakes the units waiting to enter when the
// last vehicle of a train has come fully onto it, and steps the animation of its units by
// their own motion.
#pragma once

#include "KorvantCore/elements/PE_Line.h"

#include <optional>
#include <vector>

class BaseNode;
class List;
class OLObject;
class TolvaneObject;
class TransientObject;

class KORVANT_CORE_API PE_PassiveLine : public PE_Line {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ElementFactory::Registration factory;
    static MemberTable members;
    static std::int32_t classNumber;
    enum Row : std::int32_t { rowGetRouteLength = 11 };

    explicit PE_PassiveLine(MatCarrier* carrier);
    PE_PassiveLine(MatCarrier* carrier, int mode);
    PE_PassiveLine(MatCarrier& carrier, const PE_PassiveLine& templateLine, int mode);

    // The track element of a node whose carrier holds one; null for other objects.
    static PE_PassiveLine* ofNode(BaseNode* node);

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    int unitCountForCapacity() const override;
    void afterUnitReachedEnd(EventCtl* controller, MatToken& unit) override;
    void updateUnitMovement(EventCtl* controller) override;

    // The time after which the unit reaches its next animation position, driving with its own
    // speed and acceleration towards its desired speed; none when it does not get there.
    std::optional<double> timeToAnimationPosition(const MatToken& unit) const;
    // The root of a = v t + b t² / 2 (discriminant D) that the animation takes; none when no
    // root lies ahead.
    static std::optional<double> animationRoot(double D, double v, double b);

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The objects of a route found over tracks as a table: one object a row, in route order.
    static void routeIntoTable(List& table, const std::vector<TolvaneObject*>& route);
    // A route entry in a table's cell: a lane by its path, another element as its track,
    // anything else as it is.
    static void routeEntryIntoCell(OLObject* entry, TransientObject& cell);

protected:
    // The length of the shortest drive from leaving the track (or from a position on it) to a
    // target, -1 when there is none.
    void routeLengthMember(MemberAccess& request);
    // The block's opening keyword.
    virtual const char* blockKeyword() const { return "pe_passiveline"; }
};
