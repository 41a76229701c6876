// The fixed property keys by which the engine tags scene nodes and their attributes. They are
// saved with a model's scene, so their texts are part of the stored format. The keys live from
// the engine's start-up to its end; before and after, every key is null and tagging refuses.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtNode.h"
#include "platform/jt/JtProperty.h"

class GraphicCreationParameters;
class JtNode;
class JtPropBase;

enum class NodeKey {
    TemporaryTransform,
    PathToolTransform,
    PermanentTransform,
    SelectionTransform,
    AnimationTransform,
    StateMaterial,
    SelectionMaterial,
    GraphicParameters,
    ObstacleForWorker,
};

// Makes the keys once; a second call while they live changes nothing.
KORVANT_3D_API void initPropertyKeys();
// Untags and drops the shared selection materials, then the keys, the last made first.
KORVANT_3D_API void releasePropertyKeys();
KORVANT_3D_API bool propertyKeysAlive();

// Null while the keys do not live.
KORVANT_3D_API const JtRef<JtStringPropAtom>& nodePropertyKey(NodeKey key);
// The value of every tag: the integer 1.
KORVANT_3D_API const JtRef<JtPropAtom>& tagValue();
// The name read for a node that has none.
KORVANT_3D_API const JtRef<JtStringPropAtom>& emptyNameAtom();

// Puts the tag (value 1) on the object; false while the keys do not live.
KORVANT_3D_API bool setTag(JtPropBase& object, NodeKey key);
// Whether the object carries the key, whatever its value.
KORVANT_3D_API bool hasTag(const JtPropBase& object, NodeKey key);

// How a graphic without a class of its own stands in a worker's way: as its object decides.
constexpr int inheritedObstacleClass = 3;
// The node's integer property under the worker obstacle key becomes the class; false while the
// keys do not live.
KORVANT_3D_API bool setObstacleClass(JtNode& node, int obstacleClass);
// The node's class, or inheritedObstacleClass without an integer one.
KORVANT_3D_API int getObstacleClass(const JtNode& node);
KORVANT_3D_API void removeObstacleClass(JtNode& node);

// Stores the parameters' text under the parameters key; null removes it. False while the keys
// do not live.
KORVANT_3D_API bool setGraphicCreationParameters(JtNode& node,
                                                 const GraphicCreationParameters* parameters);
// The parameters read back from the node's text; null for none, a value that is no text or a
// text the parameters' reader refuses.
KORVANT_3D_API JtRef<GraphicCreationParameters> getGraphicCreationParameters(const JtNode& node);
// The graphic the parameters generate: a strip set for a box or an exclusion area, a group for
// the other kinds; null when the kind's generator refuses them.
KORVANT_3D_API JtRef<JtNode>
generateGraphicFromParameters(const GraphicCreationParameters& parameters);
// Generates the graphic again from its stored parameters: a box or an exclusion area's strip
// set takes over the new mesh, the group of any other kind the new children. Without
// parameters, or when the node's type does not fit the kind, the node stays as it was.
KORVANT_3D_API void rebuildGraphicFromCreationParameters(JtNode& node);

// Metres per unit of a metadata node's known length unit; 1 for any other node, a missing one
// or one without a unit.
KORVANT_3D_API double getMeasureUnitScale(const JtNode* node);
// Drops the node's unit; a metadata node is then in metres, and says so in its metadata.
KORVANT_3D_API void setMeasureUnitsToMeters(JtNode& node);
