// The "Graphic Settings" page of a picked graphic: how it stands in a worker's way and, read
// only, the extent of its bounding box. The pages of the graphics the engine generates derive
// from it: they show the creation parameters, check them and generate the graphic again when
// they changed.
#pragma once

#include "Korvant3D/pages/PropPageNodeBase.h"
#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <span>

class CBaseEdit;
class CMaterialButton;
class QComboBox;

class KORVANT_3D_API CPropPageGraphicParameters : public PropPageNodeBase {
public:
    static constexpr int templateId = 5113;
    static constexpr int obstacleLabelId = 5601;
    static constexpr int obstacleListId = 5602;
    static constexpr int dimensionsGroupId = 5625;
    // The value lists of how a graphic stands in a worker's way.
    static constexpr int graphicObstacleList = 8;
    static constexpr int shapeObstacleList = 11;
    static constexpr int stairsObstacleList = 12;
    static constexpr std::uint32_t positiveMeasurementsText = 5812;

    explicit CPropPageGraphicParameters(DlgObjProperties& host);
    ~CPropPageGraphicParameters() override;

    Kind pageKind() const override { return Kind::graphicParameters; }
    void LoadValues() override;
    void CommitValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return graphicTab; }

    // The list of the picked graphic: the stairs', a shape's or any other graphic's.
    int obstacleListNumber() const;
    QComboBox* obstacleList() const;
    // The parameters last read from the graphic; null before.
    const GraphicCreationParameters* currentParameters() const { return current_.get(); }

protected:
    // A derived page of its template, whose extent reaches the right edge of one control and
    // the bottom edge of another.
    CPropPageGraphicParameters(int templateId, const char16_t* title, DlgObjProperties& host,
                               int rightEdgeId, int bottomEdgeId);
    bool OnInitDialog() override;

    virtual bool hasObstacleSetting() const { return true; }
    // The derived pages' parameters: shown; read from the controls (null for values the kind
    // refuses); and compared.
    virtual void showParameters(const GraphicCreationParameters&) {}
    virtual JtRef<GraphicCreationParameters> readParameters() const { return {}; }
    virtual bool sameParameters(const GraphicCreationParameters&,
                                const GraphicCreationParameters&) const {
        return true;
    }

    // The page's length edit of that id, its unit beside it.
    CBaseEdit* lengthEdit(int id) const;
    void showLength(int editId, int unitId, double metres);
    double length(int editId) const;
    // The button's toolkit material as a slot, and the slot onto the button.
    static GraphicCreationParameters::MaterialSlot slotOf(const CMaterialButton* button);
    static void showSlot(CMaterialButton* button,
                         const GraphicCreationParameters::MaterialSlot& slot);
    CMaterialButton* materialButton(int id) const;
    // Takes over the placeholders: length edits of the ids, whole-number edits, material
    // buttons (each opening the material dialog).
    void makeLengthEdits(std::initializer_list<int> ids);
    void makeCountEdits(std::initializer_list<int> ids);
    void makeMaterialButtons(std::initializer_list<int> ids);
    // Fills the list from the text of its own id, split at ";".
    void fillChoices(int listId);

private:
    void showExtent();
    void applyObstacleSetting();

    int rightEdgeId_;
    int bottomEdgeId_;
    JtRef<GraphicCreationParameters> current_;
};
