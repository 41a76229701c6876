// The object, navigation and help commands of a 3D view window. The frame's own commands of
// the shown frame (its network commands, its flag 10, locking and the 3D representation) go to
// the core as the frame's window would send them, and a shown object other than a frame takes
// them as its own object commands; the object search opens on the shown frame or folder; Open
// Class and Open Origin open what an object was made from, in a new 3D window or through the
// core; Open opens an object of the model through the core, runs a selected frame's open
// control or else enters the frame in the window, enters a selected folder,
// opens a selected sensor through its line, or edits 3D properties; Open in New 3D Window shows
// the selected object in a window of its own; Open Location shows the shown object's place with
// the object selected, or has the core show it in its folder; the core's object commands go to
// the core for the selected objects (for the first alone where a command acts on one), or for
// the shown object when nothing is selected; the context menu's object commands and controls go
// to the core for the object the menu was opened on; Open in 2D shows the selected objects, or
// the shown frame, in 2D. Help opens on the one selected object's class through the core, else
// on the 3D view's own page; contents and index are the core's.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/View3DCommand.h"

class KORVANT_3D_API ViewObjectCommands {
public:
    static constexpr unsigned findObject = 35011;
    static constexpr unsigned networkFlag10 = 34209;
    static constexpr unsigned openLocation = 35124;
    static constexpr unsigned open = 5685;
    // Open the origin or the class of the shown frame, of the selected object.
    static constexpr unsigned frameOrigin = 34153;
    static constexpr unsigned frameClass = 34155;
    static constexpr unsigned openClass = 34158;
    static constexpr unsigned openOrigin = 34159;
    static constexpr unsigned openInNewWindow = 5701;
    static constexpr unsigned showStructure = 34162;
    static constexpr unsigned showInheritance = 34163;
    static constexpr unsigned showAttributes = 34164;
    static constexpr unsigned statistics = 34167;
    static constexpr unsigned userAttributes = 34608;
    static constexpr unsigned controls = 34609;
    static constexpr unsigned observers = 34610;
    // These act on every selected object; the other object commands on one.
    static constexpr unsigned multiObjectCommands[] = {
        showStructure, showInheritance, showAttributes, statistics, userAttributes, observers};
    static constexpr unsigned openIn2D = 5699;
    // The controls sub-menu of the context menu.
    static constexpr unsigned firstControl = 34477;
    static constexpr unsigned lastControl = 34553;
    // A new window opens while at most this many views are open, so that at most 32 exist.
    static constexpr int mostViewsForANewWindow = 31;
    static constexpr unsigned helpOnObject = 35240;
    static constexpr unsigned helpContents = 35241;
    static constexpr unsigned helpOn3D = 35242;
    static constexpr unsigned helpIndex = 57666;
    // The 3D view's page of the help, in a German user interface and in any other.
    static constexpr int germanLanguage = 10;
    static constexpr const char* germanHelpPage = "VantrixThreeDTitle.html";
    static constexpr const char* helpPage = "id58128.html";

    static std::span<const View3DCommand> table();
};
