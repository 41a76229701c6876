// The objects' dialogs: the one open-window list of the core (each object at most one dialog),
// opening a dialog (made, refused at the limit of open dialogs, placed where the object or
// its origins keep it, filled), the actions that reach an object from its dialog, and closing
// it with its place kept. Each class with a dialog registers how to make it and how it
// handles its actions.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"

#include <cstddef>

class CVantrixDialog;
class TolvaneObject;
struct XQHRuntimeClass;

class KORVANT_CORE_API ObjectDialogs final : public ObjectDialogWindows {
public:
    static constexpr int actionFill = dialogFill;
    static constexpr int actionClose = dialogClose;
    // Whether the object is created in 3D, asked in a modal dialog over the object's dialog.
    static constexpr int actionProcesses = 350;
    // Opens the object's observers window, also while its dialog is closed.
    static constexpr int actionObservers = 3502;
    // Opens the object's controls dialog, also while its dialog is closed.
    static constexpr int actionEditControls = 201;

    struct DialogClass {
        const XQHRuntimeClass* objectClass;
        // The dialog of the object, its window not made yet.
        CVantrixDialog* (*create)(NwObj& object);
        // An action; the dialog is null when the object has none open.
        void (*onDialogEvent)(NwObj& object, int code, CVantrixDialog* dialog);
        // The object's actions arrive also while its dialog is closed.
        bool withoutDialog;
    };
    // A later registration of a class replaces the earlier one.
    static void registerClass(const DialogClass& dialogClass);
    static void unregisterClass(const XQHRuntimeClass* objectClass);

    // The actions of a dialog whose object is no model object (a plain time sequence) go to the
    // handler registered for its class, which keeps that dialog itself.
    using OtherObjectHandler = void (*)(TolvaneObject& object, int code);
    static void registerOtherClass(const XQHRuntimeClass* objectClass, OtherObjectHandler handler);

    bool openDialog(NwObj& object, bool show) override;
    void closeDialog(NwObj& object) override;
    bool hasDialog(const NwObj& object) const override;
    void dialogEvent(NwObj& object, int code) override;
    bool openAttributeList(NwObj& object) override;
    bool openObservers(NwObj& object) override;
    // An icon object's dialog, opened at its page of user-defined attributes.
    bool openUserAttributes(NwObj& object) override;
    void editControls(IntActList& controls, int dialogType) override;
    bool askRename(NwObj& object, RenameTexts& texts) override;
    bool askSuccessorOrder(const std::vector<std::u16string>& names,
                           std::vector<std::int32_t>& order) override;

    // The object's open dialog, or null.
    static CVantrixDialog* dialogOf(const TolvaneObject& object);
    static std::size_t openDialogCount();
    static void close(NwObj& object);
    // An action of the object's dialog: the class's handling first (but for the observers and
    // the controls, which open their own dialogs), then what every object does (-3 titles the
    // dialog with the object's path and fills its name and label, -2 applies them, -4 closes it,
    // 350 asks whether it is created in 3D).
    static void invoke(TolvaneObject& object, int code);
    // The object's open dialog lists its user-defined attributes anew; nothing without one.
    static void refillUserAttributes(NwObj& object);

    static void install();
};
