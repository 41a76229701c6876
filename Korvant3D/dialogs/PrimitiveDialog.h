// What the dialogs of the 3D view's insert commands share: each builds a graphic from a few
// measurements and hands it to the active view, which lets the user place it into the chosen
// graphic group of the object it shows. The values a dialog shows are remembered for the whole
// process, one set a dialog kind; the chosen group entry is shared by all of them. "Create"
// takes the place of OK; Cancel creates nothing.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "platform/jt/JtNode.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>

class CBaseEdit;
class CMaterialButton;
class QComboBox;
class QPushButton;

class KORVANT_3D_API PrimitiveDialog : public DlgBase {
public:
    static constexpr int groupId = 6096;
    static constexpr int createId = 5206;
    static constexpr std::uint32_t positiveMeasurementsText = 5812;
    using MaterialSetting = GraphicCreationParameters::MaterialSlot;

    // The group list's entry last chosen in any of the dialogs; empty at first.
    static QString& rememberedGroupEntry();

    // The groups of the object the active view shows, its preselection, then the first entry
    // beginning with the remembered one (in any letter case); enabled for more than one entry.
    static void fillGraphicGroupChoice(QComboBox& list);
    // Hands the node over to the active view's placement into the group the remembered entry
    // names, under the name when there is one. False, with nothing placed, without a view or
    // such a group, or when the user kept a hidden group hidden.
    static bool insertCreatedGraphic(const JtRef<JtNode>& node, const char* name);
    // The material dialog on the button's material, which shows the setting; OK gives the
    // button the result and replaces the setting by it (none when the page gave no material),
    // Cancel changes nothing. True on OK.
    static bool editMaterialSetting(MaterialSetting& setting, CMaterialButton& button,
                                    QWidget* parent);
    // A toolkit material for a button; null for none.
    static JtRef<JtMaterial> materialOf(const MaterialSetting& setting);

    bool ShowsObjectInTitle() const override { return false; }

    QComboBox* groupList() const;
    QPushButton* createButton() const;
    CBaseEdit* edit(int id) const;
    CMaterialButton* materialButton(int id) const;

    // "Create": reads the controls into the remembered values, checks them, builds the graphic
    // and hands it over; the dialog stays open on a refusal.
    virtual void create() = 0;

protected:
    PrimitiveDialog(int templateId, const char16_t* caption);
    // The base's opening, the group list, the controls the dialog makes in its placeholders and
    // then the remembered values shown.
    void OnInitDialog() override;
    virtual void makeControls() {}
    virtual void showValues() = 0;

    // Length edits in their placeholders, and edits of whole numbers.
    void makeLengthEdits(std::initializer_list<int> ids);
    void makeCountEdits(std::initializer_list<int> ids);
    // A material button in its placeholder showing and editing the setting, which must outlive
    // the dialog.
    void makeMaterialButton(int id, MaterialSetting& setting);
    // Fills a list with the entries of the text of its own number, split at ";".
    void fillChoices(int listId);

    void showLength(int editId, int unitId, double metres);
    // An absent length is an empty edit.
    void showOptionalLength(int editId, int unitId, const std::optional<double>& metres);
    double readLength(int editId) const;
    // Absent for an empty edit.
    std::optional<double> readOptionalLength(int editId) const;
    void showCount(int editId, std::uint32_t count);
    std::uint32_t readCount(int editId) const;
    bool isChecked(int id) const;
    void setChecked(int id, bool on);
    int listIndex(int id) const;
    void setListIndex(int id, int index);
    // The group list's entry becomes the remembered one.
    void storeGroupEntry();

    // The text of the number as an error; the dialog stays open.
    static void refuse(std::uint32_t text);
    // Hands the node over (none: refused as measurements out of range) and closes with OK
    // when it went.
    void finish(const JtRef<JtNode>& node, const char* name);
};
