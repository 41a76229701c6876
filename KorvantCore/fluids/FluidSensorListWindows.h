// The window of a tank's sensor list editor as the kernel reaches it: the editor's rows.
#pragma once

#include "KorvantCore/elements/EditorWindows.h"

class FluidSensorListEditor;

using FluidSensorListWindows = EditorWindows<FluidSensorListEditor>;
