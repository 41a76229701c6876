// The openers of the child windows in which the core shows model objects. Each answers the new
// window, or null when 40 are open already or it cannot be made.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <functional>

class CIconEditorFrame;
class CListViewFrame;
class CMethodEditCtrlFrame;
class CNetworkFrame;
class NwObj;
class ObjLink;
class QRect;

class KORVANT_UI_API ViewsIF {
public:
    // A frame's window with its view, at the rectangle or the default place and size.
    static CNetworkFrame* OpenNetwork(NwObj* frame, const QRect* rect);
    // A method editor's window for the object (the method, or the object holding a method
    // attribute), whose view is handed to the core to show CMethodEditCtrlView::s_pCoreToOpen.
    // The icon editor's window for the object, with its view, at the rectangle or the default
    // place.
    static CIconEditorFrame* OpenIconEditor(NwObj* object, const QRect* rect);
    static CMethodEditCtrlFrame* OpenMethod(NwObj* object, const QRect* rect);
    // A table window made by `make` for the table editor behind the link, of which it takes
    // over one user, with its group view and table view, at the rectangle or the default place
    // and size.
    static CListViewFrame* OpenList(const std::function<CListViewFrame*(ObjLink*)>& make,
                                    ObjLink* editor, const QRect* rect = nullptr);
};
