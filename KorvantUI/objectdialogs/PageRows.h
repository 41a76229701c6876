// What the block pages do alike with the rows of their templates: a control put where its
// placeholder stands, rows shown or hidden together, and the default successor's lower bound.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <initializer_list>

class EditChCtrl;
class QWidget;

class KORVANT_UI_API PageRows {
public:
    // The control takes the placeholder's place and identifier; false when there is none.
    static bool takePlace(QWidget& page, QWidget& control, int id);
    static void show(const QWidget& page, std::initializer_list<int> ids, bool visible);
    static bool isShown(const QWidget& page, int id);
    // Every negative number reads -1.
    static void limitDefaultSuccessor(EditChCtrl& field);
};
