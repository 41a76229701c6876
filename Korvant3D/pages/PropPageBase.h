// The base of every page of the 3D properties dialog, and the protocol between a page, its
// host dialog and the object: the host loads, commits, previews and sizes its pages through
// these operations, and a page writes each setting it edits either as the object's own value
// or, with the setting's change flag clear, by taking the origin's value again. Pages that
// change the object at once restore on Cancel what they changed.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/ValueAttribute.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <QSize>

#include <cstdint>
#include <vector>

class DlgObjProperties;
class GraphObject;

class KORVANT_3D_API PropPageBase : public CBasePropertyPage {
public:
    // The pages of the dialog, in the order the tab area makes them and the sheet shows them.
    enum class Kind : int {
        transformation,
        graphicParameters,
        boxParameters,
        fenceParameters,
        rackParameters,
        exclusionAreaParameters,
        stairsParameters,
        factoryWallsParameters,
        graphicMaterial,
        muAppearance,
        storeAppearance,
        backgroundColor,
        freeMaterial,
        extrusion,
        muAnimation,
        selfAnimation,
        cameraAnimation,
        robotArmAnimation,
        graphics,
        graphicSequences,
        pointCloud,
        captions,
    };
    static constexpr int kindCount = static_cast<int>(Kind::captions) + 1;

    // The colours of the tabs (0x00BBGGRR) by what the pages show.
    enum TabColor : std::uint32_t {
        appearanceTab = 0xCD5F3A,
        graphicTab = 0xBEBEBE,
        sequenceTab = 0x00FFFF,
        selfAnimationTab = 0x00FFFF,
        muAnimationTab = 0x0000FF,
        pointCloudTab = 0x5A5A5A,
        robotArmTab = 0x008FFF,
        transformationTab = 0x7832CD,
        cameraTab = 0x00F500,
        captionsTab = 0xFFFFFF,
    };

    // A setting a live page may make owned or inherited, with its owned flag at the last load.
    struct LiveAttribute {
        Attribute* attribute;
        bool wasOwned = false;
    };
    using LiveAttributes = std::vector<LiveAttribute>;

    PropPageBase(int templateId, DlgObjProperties& host);
    ~PropPageBase() override;

    virtual Kind pageKind() const = 0;
    // Writes the controls' values into the object.
    virtual void CommitValues() = 0;
    // Reads the object's values into the controls, change flags included.
    virtual void LoadValues() = 0;
    // In pixels.
    virtual QSize GetMinimumSize() const = 0;
    virtual std::uint32_t GetTabColor() const = 0;
    // After the page's window exists: its controls laid out for its size, its values loaded and
    // its font handed to every control. The host calls it twice, before and after sizing.
    virtual void InitPage(bool first);
    virtual void OnPageActivated() {}
    // The host was activated: a page shows again what may have changed elsewhere.
    virtual void OnHostActivated() {}
    // The page writes its values at once, through PreviewValues.
    virtual bool PreviewsLive() const { return false; }
    // The page's own commands change the object's settings at once.
    virtual bool EditsLive() const { return false; }
    virtual void PreviewValues() {}
    virtual void OnHostOK();
    // Undoes every live change.
    virtual void OnHostCancel();
    // Forgets the values saved by the first preview.
    virtual void DiscardUndoData() {}
    virtual LiveAttributes& GetLiveAttributes();
    // Live pages call it at the end of LoadValues.
    virtual void RememberOwnership();
    virtual void LayoutControls(QSize) {}

    DlgObjProperties& host() const { return host_; }
    GraphObject* GetGraphObject() const;
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    bool isClosed() const { return closed_; }
    std::optional<QColor> getTabColor() const override;

    // The write of one setting by its change flag: set, the value becomes the object's own;
    // clear, the setting takes its origin's value again.
    template <class AttributeKind, class Value>
    static void commitSetting(ValueAttribute<AttributeKind, Value>& attribute, bool changeFlag,
                              const Value& value) {
        if (changeFlag)
            attribute.set(value);
        else
            reinheritSetting(attribute);
    }
    // A setting with the keep flag stays as it is; any other shares its origin's value again,
    // or, without an origin, keeps an own value or takes the default.
    static void reinheritSetting(Attribute& attribute);

protected:
    // Gives every live setting back the owned or inherited state it had at the last load.
    void RestoreOwnership();
    void keyPressEvent(QKeyEvent* event) override;

private:
    DlgObjProperties& host_;
    bool modified_ = false;
    bool closed_ = false;
};
