// The visibility simplifier: a copy of a scene without the geometry that none of a set of
// culling cameras sees. Each shape of the scene, or each face group, strip or triangle of it by
// the cull mode, is drawn in a colour of its own from every culling camera into the render
// context; the pixels of each colour are counted and the copy is rebuilt from what more pixels
// than the threshold showed.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "platform/jt/JtSimplifier.h"
#include "platform/jt/JtSphere3.h"

#include <cstdint>
#include <vector>

class JtGroup;
class JtRenderContext;
class JtRenderList;
class JtView;
class JtViewingPlatform;

class REDULITE_API JtVisibilitySimplifier : public JtSimplifier {
public:
    static const JtType* classType();
    static const JtTypeId& classTypeID() { return classType()->id(); }
    const JtType* type() const override { return classType(); }
    // Registers the type with the toolkit's factory, and takes it out again.
    static void constructType();
    static void destructType();
    // Null when there is no memory.
    static JtBase* createInstance();

    enum CullMode : std::int32_t {
        JT_VISCULL_SHAPE = 0,
        JT_VISCULL_FACEGROUP = 1,
        JT_VISCULL_PRIMITIVE = 2,
        JT_VISCULL_TRIANGLE = 3
    };
    // Called after each culling camera's pass with the share of passes done; clearing keepGoing
    // ends the passes, and the run then answers the unsimplified copy.
    using ProgressCB = bool (*)(float progress, void* data, bool& keepGoing);

    JtVisibilitySimplifier();
    // Shares the render context, the cameras and the render list; the shape callback starts at
    // its default.
    JtVisibilitySimplifier(const JtVisibilitySimplifier& other);
    // Takes the other's settings, cameras, render context and render list, shared; the shape
    // callback stays.
    JtVisibilitySimplifier& operator=(const JtVisibilitySimplifier& other);
    JtRef<JtBase> _virtualClone() const override;
    JtRef<JtVisibilitySimplifier> _clone() const;

    bool setJtVisSimpProgressCB(ProgressCB callback, void* data);
    bool setKeepPLS(bool keep);
    bool keepPLS() const { return keepPLS_; }
    bool setTravMask(std::uint32_t mask);
    std::uint32_t traveMask() const { return travMask_; }
    bool setLod(int lod);
    int lod() const { return lod_; }
    // A part is kept when more pixels than nHits showed it; a negative value is refused.
    bool setThreshold(int nHits);
    int threshold() const { return threshold_; }
    bool setCullMode(CullMode mode);
    CullMode cullMode() const { return cullMode_; }
    // In shape mode, tri-strip shapes are drawn through an instance of the input shape in the
    // identifier's colour rather than through a coloured copy.
    bool setOrigTSShapeReuse(bool reuse);
    bool origTSShapeReuse() const { return origTSShapeReuse_; }

    // Each refuses null.
    bool setRenderContext(JtRenderContext* context);
    JtRenderContext* renderContext() const { return renderContext_.get(); }
    bool setSeedCamera(JtViewingPlatform* camera);
    JtViewingPlatform* seedCamera() const { return seedCamera_.get(); }
    bool addCullingCamera(JtViewingPlatform* camera);
    bool removeAllCullingCameras();
    int numCullingCameras() const { return static_cast<int>(cullingCameras_.size()); }
    JtViewingPlatform* cullingCamera(int index) const { return cullingCameras_.at(index).get(); }
    // Perspective cameras on the sphere looking at its centre, from directions spread evenly
    // over it (more with every level). Set the render context first: its viewport gives the
    // cameras' aspect.
    bool addDefaultCullingCameras(const JtSphere3<float>& sphere, int level);

    // The render list of the last run.
    JtRenderList* renderList() const { return _renderList.get(); }

protected:
    ~JtVisibilitySimplifier() override;

    bool _apply(const JtNode& root, JtRef<JtNode>& result) override;

    // The first identifier of a run; below it are the background (0) and none.
    static std::int32_t g_atomColorOffset;

    // Adds the pixels (four bytes each) of one image to the counts of their identifiers.
    bool _histogramColors(const unsigned char* pixels, int count, std::vector<int>& hits) const;
    // Appends to the group a shape in identifier colours for each shape of the render list,
    // handing out identifiers from g_atomColorOffset on (counter ends one past the last);
    // shapes that take none are copied whole into copiedShapes.
    bool _colorize(JtGroup& group, int& counter, std::vector<JtRef<JtShape>>& copiedShapes);
    // Replaces each identifier shape of the group by a shape of what more pixels than the
    // threshold showed of its input shape.
    bool _simplify(const std::vector<int>& hits, JtGroup& group);

    // The render list of the current run, which _colorize draws from.
    JtRef<JtRenderList> _renderList;

private:
    // The identifier passes; stopped tells whether the progress callback ended them.
    bool runPasses(JtView& view, std::vector<int>& hits, bool& stopped);

    ProgressCB progressCB_ = nullptr;
    void* progressData_ = nullptr;
    std::uint32_t travMask_ = 0;
    int lod_ = -1;
    JtRef<JtRenderContext> renderContext_;
    JtRef<JtViewingPlatform> seedCamera_;
    std::vector<JtRef<JtViewingPlatform>> cullingCameras_;
    int threshold_ = 0;
    CullMode cullMode_ = JT_VISCULL_TRIANGLE;
    bool keepPLS_ = true;
    bool origTSShapeReuse_ = false;
};
