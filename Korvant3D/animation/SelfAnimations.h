// Scheduling an object's own animations in the queue of its animation context: runs along its
// own paths, turns about its rotation axis at a speed or about an axis over a duration
// (turntables, robots) and translations at a speed, closed into blocks
// that play one after the other, played from the context's current time and paused.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <string>

class GraphObject;

// The object's own path of the name from `start` to `end` seconds at the speed, backwards from
// the end for a negative speed.
KORVANT_3D_API void scheduleSelfPath(GraphObject& object, double start, double end,
                                     const std::string& name, double speed);
// About the object's rotation axis through its rotation centre; angles in radians, the speed in
// radians per second. A zero speed never ends.
KORVANT_3D_API void scheduleSelfRotation(GraphObject& object, double startAngle, double endAngle,
                                         double speed);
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
// The active block goes and the next one takes its state; false without entries.
KORVANT_3D_API bool dropSelfBlock(GraphObject& object);
// Every queued entry goes, the queue stays; false when it held none.
KORVANT_3D_API bool clearSelfQueue(GraphObject& object);
// The node shows no own animation any more and the queue goes.
KORVANT_3D_API void resetSelfAnimations(GraphObject& object);
