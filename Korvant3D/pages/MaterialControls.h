// The controls by which a page edits a material, inside its "Material active" group: the four
// colour buttons, transparency and shininess each as a slider and an edit from 0 to 1 with a
// scale under the sliders, and Copy and Paste through a material clipboard. The slider and its
// edit follow each other; a colour picked, an edit left or a slider released tells the page.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/MaterialParameters.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"

#include <QObject>

#include <array>

class CBasePropertyPage;
class CColorBtn;
class CNumEdit;
class MaterialClipboard;
class QPushButton;
class QSlider;

class KORVANT_3D_API MaterialControls : public QObject {
    Q_OBJECT

public:
    enum Id : int {
        diffuseLabelId = 5305,
        diffuseButtonId = 5296,
        ambientLabelId = 5311,
        ambientButtonId = 5298,
        specularLabelId = 5312,
        specularButtonId = 5299,
        emissiveLabelId = 5306,
        emissiveButtonId = 5300,
        transparencyLabelId = 5308,
        transparencySliderId = 5310,
        transparencyEditId = 5316,
        shininessLabelId = 5309,
        shininessSliderId = 5303,
        shininessEditId = 5295,
        scaleId = 5297,
        copyButtonId = 5301,
        pasteButtonId = 5302,
    };
    // The ribbon commands whose images Copy and Paste show.
    static constexpr unsigned copyCommand = 33228;
    static constexpr unsigned pasteCommand = 33229;
    static constexpr std::uint32_t copyToolTip = 5313;
    static constexpr std::uint32_t pasteToolTip = 5314;
    static constexpr int rowCount = 17;
    // A fraction from 0 to 1 as a byte, truncated: a fraction shown with 15 digits comes back
    // to the byte it was made from, which its decimal form may fall a hair short of.
    static std::uint32_t fractionByte(double fraction);
    // What a page shows without a material of its own.
    static MaterialParameters defaultMaterial();

    // A page's template: its own rows, the "Material active" group among them, and the rows
    // of these controls inside the group at the top left.
    template <std::size_t N>
    static constexpr std::array<DialogControlRow, N + rowCount>
    withRows(const std::array<DialogControlRow, N>& pageRows) {
        std::array<DialogControlRow, N + rowCount> all{};
        for (std::size_t i = 0; i < N; ++i)
            all[i] = pageRows[i];
        for (std::size_t i = 0; i < rowCount; ++i)
            all[N + i] = rows[i];
        return all;
    }

    MaterialControls(int groupId, MaterialClipboard& clipboard);

    // Takes over the page's placeholders; the sliders get their range and tics.
    bool create(CBasePropertyPage& page);
    // The images and tool tips of Copy and Paste, from the main program's ribbon.
    void setButtonImages();

    // Shows the material (each colour joins the recent colours), the sliders at the edits'
    // values; the check box as given.
    void show(const MaterialParameters& material, bool active);
    // The reported colours and the edits' values; false, with the range message shown and the
    // edit focused, when an edit holds no number from 0 to 1.
    bool read(MaterialParameters& material) const;
    bool isActive() const { return group_.GetCheckBox(); }
    // Everything inside the group follows its check box; Paste is there while a copy is.
    void updateEnableState();

    void copy();
    // Nothing while nothing was copied.
    void paste();

    GroupCheckChCtrl& group() { return group_; }
    // The group's frame; empty before the controls are made.
    QRect frame() const { return frame_ ? frame_->geometry() : QRect(); }
    CColorBtn* colorButton(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    CNumEdit* transparencyEdit() const { return transparencyEdit_; }
    CNumEdit* shininessEdit() const { return shininessEdit_; }
    QSlider* transparencySlider() const { return transparencySlider_; }
    QSlider* shininessSlider() const { return shininessSlider_; }
    QPushButton* copyButton() const { return copyButton_; }
    QPushButton* pasteButton() const { return pasteButton_; }

Q_SIGNALS:
    // The user changed a value of the material.
    void edited();
    // The "Material active" check box was clicked.
    void activeClicked();
    // Copy put the material on the clipboard.
    void copied(const MaterialParameters& material);

private:
    static constexpr std::array<DialogControlRow, rowCount> rows = {{
        {diffuseLabelId, DialogControlKind::staticText, 0, 17, 24, 60, 8, u"Diffuse color:"},
        {diffuseButtonId, DialogControlKind::placeholder, 0, 80, 21, 40, 14},
        {ambientLabelId, DialogControlKind::staticText, 0, 17, 42, 60, 8, u"Ambient color:"},
        {ambientButtonId, DialogControlKind::placeholder, 0, 80, 39, 40, 14},
        {specularLabelId, DialogControlKind::staticText, 0, 17, 60, 60, 8, u"Specular color:"},
        {specularButtonId, DialogControlKind::placeholder, 0, 80, 57, 40, 14},
        {emissiveLabelId, DialogControlKind::staticText, 0, 17, 78, 60, 8, u"Emissive color:"},
        {emissiveButtonId, DialogControlKind::placeholder, 0, 80, 75, 40, 14},
        {transparencyLabelId, DialogControlKind::staticText, 0, 17, 100, 60, 8, u"Transparency:"},
        {transparencySliderId, DialogControlKind::placeholder, 0, 80, 97, 120, 15},
        {transparencyEditId, DialogControlKind::placeholder, 0, 206, 98, 40, 12},
        {shininessLabelId, DialogControlKind::staticText, 0, 17, 120, 60, 8, u"Shininess:"},
        {shininessSliderId, DialogControlKind::placeholder, 0, 80, 117, 120, 15},
        {shininessEditId, DialogControlKind::placeholder, 0, 206, 118, 40, 12},
        {scaleId, DialogControlKind::staticText, 0, 80, 134, 120, 8,
         u"0.00  0.25  0.50  0.75  1.00"},
        {copyButtonId, DialogControlKind::button, 0, 80, 152, 20, 16, u""},
        {pasteButtonId, DialogControlKind::button, 0, 104, 152, 20, 16, u""},
    }};

    void editLeft(CNumEdit& edit, QSlider& slider);
    void sliderReleased(QSlider& slider, CNumEdit& edit);

    int groupId_;
    MaterialClipboard& clipboard_;
    CBasePropertyPage* page_ = nullptr;
    GroupCheckChCtrl group_;
    QGroupBox* frame_ = nullptr;
    std::array<CColorBtn*, 4> buttons_{};
    CNumEdit* transparencyEdit_ = nullptr;
    CNumEdit* shininessEdit_ = nullptr;
    QSlider* transparencySlider_ = nullptr;
    QSlider* shininessSlider_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
};
