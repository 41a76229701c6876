// The 3D object of the building block chosen in the toolbox: the views show it as the object to
// place, in every view, until another is chosen.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class Clipboard;
class GraphObject;
class OptView;

class KORVANT_3D_API ToolboxObject {
public:
    // The one before shows again only where its settings say (a clipboard object that nothing
    // follows goes); the new one shows in every view.
    static void switchToolboxObject(GraphObject* previous, GraphObject* next);
    // The core's toolbox choice changed: its class's 3D object becomes the toolbox object, and
    // when that is another one every view learns it.
    static void takeCoreChoice();
    // A view chose the object: it becomes the toolbox object of the current view alone.
    static void setToolboxObjectFromView(GraphObject* object);
    // A graphic just created waits in the clipboard object to be placed by the view; a created
    // graphic still waiting goes. False, with the object deleted, without the engine's state.
    static bool placeCreatedGraphic(Clipboard* clipboard, OptView& view);
};
