// Re-triangulates the planar regions (primitives) of a triangle mesh: each region, given by its
// boundary loops (the outer loop counter-clockwise seen from the tip of its normal, holes
// clockwise), is projected onto the coordinate plane across its normal's largest component,
// swept from top to bottom, cut into monotone pieces by diagonals and each piece triangulated
// with a stack. A region that cannot be handled so gets its input triangles back, grown from
// its seed triangle across the mesh's half-edges.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtVecBase.h"

#include <climits>

template <class T> class REDULITE_API JtMonotonePgonTess : public JtRefCounted {
public:
    using IndexVec = JtVecBase<unsigned>;

    JtMonotonePgonTess() = default;

    // The arrays are borrowed until apply has returned. Half-edge 3t + k is edge k of
    // triangle t; an opposite half-edge is negative where the region may not be crossed.
    bool setMonotonePgonParams(const T* pafVtxCoords, const T* pafPrimNorms,
                               const int* paiPgonVertex, const int* paiPgonStart,
                               const int* paiPrimStart, const int* paiOppHEdges,
                               const int* paiVtxIndices, const int* paiSeedTris, unsigned nComps,
                               unsigned nPgons, unsigned nPrims, unsigned nHEdges);
    // False only when the parameters are missing; a region that fails falls back to its input
    // triangles.
    bool apply();
    // Three vertex indices per triangle, the regions in order.
    const IndexVec& output() const { return output_; }

protected:
    ~JtMonotonePgonTess() override;

private:
    enum Kind {
        START = 0,
        END = 1,
        SPLIT = 2,
        MERGE = 3,
        REGULAR_LEFT = 4,
        REGULAR_RIGHT = 5,
        DONE = 6
    };
    static constexpr unsigned unset = UINT_MAX;

    struct TessPt {
        T u = 0, v = 0;
        int vertex = -1;
        unsigned polygon = 0;
        unsigned position = 0;
        IndexVec diagonals;
        int kind = DONE;
    };
    // A polygon edge, named by its polygon and the position of its upper end.
    struct Bank {
        unsigned polygon;
        unsigned position;
        friend bool operator==(const Bank&, const Bank&) = default;
    };

    bool _preProcess();
    bool _projectAndSort();
    bool _classifyVertices();
    bool isReflexOnLine(unsigned polygon, unsigned sweepIndex) const;
    bool _buildMontones(unsigned& nDiagonals);
    bool _searchLeftBank(const JtVecBase<Bank>& banks, unsigned iCurrIdx, unsigned& pos) const;
    bool _extractMonotones(unsigned nDiagonals);
    bool chooseNext(unsigned current, bool hasPrevious, unsigned previous, unsigned& next);
    bool _tessellateMonotone(unsigned iMonotone);
    bool _postProcess();
    bool _growRegion(unsigned iPrim);

    unsigned polygonSize(unsigned polygon) const {
        return static_cast<unsigned>(sweepIndices_[polygon].size());
    }
    unsigned sweepIndexAt(unsigned polygon, unsigned position) const {
        return sweepIndices_[polygon][position % polygonSize(polygon)];
    }
    T turn(unsigned a, unsigned b, unsigned c) const;
    T cross(unsigned a, unsigned b, unsigned c) const;
    void addDiagonal(unsigned x, unsigned y, unsigned& count);

    const T* _pafVtxCoords = nullptr;
    const T* _pafPrimNorms = nullptr;
    const int* _paiPgonVertices = nullptr;
    const int* _paiPgonStart = nullptr;
    const int* _paiPrimStart = nullptr;
    const int* _paiOppHEdges = nullptr;
    const int* _paiVtxIndices = nullptr;
    const int* _paiSeedTriangles = nullptr;
    unsigned _cComps = 0;
    unsigned _nPgons = 0, _nPrims = 0, _nHEdges = 0;
    unsigned _iPrim = 0;
    unsigned firstOutput_ = 0;
    JtVecBase<TessPt> _vTessPt;
    IndexVec polygonTops_;
    JtVecBase<IndexVec> sweepIndices_;
    JtVecBase<IndexVec> monotones_;
    IndexVec output_;
};

extern template class JtMonotonePgonTess<float>;
