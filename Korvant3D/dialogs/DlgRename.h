// Renames a 3D object (its name setting) or a node of an object's scene: a graphic group, whose
// name must stay unique among the object's groups in any letter case, or any graphic below it.
// An invalid or taken name is reported and the dialog stays open with the typed text.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

class QLineEdit;

class KORVANT_3D_API DlgRename : public DlgBase {
public:
    static constexpr int templateId = 5017;
    static constexpr int nameId = 5252;
    static constexpr int renameButtonId = 5251;

    explicit DlgRename(QWidget* parent = nullptr);

    // False without an object, or without a path; else whether the dialog ended with OK. A
    // path of one node renames its object.
    static bool renameObjectModal(GraphObject* object);
    static bool renameGraphicModal(const KvPath& path);
    // Modeless, on the object or on the graphic at the path; null when the window could not
    // be made.
    static DlgRename* openRenameDialog(GraphObject* object);
    static DlgRename* openRenameDialog(const KvPath& path);

    // Both texts become the object's name.
    bool SetGraphObject(GraphObject* object) override;
    // The new-name text becomes the last node's name; the old-name text stays empty, so that
    // a graphic always counts as renamed.
    void SetScenePath(const KvPath& path) override;
    bool ShowsObjectInTitle() const override { return false; }

    const QString& newName() const { return newName_; }
    QLineEdit* nameEdit() const;

    // Renames and closes; stays open when the name is refused or unchanged.
    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    // Whether the rename is done and the dialog may close.
    bool renameGraphic(const std::string& name);
    void renameObject(const std::string& name);

    QString newName_;
    QString oldName_;
};
