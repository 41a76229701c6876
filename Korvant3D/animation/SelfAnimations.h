// Scheduling an object's own animations in the queue of its animation context: turns about an
// axis over a duration (turntables, robots) and translations at a speed, closed into blocks
// that play one after the other, played from the context's current time and paused.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

class GraphObject;

// Angles in radians; a duration below 1e-6 plays at speed 1.
KORVANT_3D_API void scheduleSelfAxisRotation(GraphObject& object, const DCoordinate3d& axis,
                                             double startAngle, double endAngle, double duration);
// A zero speed never ends.
KORVANT_3D_API void scheduleSelfTranslation(GraphObject& object, const DCoordinate3d& from,
                                            const DCoordinate3d& to, double speed);
// Later entries form the next block; false without queued entries.
KORVANT_3D_API bool closeSelfBlock(GraphObject& object);
KORVANT_3D_API void playSelfAnimations(GraphObject& object);
// The active block brought to the time and shown there, then held.
KORVANT_3D_API void pauseSelfAnimations(GraphObject& object, double time);
// With all blocks the sum of each block's longest duration, else the active block's; 0 for no
// queue.
KORVANT_3D_API double estimateSelfTime(GraphObject& object, bool allBlocks);

// Robots: the joints' own turns.
// The turn the object's own animations give it at the time, as axis and angle: the active block
// read without advancing it, else the animation layer its node kept (the identity keeps the
// given axis and answers angle 0).
KORVANT_3D_API void selfRotationAt(GraphObject& object, double time, DCoordinate3d& axis,
                                   double& angle);
KORVANT_3D_API bool hasSelfAnimations(GraphObject& object);
// The queued entries go; the node keeps the turn it shows.
KORVANT_3D_API void clearSelfAnimations(GraphObject& object);
