// The sensor dialog's window as the kernel reaches it: it shows an editor's fields and writes
// what the user typed back into them before it passes an action.
#pragma once

#include "KorvantCore/elements/EditorWindows.h"

class SensorEditor;

using SensorEditorWindows = EditorWindows<SensorEditor>;
