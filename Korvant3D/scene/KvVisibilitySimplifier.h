// The visibility filter: a copy of the graphic without what none of a set of cameras around it
// sees. The cameras stand on the graphic's bounding sphere, more of them with a higher camera
// level; the rendering happens in an off-screen context of the simplifier's own, made on its
// first run and kept. Optionally lone triangles, which share no edge with another face and are
// mostly what a coarse visibility test leaves of hidden surfaces, are taken out afterwards.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Redulite/visibility/JtVisibilitySimplifier.h"

// The simplifier library, started before the simplifier is made and ended after it went.
class KvVisibilityLibraryUse {
protected:
    KvVisibilityLibraryUse();
    ~KvVisibilityLibraryUse();
    KvVisibilityLibraryUse(const KvVisibilityLibraryUse&);
};

class KORVANT_3D_API KvVisibilitySimplifier : private KvVisibilityLibraryUse,
                                              public JtVisibilitySimplifier {
    JT_DECLARE_TYPE
public:
    // The width and height of the off-screen rendering, in pixels.
    static constexpr int renderSize = 1152;

    explicit KvVisibilitySimplifier(CullMode cullMode = JT_VISCULL_SHAPE, int cameraLevel = 0,
                                    bool removeLoneTriangles = false);
    JtRef<JtBase> _virtualClone() const override;

    int cameraLevel() const { return cameraLevel_; }
    bool removesLoneTriangles() const { return removeLoneTriangles_; }

protected:
    KvVisibilitySimplifier(const KvVisibilitySimplifier&) = default;
    // False, the graphic to be left as it is, when no off-screen context can be made, the
    // graphic has no extent or the toolkit fails; else true when something is left.
    bool _apply(const JtNode& root, JtRef<JtNode>& result) override;

private:
    bool prepareRun(const JtNode& root);

    int cameraLevel_;
    bool removeLoneTriangles_;
};
