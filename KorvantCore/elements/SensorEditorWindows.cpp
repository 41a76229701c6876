#include "KorvantCore/elements/SensorEditorWindows.h"

#include "KorvantCore/elements/EditorWindowsSlot.h"
#include "KorvantCore/elements/SensorEditor.h"

template class EditorWindows<SensorEditor>;
