// "Optimize Graphic": one graphic of a 3D object is simplified in steps (tiny parts pruned, what
// cannot be seen filtered out, the structure flattened) and the result tried in the scene. Revert
// puts the graphic back as it was, Accept keeps the result; closing the dialog reverts what was not
// accepted. The steps can also be copied to the clipboard as the Korscript statements that repeat
// them.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "platform/jt/JtNode.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class CNumEdit;
class GroupCheckChCtrl;
class QCheckBox;
class QComboBox;

class KORVANT_3D_API DlgSimplifyGraphic : public DlgBase {
public:
    static constexpr int templateId = 5008;
    static constexpr int step1Id = 5468;
    static constexpr int step2Id = 5469;
    static constexpr int step3Id = 5470;
    static constexpr int keepGroupingId = 5471;
    static constexpr int sideLengthLabelId = 5472;
    static constexpr int sideLengthId = 5473;
    static constexpr int sideLengthUnitId = 5474;
    static constexpr int cullLabelId = 5475;
    static constexpr int cullId = 5476;
    static constexpr int reductionLabelId = 5477;
    static constexpr int reductionId = 5478;
    static constexpr int codeId = 5479;
    static constexpr int previewId = 5462;
    static constexpr int revertId = 5463;
    static constexpr int acceptId = 5464;
    static constexpr int complexityId = 5465;
    static constexpr int nodeCountId = 5466;
    static constexpr int polygonCountId = 5467;
    static constexpr int helpIdBase = 0x93900000;
    static constexpr double defaultSideLength = 0.001;

    explicit DlgSimplifyGraphic(QWidget* parent = nullptr);
    ~DlgSimplifyGraphic() override;

    // The modeless dialog on the graphic at the end of the path; null when it could not be made.
    static DlgSimplifyGraphic* openSimplifyGraphicDialog(const KvPath& path);

    // Preview: the checked steps, one after the other, on the graphic in the scene.
    void ApplyValues() override;
    // Back to no preview pending: the result stays as it is in the scene.
    void LoadValues() override;
    // The graphic as it was before the preview.
    void onRevert();
    void onAccept() { LoadValues(); }
    void onGenerateCode();
    // Closing reverts a preview not accepted.
    void OnCancel() override;

    // The statements of the checked steps, one line each.
    std::string korscriptText() const;
    bool previewPending() const { return saved_ != nullptr; }
    std::uint64_t nodeCount() const { return nodes_; }
    std::uint64_t polygonCount() const { return polygons_; }

    GroupCheckChCtrl& step(int index) const { return *steps_[index]; }
    CNumEdit& sideLengthEdit() const { return *sideLength_; }
    QComboBox& cullCombo() const;
    QComboBox& reductionCombo() const;
    QCheckBox& keepGroupingBox() const;

protected:
    void OnInitDialog() override;
    void OnDestroyDialog() override;

private:
    bool stepChecked(int index) const;
    void updateEnabling();
    void checkSideLength();
    // The metres the edit shows.
    double sideLengthMetres() const;
    void countComplexity();
    void revertPending();

    std::unique_ptr<GroupCheckChCtrl> steps_[3];
    CNumEdit* sideLength_ = nullptr;
    // The graphic before the preview, while one is pending.
    JtRef<JtNode> saved_;
    std::uint64_t nodes_ = 0;
    std::uint64_t polygons_ = 0;
};
