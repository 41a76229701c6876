#include "KorvantCore/elements/SensorEditorWindows.h"

#include "KorvantCore/elements/EditorWindowsSlot.h"

template class EditorWindows<SensorEditor>;
