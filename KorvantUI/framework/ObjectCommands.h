// The menu commands of the object dialogs as data: each command's action code for the core,
// or the help call it makes, and what enables it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class KORVANT_UI_API ObjectCommands {
public:
    enum class Call {
        invoke,           // InvokeAttribute with the dialog's link and the action
        help,             // the installed help
        statisticsReport, // the statistics report of the object
    };
    enum class Enabling {
        always,
        hasNwObj,   // the link reaches a model object
        hasOrigin,  // the object has an origin
        notClass,   // the object is no class
        commandUI,  // the core decides, asked with `enablingCommand`
        shown3D,    // the 3D view runs (an object has a 3D object only then), the model
                    // is not 3D-only
        started3D,  // the 3D view runs
        listEditor, // the list's table editor decides, asked with `enablingCommand` as its code
    };
    struct Row {
        int command;
        int action;
        Call call;
        Enabling enabling;
        int enablingCommand;
    };

    // The object command, or null.
    static const Row* find(int command);

    static constexpr int openLocationCommand = 3400;
    static constexpr int openLocationAction = 101;
    static constexpr int open3DLocationAction = 102;
    static constexpr int openOriginAction = 110;
    static constexpr int goToOriginAction = 111;
    static constexpr int openClassAction = 112;
    static constexpr int goToClassAction = 113;
    static constexpr int locateAction = 117;
    static constexpr int openIn3DAction = 242;
    static constexpr int objectHelpAction = 304;
    static constexpr int attributeListAction = 2516;
    static constexpr int edit3DPropertiesCommand = 3530;
};
