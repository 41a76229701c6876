// Asked once a graphic file has been read for a 3D object: which axis of the file points up, and
// the graphic group of the object it goes into. The read node already shows in the views, so
// the orientation chosen shows at once; it is pushed into the node's children when the dialog
// goes, except on a single shape, which keeps it.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "platform/jt/JtRefCounted.h"

class JtNode;
class KvGraphic;
class QComboBox;
class QRadioButton;

class KORVANT_3D_API DlgInsertGeometry : public DlgBase {
public:
    static constexpr int templateId = 6098;
    static constexpr int zUpId = 5937;
    static constexpr int yUpId = 5938;
    static constexpr int groupId = 6096;

    // `preferInternal`: the list preselects the first visible internal group.
    DlgInsertGeometry(GraphObject* object, JtNode& imported, bool preferInternal,
                      QWidget* parent = nullptr);
    ~DlgInsertGeometry() override;

    // The group the chosen entry names when the object takes it there; null on Cancel, for a
    // group refused and without object.
    static KvGraphic* chooseInsertOrientationAndGroup(GraphObject* object, JtNode& imported,
                                                      bool preferInternal);

    bool ShowsObjectInTitle() const override { return false; }
    void ApplyValues() override;

    QRadioButton* zUpButton() const { return zUp_; }
    QRadioButton* yUpButton() const { return yUp_; }
    QComboBox* groupList() const;
    const QString& chosenText() const { return chosen_; }
    // Either button: the node is turned to the orientation now chosen.
    void orientationChosen();

protected:
    void OnInitDialog() override;
    void OnDestroyDialog() override;

private:
    JtRef<JtNode> imported_;
    bool preferInternal_;
    QRadioButton* zUp_ = nullptr;
    QRadioButton* yUp_ = nullptr;
    QString chosen_;
};
