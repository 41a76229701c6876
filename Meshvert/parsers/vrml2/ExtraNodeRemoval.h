// Tools nest many Transforms that only move their children. This pass empties the assemblies
// made for such plain translations and hangs what was below them on the nearest assembly that
// stays, with the translations folded into each moved entity's own transform and their lights
// copied to it.
#pragma once

class MshkAssembly;

namespace meshvert {

// How an assembly fares: kept, removed (an unnamed Transform that at most translates), or
// kept for a transform that does more than translate.
enum class AssemblyClass { Keep = 0, Remove = 1, KeepTransformed = 2 };
AssemblyClass classifyAssembly(MshkAssembly& assembly);

void removeExtraNodes(MshkAssembly& root);

} // namespace meshvert
