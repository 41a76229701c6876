// The core's side of a structure or inheritance window: it fills the window's tree with an
// object and everything derived from it (derivation tree) or everything it contains
// (structure tree), keeps the window's display switches, and carries out the window's
// commands. One lives per open window and goes when its window closes; each item of the tree
// holds a link to its object, so that an object deleted meanwhile reads empty.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

class CShowHierarchy;
class NwObj;
class ObjLink;
class QTreeWidgetItem;

class KORVANT_CORE_API Hierarchie {
public:
    static constexpr int derivationTree = 0;
    static constexpr int structureTree = 1;
    // The message of a search text that is no regular expression: 13 texts by error code.
    static constexpr std::uint32_t firstExpressionErrorMessage = 9610;

    // The window of the kind for the object, filled, placed at the mouse and shown; null when
    // no window could be made.
    static Hierarchie* open(NwObj& object, int kind);
    // The window's command (-1 closes it and deletes this object).
    void command(int code);
    // The tree anew from the model.
    void rebuild();

    // Where a window of the size opened at the mouse position goes: there, moved left and up
    // as far as needed to lie inside the desktop.
    static QPoint placeAt(const QPoint& mouse, const QSize& size, const QRect& desktop);

    int kind() const { return kind_; }
    // The object the window was opened for; null once it is gone.
    NwObj* object() const;
    CShowHierarchy* window() const;
    bool showsConnectors() const { return connectors_; }
    bool showsFramesOnly() const { return framesOnly_; }
    bool showsMemoryUsage() const { return memoryUsage_; }
    bool showsChangedAttributes() const { return changedAttributes_; }

    // " (1.5 MB)": the memory use in kilobytes, from 1024 KB on in megabytes, one decimal.
    static std::u16string memoryUsageText(std::size_t bytes);
    // The text an item of the window shows for the object; `first` for the window's top item.
    std::u16string itemText(NwObj& object, bool first) const;

    // Opening from the kernel's commands from now on.
    static void install();

private:
    Hierarchie(NwObj& object, int kind);
    ~Hierarchie();
    Hierarchie(const Hierarchie&) = delete;
    Hierarchie& operator=(const Hierarchie&) = delete;

    // Gives back every link and deletes this object; the window is closing or gone.
    void close();
    void releaseItems();
    QTreeWidgetItem* addItem(NwObj& object);
    void derivationItem(NwObj& object);
    void structureItem(NwObj& object);
    int imageOf(NwObj& object);
    NwObj* selectedObject() const;
    void find();
    void deleteSelected();
    void run3DCommand(int code, NwObj& object);

    ObjLink* object_;
    int kind_;
    QPointer<CShowHierarchy> window_;
    QTreeWidgetItem* parent_ = nullptr;
    bool restoreExpansion_ = false;
    // The objects whose items were expanded before a rebuild.
    std::unordered_set<const NwObj*> expanded_;
    bool connectors_ = false;
    bool framesOnly_ = false;
    bool memoryUsage_ = false;
    bool changedAttributes_ = false;
    // Each class's icon goes into the window's image list once.
    std::unordered_map<const NwObj*, int> images_;
};
