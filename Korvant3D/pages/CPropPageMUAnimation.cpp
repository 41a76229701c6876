#include "Korvant3D/pages/CPropPageMUAnimation.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/pages/AniPathGridCtrl.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/MUAreaControls.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>
#include <QLineEdit>

#include <vector>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using MUPage = CPropPageMUAnimation;

constexpr Row muRows[] = {
    {5345, K::staticText, 0, 7, 9, 64, 8, u"Animation object:"},
    {MUPage::animationObjectId, K::placeholder, 0, 72, 7, 200, 12},
    {MUAreaControls::areaId, K::placeholder, 0, 7, 22, 100, 12, u"Animation area"},
    {MUPage::pathsGroupId, K::placeholder, 0, 7, 36, 270, 100, u"Animation paths"},
    {MUPage::gridPlaceholderId, K::placeholder, 0, 14, 49, 190, 80},
    {MUPage::addId, K::button, 0, 212, 49, 56, 14, u"Add..."},
    {MUPage::deleteId, K::button, 0, 212, 67, 56, 14, u"Delete"},
    // The area, in the place of the paths.
    {MUAreaControls::settingsGroupId, K::groupBox, 0, 7, 36, 138, 58, u"Area settings"},
    {5402, K::staticText, 0, 13, 49, 40, 8, u"Orientation:"},
    {MUAreaControls::orientationId, K::comboBox, 0, 55, 47, 84, 60},
    {5407, K::staticText, 0, 13, 63, 28, 8, u"Length:"},
    {MUAreaControls::lengthId, K::placeholder, 0, 42, 61, 26, 12},
    {5409, K::staticText, 0, 69, 63, 22, 8, u"[0..1..]"},
    {MUAreaControls::lengthLengthId, K::placeholder, 0, 92, 61, 34, 12},
    {5173, K::staticText, 0, 128, 63, 14, 8, u""},
    {5408, K::staticText, 0, 13, 77, 28, 8, u"Width:"},
    {MUAreaControls::widthId, K::placeholder, 0, 42, 75, 26, 12},
    {5410, K::staticText, 0, 69, 77, 22, 8, u"[0..1..]"},
    {MUAreaControls::widthLengthId, K::placeholder, 0, 92, 75, 34, 12},
    {5344, K::staticText, 0, 128, 77, 14, 8, u""},
    {5405, K::groupBox, 0, 7, 96, 138, 56, u"Center"},
    {5317, K::staticText, 0, 13, 109, 28, 8, u"X:"},
    {5323, K::placeholder, 0, 42, 107, 26, 12},
    {5320, K::staticText, 0, 69, 109, 22, 8, u"[..0..1..]"},
    {5324, K::placeholder, 0, 92, 107, 34, 12},
    {5325, K::staticText, 0, 128, 109, 14, 8, u""},
    {5318, K::staticText, 0, 13, 123, 28, 8, u"Y:"},
    {5326, K::placeholder, 0, 42, 121, 26, 12},
    {5321, K::staticText, 0, 69, 123, 22, 8, u"[..0..1..]"},
    {5327, K::placeholder, 0, 92, 121, 34, 12},
    {5328, K::staticText, 0, 128, 123, 14, 8, u""},
    {5319, K::staticText, 0, 13, 137, 28, 8, u"Z:"},
    {5329, K::placeholder, 0, 42, 135, 26, 12},
    {5322, K::staticText, 0, 69, 137, 22, 8, u"[..0..1..]"},
    {5330, K::placeholder, 0, 92, 135, 34, 12},
    {5331, K::staticText, 0, 128, 137, 14, 8, u""},
    {5406, K::groupBox, 0, 149, 36, 128, 72, u"MU rotation"},
    {5411, K::staticText, 0, 155, 49, 30, 8, u"Angle:"},
    {MUAreaControls::angleId, K::placeholder, 0, 188, 47, 50, 12},
    {5412, K::staticText, 0, 240, 49, 8, 8, u"\u00B0"},
    {5413, K::staticText, 0, 155, 63, 30, 8, u"Axis X:"},
    {5394, K::placeholder, 0, 188, 61, 50, 12},
    {5395, K::button, 0, 240, 61, 14, 12, u"<"},
    {5414, K::staticText, 0, 155, 77, 30, 8, u"Axis Y:"},
    {5396, K::placeholder, 0, 188, 75, 50, 12},
    {5397, K::button, 0, 240, 75, 14, 12, u"<"},
    {5415, K::staticText, 0, 155, 91, 30, 8, u"Axis Z:"},
    {5398, K::placeholder, 0, 188, 89, 50, 12},
    {5399, K::button, 0, 240, 89, 14, 12, u"<"},
    {MUPage::offsetGroupId, K::placeholder, 0, 7, 158, 150, 62, u"Animation offset"},
    {5351, K::staticText, 0, 14, 174, 12, 8, u"X:"},
    {5352, K::placeholder, 0, 28, 172, 80, 12},
    {5354, K::staticText, 0, 112, 174, 30, 8, u""},
    {5355, K::staticText, 0, 14, 188, 12, 8, u"Y:"},
    {5356, K::placeholder, 0, 28, 186, 80, 12},
    {5358, K::staticText, 0, 112, 188, 30, 8, u""},
    {5359, K::staticText, 0, 14, 202, 12, 8, u"Z:"},
    {5360, K::placeholder, 0, 28, 200, 80, 12},
    {5362, K::staticText, 0, 112, 202, 30, 8, u""},
    {MUPage::gravityId, K::placeholder, 0, 165, 160, 100, 12, u"Gravity mode"},
};
constexpr DialogTemplate muLayout{MUPage::templateId, 0, 284, 228, muRows};

std::vector<CPropPageMUAnimation*>& openMUPages() {
    static std::vector<CPropPageMUAnimation*> pages;
    return pages;
}

constexpr std::array<int, 10> offsetControlIds = {5363, 5351, 5352, 5354, 5355,
                                                  5356, 5358, 5359, 5360, 5362};

} // namespace

CPropPageMUAnimation::CPropPageMUAnimation(DlgObjProperties& host)
    : AnimationPathsPage(templateId, host, AnimationPathRow::muPaths), area_(*this) {
    DialogTemplates::add(muLayout);
    setWindowTitle(QStringLiteral("MU Animation"));
    openMUPages().push_back(this);
}

CPropPageMUAnimation::~CPropPageMUAnimation() {
    std::erase(openMUPages(), this);
}

void CPropPageMUAnimation::areaChangedOutside(const GraphObject& object) {
    for (CPropPageMUAnimation* page : openMUPages())
        if (page->GetGraphObject() == &object)
            page->area_.changedOutside();
}

bool CPropPageMUAnimation::OnInitDialog() {
    createPathControls();
    area_.create([this](bool on) { showArea(on); });
    animationObject_.createControl(*this, animationObjectId, 0);
    offsetGroup_.createControl(*this, offsetGroupId, 0);
    gravity_.createControl(*this, gravityId, 0);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        auto* edit = new CNumEdit;
        placeOver(*edit, offsetEditIds[axis]);
        edit->show();
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!filling_)
                offsetGroup_.SetChangeFlag(true);
        });
        offsetEdits_[axis] = edit;
    }
    return true;
}

bool CPropPageMUAnimation::isExtrusion() const {
    const GraphObject* object = GetGraphObject();
    return object && object->isMemberOf(ExtrusionObject::myClass);
}

bool CPropPageMUAnimation::namesAnimationObject() const {
    const GraphObject* object = GetGraphObject();
    return object && object->coreObject() && !object->isKindOf(Network3D::myClass);
}

void CPropPageMUAnimation::InitPage(bool first) {
    PropPageBase::InitPage(first);
    if (!first || !offsetEdits_[0])
        return;
    const bool extrusion = isExtrusion();
    for (int id : offsetControlIds)
        if (QWidget* widget = control(id))
            widget->setVisible(extrusion);
    offsetGroup_.setVisible(extrusion);
    for (CNumEdit* edit : offsetEdits_)
        edit->setVisible(extrusion);
    gravity_.setVisible(extrusion);
    const bool named = namesAnimationObject();
    for (int id : animationObjectRowIds)
        if (QWidget* widget = control(id))
            widget->setVisible(named);
    animationObject_.setVisible(named);
}

void CPropPageMUAnimation::showArea(bool shown) {
    area_.showControls(shown, area_.setting() != nullptr);
    const bool paths = !shown || !area_.setting();
    pathsGroup().setVisible(paths);
    grid().setVisible(paths);
    for (int id : {addId, deleteId})
        if (QWidget* button = control(id))
            button->setVisible(paths);
}

void CPropPageMUAnimation::LoadValues() {
    loadPaths();
    GraphObject* object = GetGraphObject();
    if (offsetEdits_[0]) {
        showArea(area_.load(object));
        if (area_.setting())
            liveAttributes_.push_back({area_.setting()});
    }
    if (!object || !offsetEdits_[0]) {
        RememberOwnership();
        return;
    }
    filling_ = true;
    if (const auto* link =
            ObjectSetting<Attribute_ObjectLink>(object, GraphObject::animationObjectAttribute)
                .attribute()) {
        animationObject_.field().setText(QString::fromStdString(link->value().value_or("")));
        animationObject_.SetChangeFlag(link->hasFlag(Attribute::owned));
    }
    if (isExtrusion()) {
        const auto* offset =
            ObjectSetting<Attribute_Vector>(object, ExtrusionObject::animationOffsetAttribute)
                .attribute();
        const auto* gravity =
            ObjectSetting<Attribute_Bool>(object, ExtrusionObject::aniGravityModeAttribute)
                .attribute();
        const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const std::vector<double>& values = offset ? offset->value() : std::vector<double>{};
            offsetEdits_[axis]->SetLengthValue(axis < values.size() ? values[axis] : 0);
            if (auto* label = qobject_cast<QLabel*>(control(offsetUnitIds[axis])))
                label->setText(unit);
        }
        offsetGroup_.SetChangeFlag(offset && offset->hasFlag(Attribute::owned));
        gravity_.SetCheckBox(gravity && gravity->value());
        gravity_.SetChangeFlag(gravity && gravity->hasFlag(Attribute::owned));
    }
    filling_ = false;
    RememberOwnership();
}

void CPropPageMUAnimation::CommitValues() {
    area_.commit();
    commitPaths();
    GraphObject* object = GetGraphObject();
    if (!object || !offsetEdits_[0])
        return;
    if (namesAnimationObject())
        if (auto* link =
                ObjectSetting<Attribute_ObjectLink>(object, GraphObject::animationObjectAttribute)
                    .attribute()) {
            const std::string path = animationObject_.field().text().toUtf8().toStdString();
            commitSetting(*link, animationObject_.GetChangeFlag(),
                          path.empty() ? std::optional<std::string>() : path);
        }
    if (!isExtrusion())
        return;
    if (auto* offset =
            ObjectSetting<Attribute_Vector>(object, ExtrusionObject::animationOffsetAttribute)
                .attribute()) {
        const double metres = PhysLength::getCalcPropFactor();
        commitSetting(*offset, offsetGroup_.GetChangeFlag(),
                      std::vector<double>{offsetEdits_[0]->GetValue() * metres,
                                          offsetEdits_[1]->GetValue() * metres,
                                          offsetEdits_[2]->GetValue() * metres});
    }
    if (auto* gravity =
            ObjectSetting<Attribute_Bool>(object, ExtrusionObject::aniGravityModeAttribute)
                .attribute())
        commitSetting(*gravity, gravity_.GetChangeFlag(), gravity_.GetCheckBox());
}

bool CPropPageMUAnimation::isGeneratedPath(const std::string& name) const {
    const auto* extrusion = dynamic_cast<const ExtrusionObject*>(GetGraphObject());
    return extrusion && extrusion->isGeneratedAnimationPathName(name.c_str());
}

PolylinePoints CPropPageMUAnimation::firstPoints(AnimationPathRow::Type type) const {
    const GraphObject* object = GetGraphObject();
    const JtBBox& box = object->getBoundingBox(false);
    const double top = box.isEmpty() ? 0 : box.max[2];
    constexpr double noTime = AnimationData::noDuration;
    switch (type) {
    case AnimationPathRow::polycurve:
        return {{0, 0, 0, top, noTime}};
    case AnimationPathRow::spline:
        return {{0, 0, top, noTime}};
    case AnimationPathRow::lines:
        break;
    }
    return {{0, 0, top, 0, 0, 0, -1, noTime}};
}

QSize CPropPageMUAnimation::GetMinimumSize() const {
    const QRect groups = pathsGroup().geometry().united(offsetGroup_.geometry());
    return {groups.right() + 1, groups.bottom() + 1};
}

void CPropPageMUAnimation::OnHostCancel() {
    area_.cancel();
    AnimationPathsPage::OnHostCancel();
}

void CPropPageMUAnimation::DiscardUndoData() {
    area_.discardSaved();
    AnimationPathsPage::DiscardUndoData();
}
