// Names of objects inserted or copied into a folder or frame are made unique there by appending
// 1, 2, 3 and so on to the name: a third object named Buffer becomes Buffer2 when Buffer and
// Buffer1 are taken.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class NwObj;

// The base name when the container accepts it as a new name, else the base name followed by
// the first number from 1 on that the container accepts.
KORVANT_CORE_API std::string freeNameIn(NwObj& container, const char* baseName);

// Gives the object a name that is free in the folder it goes into; an object whose name is
// free keeps it.
KORVANT_CORE_API void makeNameUnique(NwObj& object, NwObj& folder);
