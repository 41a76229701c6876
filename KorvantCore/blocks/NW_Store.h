// The store: units stay at the places of a grid (2 × 2 when fresh) until something takes them
// out; its carrier is inactive, so they are neither processed nor passed on by themselves. An
// assembly station that lacks parts orders them here by name: a unit of an ordered name that
// enters is sent on to the ordering station at once. Orders are run-time data, saved with the
// store and dropped at its reset.
#pragma once

#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class NwAssembler;
class ObjLink;

class KORVANT_CORE_API NW_Store : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;

    // One open order: the name of the part and the station that needs it.
    struct Order {
        std::string partName;
        // Empty once the station is gone.
        ObjLink* target = nullptr;
        // The object number read, until relocation.
        std::uint64_t saved = 0;
    };

    // With a template, a copy in the mode (without the template's orders); without one, a
    // fresh store of 2 × 2 places (mode 3: an empty shell for the reader).
    NW_Store(NW_Store* templateObject, int mode);
    ~NW_Store() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    // "store {", the node's keys, the open orders, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // The orders' saved numbers become their stations; an order whose station was not read
    // goes, with a console note.
    void relocate() override;
    // The node's reset, then every order goes.
    void simReset(EventCtl& controller) override;
    // The store's controller is its frame's, found through its location: the block frame
    // keeps only its dialog position.
    std::optional<Pair> dialogPosition() const override { return frame_.dialogPosition(); }
    void setDialogPosition(std::optional<Pair> position) override;

    // A unit the carrier takes in is matched against the orders from the first: the first
    // station that still needs a part of its name gets it at once; an order whose station
    // needs no such part any more goes on the way.
    bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode) override;

    bool isUnconnected() const override { return predecessors().empty(); }
    bool usesExitStrategy() const override { return true; }
    bool offersExitLock() const override { return false; }
    bool offersEntranceControlBeforeActions() const override { return true; }

    void addOrder(const char* partName, NwAssembler& station);
    // Every order of the station goes; the last order takes the place of one removed.
    void removeOrdersOf(const NwAssembler& station);
    const std::vector<Order>& orders() const { return orders_; }
    // The first unit of the name (letter case aside) that is bound for no station yet.
    MatToken* unboundUnitNamed(const char* name) const;

private:
    void removeOrderAt(std::size_t index);
    void dropOrders();
    bool readOrders(ObjFileReader& reader);
    void sendToOrderingStation(MatToken& unit);

    std::vector<Order> orders_;
    BlockFrame frame_;
};
