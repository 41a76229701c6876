// The process-wide registries of the classes that keyword text creates by keyword.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/ReaderClassRegistry.h"

class NwObj;
class Object;
class ProdElement;

namespace ReaderRegistries {

// Every object class read as a whole object ("NwToolbar", "NwFileLink"), by class name.
KORVANT_CORE_API ReaderClassRegistry<NwObj>& nodeClasses();
// Structures a node owns ("allocChromosome", "passiveTimeSequ", "list_1d", ...), created for
// their node.
KORVANT_CORE_API ReaderClassRegistry<Object, NwObj*>& nodeStructures();
// The same keywords, created without an owner.
KORVANT_CORE_API ReaderClassRegistry<Object>& lists();
// The production elements of stations ("pe_stack", "pe_activeline", "pe_buffer", ...).
KORVANT_CORE_API ReaderClassRegistry<ProdElement>& productionElements();

} // namespace ReaderRegistries
