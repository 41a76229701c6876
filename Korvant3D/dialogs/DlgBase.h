// The base of every dialog of the 3D engine. A dialog edits one 3D object, watched for its
// deletion, or one scene path, tested once a second and before every event; it closes as
// Cancel when either goes. The engine knows its open dialogs; OK, Cancel and Apply run one
// flow for all of them, modal or modeless, and a modeless dialog deletes itself once closed.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/DeletionObserver.h"
#include "Korvant3D/scene/KvPath.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class GraphObject;
class JtNode;
class OptView;
class QTabWidget;

class KORVANT_3D_API DlgBase : public CBaseDialog {
public:
    // The buttons of every template; Apply where the template has one.
    static constexpr int okButtonId = 1;
    static constexpr int cancelButtonId = 2;
    static constexpr int applyButtonId = 5936;
    // How often a watched scene path is tested, in milliseconds.
    static constexpr int pathWatchInterval = 1000;
    // Cascaded dialogs step down by this many pixels, four steps and then again from the top.
    static constexpr int cascadeStep = 32;
    static constexpr int cascadeSteps = 4;

    // Tells the dialog when its object is deleted.
    class KORVANT_3D_API DlgBaseObjectLink final : public DeletionObserver {
    public:
        DlgBaseObjectLink(GraphObject& object, DlgBase& dialog);
        ~DlgBaseObjectLink();
        DlgBaseObjectLink(const DlgBaseObjectLink&) = delete;
        DlgBaseObjectLink& operator=(const DlgBaseObjectLink&) = delete;

        GraphObject* object() const { return object_; }

    private:
        void objectDeleted() override;

        GraphObject* object_;
        DlgBase& dialog_;
    };

    DlgBase(int templateId, bool watchesPath, QWidget* parent = nullptr);
    ~DlgBase() override;

    // The open dialogs of the engine, oldest first, and how many dialogs exist.
    static const std::vector<DlgBase*>& openDialogs();
    static int instanceCount();
    // The first open dialog of the class that shows the path: an empty path, a dialog with
    // neither object nor path; a path of one node, a dialog of that node's object.
    template <class Dialog> static Dialog* findOpenObjectDialog(const KvPath& path) {
        for (DlgBase* dialog : openDialogs())
            if (auto* found = dynamic_cast<Dialog*>(dialog); found && found->shows(path))
                return found;
        return nullptr;
    }
    // The path an object's dialog is found by: its scene node; empty without one.
    static KvPath objectPath(GraphObject& object);
    // After a rename: every open dialog that shows an object's path in its caption renews it.
    static void refreshDialogTitles();
    // The view closes: every open dialog opened from it closes as Cancel, the newest first.
    static void ownerViewClosed(const OptView* view);

    // Binds the dialog to the object (none unbinds); true when it observes one now.
    virtual bool SetGraphObject(GraphObject* object);
    // Drops the object and edits the scene path.
    virtual void SetScenePath(const KvPath& path);
    virtual GraphObject* GetLinkedObject() const;
    virtual GraphObject* GetGraphObject() const;
    // The path's first node, else the object's scene node.
    virtual JtNode* GetLinkedSceneNode() const;
    virtual JtNode* GetSceneNode() const;
    // An invalid path stops the watch and closes the dialog as Cancel, once.
    virtual void CheckScenePath();
    virtual bool ShowsObjectInTitle() const { return true; }
    virtual void OnObjectDeleted();
    // What a dialog writes on OK and Apply, and reads after binding and Apply.
    virtual void ApplyValues() {}
    virtual void LoadValues() {}
    virtual void OnApplyButton();
    // Lays the sheet over the placeholder, which it hides, and makes each page once, the
    // last first, so that the first ends current.
    virtual void EmbedPropertySheet(int placeholderId, QTabWidget& sheet);

    // Modeless: made from the template under the main window; 1, or 0 when it was not.
    int Create();
    // Made from the template when it has no controls yet; QDialog::Accepted (1) on OK.
    int DoModal();
    // OK writes the values and closes; Cancel closes and writes nothing.
    virtual void OnOK();
    virtual void OnCancel();

    // The caption: the object's or the path's text first, then the base title; else the base
    // title alone.
    void SetTitle();
    void setBaseTitle(const QString& title) { baseTitle_ = title; }
    const QString& baseTitle() const { return baseTitle_; }
    // To the right edge of the owner (or of the work area), centred on it, not beyond the work
    // area, stepped down by the number of dialogs.
    void PlaceBesideOwner();

    const KvPath& scenePath() const { return scenePath_; }
    int templateId() const { return templateId_; }
    bool isModal() const { return modal_; }
    bool isClosing() const { return closing_; }
    bool watchesPath() const { return watchesPath_; }
    bool pathWatchRunning() const { return timerId_ != 0; }
    void setRedrawsViews(bool on) { redrawsViews_ = on; }
    void setCentres(bool on) { centres_ = on; }
    void setOwnerView(const OptView* view) { ownerView_ = view; }
    const OptView* ownerView() const { return ownerView_; }
    // Whether the dialog shows the path as findOpenObjectDialog asks.
    bool shows(const KvPath& path) const;

protected:
    void OnInitDialog() override;
    // The window goes: the watch stops and the dialog leaves the open list.
    virtual void OnDestroyDialog();
    // The watched path is tested before every event, the watch's ticks among them.
    bool event(QEvent* event) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    void close(int result);
    void stopPathWatch();
    void leaveOpenList();
    void requestViewRedraw() const;
    // The window text from the base title and the path of what the dialog edits.
    void composeTitle(const QString& path);
    void buildWindow();

    int templateId_;
    std::unique_ptr<DlgBaseObjectLink> objectLink_;
    KvPath scenePath_;
    QString baseTitle_;
    bool redrawsViews_ = true;
    bool centres_ = true;
    bool watchesPath_;
    bool modal_ = false;
    bool closing_ = false;
    bool windowGone_ = false;
    bool built_ = false;
    const OptView* ownerView_ = nullptr;
    int timerId_ = 0;
};
