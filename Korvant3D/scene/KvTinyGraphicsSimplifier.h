// The simplifier that prunes tiny graphics: a copy of the graphic without the parts whose box,
// at the size the ancestors scale it to, fits into a cube of the side length. The graphic's own
// root stays.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtSimplifier.h"

class KORVANT_3D_API KvTinyGraphicsSimplifier : public JtSimplifier {
    JT_DECLARE_TYPE
public:
    // The side length in metres.
    explicit KvTinyGraphicsSimplifier(double sideLength = 0) : sideLength_(sideLength) {}
    JtRef<JtBase> _virtualClone() const override;

    double sideLength() const { return sideLength_; }

protected:
    KvTinyGraphicsSimplifier(const KvTinyGraphicsSimplifier&) = default;
    bool _apply(const JtNode& root, JtRef<JtNode>& result) override;

private:
    double sideLength_;
};
