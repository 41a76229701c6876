// "Create Graphic Group": the name and the flags of a new graphic group of an object. Given the
// names of the groups a page is editing, it only collects a name none of them has; without such
// a list OK makes the group under the object's node at once.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <string>
#include <vector>

class KvObject;
class QCheckBox;
class QLineEdit;

class KORVANT_3D_API DlgCreateGraphic : public DlgBase {
public:
    static constexpr int templateId = 5939;
    static constexpr int nameId = 6065;
    static constexpr int internalId = 5629;
    static constexpr int lockedId = 6062;
    static constexpr int visibleId = 6063;

    // The list stays the caller's and alive while the dialog is.
    DlgCreateGraphic(QWidget* parent, GraphObject* object,
                     const std::vector<std::string>* names = nullptr);

    // The base text when no group has it, else the base text followed by the first free
    // number. With the list a name is taken when one of the list's is the same byte for byte;
    // without, when the object's node has a group of it in any letter case.
    std::string uniqueGraphicGroupName(const std::string& base) const;
    bool isNameTaken(const std::string& name) const;

    const QString& name() const { return name_; }
    bool isVisible() const { return visible_; }
    bool isInternal() const { return internal_; }
    bool isLocked() const { return locked_; }
    QLineEdit* nameEdit() const;
    QCheckBox* checkBox(int id) const;

    bool ShowsObjectInTitle() const override { return false; }
    // A taken name is reported and replaced by a free one first; without a list the group is
    // made.
    void ApplyValues() override;
    // The name as typed: a taken one is reported and a free one proposed.
    void checkName();

protected:
    void OnInitDialog() override;

private:
    void readControls();
    void fillControls();
    // Where the group goes: the path's first node, else the object's node.
    KvObject* targetNode() const;
    void createGroup();

    const std::vector<std::string>* names_;
    QString name_;
    bool visible_ = true;
    bool internal_ = false;
    bool locked_ = false;
};
