// The anchor points of one named animation of an object (its MU, self or camera animations)
// joined by straight lines, while the user edits the animation in the 3D view. The points lie
// in the frame of the object holding the list and are drawn through its scale in the world.
#pragma once

#include "Korvant3D/animation/VisualAttributes.h"

class AttrIndexedAnimations;

class KORVANT_3D_API VisualAnimationPath : public VisualAttributes {
public:
    // Path kinds of the three lists.
    enum Kind : int { selfLines = 1, muLines = 2, cameraLines = 3 };
    // The time an anchor has not been given.
    static constexpr double unsetTime = -99.99;

    // An animation without anchor points gets one at the origin.
    VisualAnimationPath(int kind, std::uint32_t colour, const char* name,
                        AttrIndexedAnimations* attribute);

    // The list's own anchors; null without list or animation of the name.
    const PolylinePoints* points() const override { return anchors(); }
    // The owner of the list; for its own motion the owner's parent, so that the handles do not
    // move with the animated object.
    GraphObject* getHandleParent() const override;
    // x, y, z, no turn, time not set.
    int appendPoint(const DCoordinate3d& position) override;
    void removeDataPoint(int index) override;
    void setPoint(int index, const DCoordinate3d& position) override;
    // The handle's turn: angle as the fourth value, axis as the fifth to seventh.
    bool handleRotated(GraphObject* handle) override;
    bool scalesHandles() const override { return true; }
    // Each handle takes its anchor's turn.
    void resyncOrientations() override;
    // Self-animation kinds of every shape.
    static bool isSelfAnimationKind(int kind) { return kind == 1 || kind == 8 || kind == 11; }

protected:
    // An animation without anchor points gets the first one given.
    VisualAnimationPath(int kind, std::uint32_t colour, const char* name,
                        AttrIndexedAnimations* attribute, const std::vector<double>& firstAnchor);
    const PolylinePoints* anchors() const;
    // Through the target's scale and offset in the world.
    DCoordinate3d drawnPoint(const std::vector<double>& point) const override;
    AttrIndexedAnimations* animations() const;
    // The animation's index in the list; -1 without.
    int animationIndex() const;
    // The anchors replaced, unannounced.
    void storePoints(const PolylinePoints& anchors);
};
