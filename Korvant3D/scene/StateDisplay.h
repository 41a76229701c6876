// The state display of an object node: one indicator (`KvState`) per state its core object can
// take, in rising bit order; the animation shows those of the current states.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>

class KvObject;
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
// with an indicator per offered state unless the settings choose no display. True when
// anything changed.
KORVANT_3D_API bool rebuildStateDisplay(KvObject& node);
