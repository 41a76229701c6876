// The sensor list editor's window as the kernel reaches it: a table of the editor's rows.
#pragma once

#include "KorvantCore/elements/EditorWindows.h"

class SensorListEditor;

using SensorListWindows = EditorWindows<SensorListEditor>;
