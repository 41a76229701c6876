#include "KorvantCore/tableedit/ListEditorWindow.h"

ListEditorWindow::~ListEditorWindow() = default;
