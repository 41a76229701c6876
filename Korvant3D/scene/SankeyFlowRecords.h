// The flow diagrams the core shows in the 3D views: one record per diagram object, newest last,
// each with the geometry of its flow bands, built once and shared by every view that shows it.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtGroup.h"

#include <cstdint>
#include <list>
#include <span>

class NwObj;

class KORVANT_3D_API SankeyFlowRecords {
public:
    // Seven floats per band: start x, y, z, end x, y, z, width.
    static constexpr int floatsPerElement = 7;
    // The grey of every band's vertices; the diagram's colour comes with its material.
    static constexpr std::uint32_t bandVertexColor = 0x00B3B3B3;

    struct Record {
        NwObj* diagram;
        // The core's elements: it keeps them alive while the record exists.
        std::span<const float> elements;
        JtRef<JtGroup> geometry;
    };

    // The records of the running engine.
    static SankeyFlowRecords& engineRecords();

    // A known diagram takes the new elements and loses its geometry until it is built again; an
    // unknown one gets a record at the newest end with an empty geometry group. `count` elements
    // of seven floats; a negative count or no data count as none.
    void addFlowRecord(NwObj* diagram, const float* elements, std::int32_t count);
    // Builds the geometry if it may, colours it (0x00BBGGRR), shows it and moves the record to
    // the newest end; false for a diagram without record.
    bool showFlowRecord(NwObj* diagram, std::uint32_t color);
    // The geometry is hidden and kept.
    void hideFlowRecord(NwObj* diagram);
    // The record goes, and with it every holder of its geometry leaves the nodes that hold it.
    void deleteFlowRecord(NwObj* diagram);
    void deleteAllFlowRecords();

    // Builds one strip per element, but only into an empty geometry that some view already
    // holds; the geometry either way.
    static JtGroup& ensureFlowGeometry(Record& record);

    const Record* find(const NwObj* diagram) const;
    // Oldest first.
    const std::list<Record>& records() const { return records_; }

private:
    std::list<Record>::iterator findRecord(const NwObj* diagram);
    static void dropRecord(Record& record);

    std::list<Record> records_;
};
