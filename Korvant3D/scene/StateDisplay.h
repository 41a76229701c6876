// The state display of an object node: one indicator (`KvState`) per state its core object can
// take, in rising bit order; the animation shows those of the current states.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtRefCounted.h"

#include <array>
#include <cstdint>
#include <string>

class JtGroup;
class JtNode;
class KvObject;
class KvState;
class KvStateGroup;

// The state bits a display can show: 0x1 to 0x10000.
inline constexpr int stateBitCount = 17;
inline constexpr std::uint32_t allStateBits = (1u << stateBitCount) - 1;

// Each indicator shows in every view when its bit is in the mask, else in none.
KORVANT_3D_API void showStates(KvStateGroup& group, std::uint32_t stateMask);
KORVANT_3D_API void setAllStatesShown(KvStateGroup& group, bool shown);
// False when some indicator is not shown in every view.
KORVANT_3D_API bool areAllStatesShown(const KvStateGroup& group);
// The bits of all indicators together.
KORVANT_3D_API std::uint32_t getStateGroupStates(const KvStateGroup& group);
// For a group read from a stored scene, whose indicators lost their bits: the indicators, first
// to last, take the bits of the mask in rising order and start hidden; false, and nothing
// changes, when the group holds fewer indicators than the mask has bits.
KORVANT_3D_API bool reassignStates(KvStateGroup& group, std::uint32_t stateMask);

// The state group behind the node's last graphic group, made there when missing. With
// onlyWithStates it holds an indicator per state the core object offers, and there is none for
// a node without object, without core object or whose core object offers no state; without,
// it is an empty group that a copy fills. Null too for a node without graphic group.
KORVANT_3D_API KvStateGroup* getOrCreateStateGroup(KvObject& node, bool onlyWithStates);

// The node's state group made again from its object's state settings: removed, and made anew
// unless the settings choose no display, placed by the object's world scale. Without source it
// holds an indicator per offered state; with one it takes the source node's indicators, shared
// or copied. True when anything changed.
KORVANT_3D_API bool rebuildStateDisplay(KvObject& node, const KvObject* source = nullptr,
                                        bool share = false);

// The kinds of state display, as the state settings choose them.
inline constexpr int noStateDisplay = 0;
inline constexpr int stateRowDisplay = 1;
inline constexpr int stateTowerDisplay = 2;

// The kind whose geometry the indicators made from now on get (engine-wide): a row of boxes
// side by side, or a tower of discs in a column on a pole. Any other kind changes nothing.
KORVANT_3D_API void setStateDisplayType(int type);
KORVANT_3D_API int stateDisplayType();
// The geometry of the bit's indicator in the slot of its style's group, several states sharing
// a slot; null without display kind.
KORVANT_3D_API JtRef<JtNode> makeStateIndicator(std::uint32_t stateBit);
// The grey pole and column a tower display's discs sit in.
KORVANT_3D_API JtRef<JtGroup> makeStateTowerFrame();
// The bit's indicator node, hidden, glowing in its style's colour (the engine's style material,
// when the engine runs).
KORVANT_3D_API JtRef<KvState> makeState(std::uint32_t stateBit);
// The style material of the bit on the indicator node, replacing its material.
KORVANT_3D_API void applyStateStyle(KvState& state);
// The name of the state the indicator shows, as its style names it; empty without the
// engine's state.
KORVANT_3D_API std::u16string getStateName(const KvState& state);

// The group's place on its object from the object's state settings and its world scale: scaled
// by the settings' scale and moved to their position, both under the world scale (scale, then
// offset). False, and nothing changes, without display kind or object.
KORVANT_3D_API bool placeStateGroup(KvStateGroup& group, const std::array<double, 6>& worldScale);
// Every child moves by the offset, an indicator's geometry in its place.
KORVANT_3D_API void moveStateGeometry(KvStateGroup& group, const DCoordinate3d& offset);
