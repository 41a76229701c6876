/*
 * Moves a material between a page's controls and a MaterialParameters: show fills the controls,
 * read checks and collects them, and the signals tell the page when to read. The edits hold the
 * exact fractions, while the sliders show them in whole hundredths. Copy and Paste go through a
 * clipboard that other pages may share. create must succeed before show or read, which use the
 * controls without testing them for null.
 */
#include "Korvant3D/pages/MaterialControls.h"

#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/pages/CColorBtn.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/MaterialClipboard.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "Korvant3D/pages/RecentColors.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int sliderSteps = 100;
// A tic every 25 of 100 steps gives five tics, matching the scale's texts from 0.00 to 1.00.
constexpr int ticStep = 25;
// This order is the index order of buttons_, colourOf and the colours in show; change them
// together.
constexpr std::array<int, 4> buttonIds = {
    MaterialControls::diffuseButtonId, MaterialControls::ambientButtonId,
    MaterialControls::specularButtonId, MaterialControls::emissiveButtonId};
constexpr const char16_t* rangeMessage = u"Please enter a number between 0 and 1.";

std::uint32_t& colourOf(MaterialParameters& material, std::size_t index) {
    std::uint32_t* colours[] = {&material.diffuse, &material.ambient, &material.specular,
                                &material.emissive};
    return *colours[index];
}

// Far below a step of a byte or a slider, far above the error of a fraction's decimal or binary
// form.
constexpr double formShortfall = 1e-9;

// The whole steps of the fraction; a fraction typed with two decimals reaches its own step,
// which its binary form may fall a hair short of (0.29 × 100 is 28.999...).
int sliderPosition(double fraction) {
    return static_cast<int>(std::trunc(fraction * sliderSteps + formShortfall));
}

// The edit's number when its whole text is one from 0 to 1.
bool fractionOf(const CNumEdit& edit, double& fraction) {
    // Text after the number, as in "0.5x", leaves end short of the terminator. Empty text would
    // pass that test as 0, so it is refused separately, and the negated range test also turns away
    // "nan".
    const std::string text = edit.text().trimmed().toStdString();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= 0 && value <= 1))
        return false;
    fraction = value;
    return true;
}

} // namespace

std::uint32_t MaterialControls::fractionByte(double fraction) {
    // For example, 128/255 shown as 0.501960784313725 gives 127.9999999999999 here, which the
    // shortfall lifts to 128; 0.5 gives 127.5 and is cut to 127.
    return static_cast<std::uint32_t>(std::trunc(fraction * 255 + formShortfall)) & 0xFF;
}

MaterialParameters MaterialControls::defaultMaterial() {
    MaterialParameters material;
    material.diffuse = 0xCCCCCC;
    material.ambient = 0x292929;
    material.specular = 0;
    material.emissive = 0;
    material.transparency = 0;
    material.shininess = 0.2;
    return material;
}

MaterialControls::MaterialControls(int groupId, MaterialClipboard& clipboard)
    : groupId_(groupId), clipboard_(clipboard) {}

// Fails before any placeholder is replaced when the group's check box cannot be made.
bool MaterialControls::create(CBasePropertyPage& page) {
    page_ = &page;
    if (!group_.createControl(page, groupId_, 0))
        return false;
    // The frame stays behind the controls it holds.
    frame_ = &group_.group();
    frame_->lower();
    // Only the user's click comes here. Code that sets the check box, as show does, must call
    // updateEnableState itself.
    connect(&group_.checkBox(), &QCheckBox::clicked, this, [this] {
        updateEnableState();
        Q_EMIT activeClicked();
    });
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        CColorBtn* button = replacePlaceholder<CColorBtn>(page, buttonIds[i]);
        buttons_[i] = button;
        connect(button, &CColorBtn::colorUpdated, this, [this, button] {
            if (button->isChanged())
                Q_EMIT edited();
        });
    }
    transparencySlider_ = replacePlaceholder<QSlider>(page, transparencySliderId);
    shininessSlider_ = replacePlaceholder<QSlider>(page, shininessSliderId);
    transparencyEdit_ = replacePlaceholder<CNumEdit>(page, transparencyEditId);
    shininessEdit_ = replacePlaceholder<CNumEdit>(page, shininessEditId);
    for (auto [slider, edit] : {std::pair{transparencySlider_, transparencyEdit_},
                                std::pair{shininessSlider_, shininessEdit_}}) {
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(0, sliderSteps);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(ticStep);
        edit->setMinimum(0);
        edit->setMaximum(1);
        // Comes when the edit is left or Return is pressed, so half-typed numbers do not move the
        // slider. setValue sends no sliderReleased, so the two handlers cannot set each other off.
        connect(edit, &QLineEdit::editingFinished, this,
                [this, edit, slider] { editLeft(*edit, *slider); });
        connect(slider, &QSlider::sliderReleased, this,
                [this, slider, edit] { sliderReleased(*slider, *edit); });
    }
    copyButton_ = dynamic_cast<QPushButton*>(DialogTemplates::findControl(page, copyButtonId));
    pasteButton_ = dynamic_cast<QPushButton*>(DialogTemplates::findControl(page, pasteButtonId));
    if (copyButton_)
        connect(copyButton_, &QPushButton::clicked, this, &MaterialControls::copy);
    if (pasteButton_)
        connect(pasteButton_, &QPushButton::clicked, this, &MaterialControls::paste);
    return true;
}

// Either button may be absent from the page. Without a shell the icons stay as they are and only
// the tool tips are set.
void MaterialControls::setButtonImages() {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    for (auto [button, command, tip] : {std::tuple{copyButton_, copyCommand, copyToolTip},
                                        std::tuple{pasteButton_, pasteCommand, pasteToolTip}}) {
        if (!button)
            continue;
        if (shell)
            button->setIcon(QIcon(QPixmap::fromImage(
                ImageFile::toImage(shell->GetRibbonCommandIcon(command, true)))));
        button->setToolTip(QString::fromStdU16String(EngineStrings::text(tip)));
    }
}

// Sends no edited signal itself and leaves the enabled states to the caller. A value between two
// steps stays exact in its edit: 0.375 puts the slider at 37.
void MaterialControls::show(const MaterialParameters& material, bool active) {
    const std::array<std::uint32_t, 4> colours = {material.diffuse, material.ambient,
                                                  material.specular, material.emissive};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        RecentColors::program().add(colours[i]);
        buttons_[i]->loadColor(colours[i]);
    }
    transparencyEdit_->SetValue(material.transparency);
    shininessEdit_->SetValue(material.shininess);
    transparencySlider_->setValue(sliderPosition(material.transparency));
    shininessSlider_->setValue(sliderPosition(material.shininess));
    group_.SetCheckBox(active);
}

// Transparency is checked first, so a bad shininess returns false with the new transparency
// already stored and the colours untouched; the caller must then drop the material. Fields without
// a control keep the caller's values.
bool MaterialControls::read(MaterialParameters& material) const {
    for (CNumEdit* edit : {transparencyEdit_, shininessEdit_}) {
        double fraction = 0;
        if (!fractionOf(*edit, fraction)) {
            showMessage(rangeMessage, buttonsOk, iconError);
            edit->setFocus();
            return false;
        }
        (edit == transparencyEdit_ ? material.transparency : material.shininess) = fraction;
    }
    // Only the low three bytes are colour; the mask drops the top one.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        colourOf(material, i) = buttons_[i]->reportedColor() & 0x00FFFFFF;
    return true;
}

// Paste does not depend on the check box, because pasting switches the material on. Its state is
// refreshed only here, so a copy made through another page shows after the next call.
void MaterialControls::updateEnableState() {
    const bool active = isActive();
    if (page_)
        for (int id : {diffuseLabelId, diffuseButtonId, ambientLabelId, ambientButtonId,
                       specularLabelId, specularButtonId, emissiveLabelId, emissiveButtonId,
                       transparencyLabelId, transparencySliderId, transparencyEditId,
                       shininessLabelId, shininessSliderId, shininessEditId, scaleId, copyButtonId})
            if (QWidget* control = DialogTemplates::findControl(*page_, id))
                control->setEnabled(active);
    if (pasteButton_)
        pasteButton_->setEnabled(clipboard_.copied() != nullptr);
}

// An edit without a valid number stops the copy, after read has shown its message, and the
// clipboard keeps its former material.
void MaterialControls::copy() {
    MaterialParameters material;
    if (!read(material))
        return;
    material.overrideVertexColors = true;
    clipboard_.copy(material);
    updateEnableState();
    Q_EMIT copied(material);
}

// Checks the group's box without sending activeClicked, so a page must look at isActive when it
// handles edited.
void MaterialControls::paste() {
    const MaterialParameters* copied = clipboard_.copied();
    if (!copied)
        return;
    show(*copied, true);
    updateEnableState();
    Q_EMIT edited();
}

// A bad number passes silently here and leaves the slider where it was; the message comes from
// read.
void MaterialControls::editLeft(CNumEdit& edit, QSlider& slider) {
    double fraction = 0;
    if (!fractionOf(edit, fraction))
        return;
    slider.setValue(sliderPosition(fraction));
    Q_EMIT edited();
}

// Replaces a finer typed number by the slider's step: with 0.375 in the edit, a release at 37
// writes 0.37.
void MaterialControls::sliderReleased(QSlider& slider, CNumEdit& edit) {
    edit.SetValue(slider.value() * 0.01);
    Q_EMIT edited();
}
