// A render context that draws nothing and records what a view asks of it: each mesh drawn
// with the model matrix, the diffuse colour and the lighting switch it was drawn with, the
// clears and the lights with their placement.
#pragma once

#include "tests/platform/jt/PlainRenderContext.h"

#include <optional>
#include <vector>

// Keeps the state a view sets (matrix, diffuse colour, lighting, blending, depth writes, first
// texture) in private fields and copies all of it into a Draw when render is called. Each record
// therefore shows the state at its own draw, whatever is set later. Clears, lights, view starts
// and swaps go into records of their own. Setters whose value is not kept still return true, so
// the view carries on as if they had worked.
class RecordingRenderContext : public PlainRenderContext {
public:
    struct Draw {
        // A bare pointer that does not keep the mesh alive: it may be compared at any time the
        // mesh exists, but followed only while something else holds the mesh.
        const JtTopoMesh* mesh;
        JtSquareMatrix<double, 4> model;
        Color diffuse;
        bool lit;
        bool blended;
        bool depthWrites;
        JtBitField<2> fields;
        // The primitive code asked for: 5 triangle strips, 3 line strips.
        std::uint8_t primitive;
        // The texture image on the first unit, null for none.
        const JtTexImage* texture;
    };
    struct Light {
        std::int32_t index;
        std::array<float, 3> direction;
        JtCoordSystem placement;
        // Null when the view gave none.
        std::optional<JtSquareMatrix<double, 4>> model;
    };

    RecordingRenderContext() { setSize(64, 48); }

    bool clearBuffers(std::uint32_t buffers, const JtFixedVec<float, 4>& color) override {
        clears.push_back({buffers, color});
        return true;
    }
    bool setLQZInitialGAPIState() override {
        ++viewStarts;
        return true;
    }
    bool restoreLQZGAPIState() override {
        // Only the matrix goes back to its default; colour, lighting, blending and texture carry
        // over into the next view.
        model = {};
        return true;
    }
    bool multMatrix(const JtSquareMatrix<double, 4>& matrix) override {
        // The new matrix is the receiver and the accumulated one the argument. The order matters
        // as soon as a rotation meets a translation, since these do not commute.
        model = matrix.mult(model);
        return true;
    }
    bool setDepthEnable(bool) override { return true; }
    bool setDepthMask(bool on) override {
        depthWrites = on;
        return true;
    }
    bool setBlendEnable(bool on) override {
        blended = on;
        return true;
    }
    bool setBlendFunc(JtBlendFunc, JtBlendFunc) override { return true; }
    bool setLightingEnable(bool on) override {
        lit = on;
        return true;
    }
    bool setLightEnable(std::int32_t, bool) override { return true; }
    bool defineDirectionalLight(std::int32_t light, JtCoordSystem placement,
                                const JtSquareMatrix<double, 4>* model,
                                const std::array<float, 3>& direction, const Color&, const Color&,
                                const Color&, float) override {
        lights.push_back({light, direction, placement, optionalMatrix(model)});
        return true;
    }
    // Recorded with the spot direction.
    bool definePositionalLight(std::int32_t light, JtCoordSystem placement,
                               const JtSquareMatrix<double, 4>* model, const Color&,
                               const std::array<float, 3>& spotDirection, const Color&,
                               const Color&, const Color&, float, float, float, float, float,
                               std::int32_t) override {
        lights.push_back({light, spotDirection, placement, optionalMatrix(model)});
        return true;
    }
    bool setMaterial(JtMtlComponent component, JtMtlMode, const Color& value) override {
        // Other components are accepted but leave no trace in the draws.
        if (component == 2)
            diffuse = value;
        return true;
    }
    bool render(std::uint8_t primitive, unsigned char, const JtTopoMesh* mesh,
                const JtBitField<2>& attribMask, std::uint32_t) override {
        // Filled by position, so the order must follow the declaration of Draw. Swapping lit,
        // blended and depthWrites would still compile, as all three are bool.
        draws.push_back(
            {mesh, model, diffuse, lit, blended, depthWrites, attribMask, primitive, texture});
        // The draw is recorded before it is refused, so a refused blended draw still appears in
        // draws; opaque ones succeed even with refuseBlendedDraws set.
        return !(blended && refuseBlendedDraws);
    }
    void applyTexImage(std::uint32_t unit, JtTexImage& image) override {
        if (unit == 0)
            texture = &image;
    }
    void disableTexturing(std::uint32_t unit) override {
        // Unit 0 and the value 0xFFFFFFFF both clear the recorded texture; disabling unit 1, say,
        // leaves it in place.
        if (unit == 0 || unit == 0xFFFFFFFFu)
            texture = nullptr;
    }
    bool swapBuffers() override {
        ++swaps;
        return true;
    }

    std::vector<std::pair<std::uint32_t, Color>> clears;
    std::vector<Draw> draws;
    std::vector<Light> lights;
    int viewStarts = 0;
    int swaps = 0;
    // A blended draw fails, as a driver out of memory would.
    bool refuseBlendedDraws = false;
    bool blending() const { return blended; }
    const JtTexImage* textureOnFirstUnit() const { return texture; }
    bool writingDepth() const { return depthWrites; }

private:
    static std::optional<JtSquareMatrix<double, 4>>
    optionalMatrix(const JtSquareMatrix<double, 4>* matrix) {
        // Copies the matrix, so the record stays valid after the caller's matrix is gone.
        return matrix ? std::optional(*matrix) : std::nullopt;
    }

    JtSquareMatrix<double, 4> model;
    Color diffuse{};
    bool lit = false;
    bool blended = false;
    bool depthWrites = true;
    const JtTexImage* texture = nullptr;
};
