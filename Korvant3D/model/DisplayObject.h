// A stationary 3D object that shows a display of the core: its generated graphic is made from
// the display data the core gives for its core object, a caption panel with a value beside it
// (a text, a bar gauge or a dial). It is the base of charts, check boxes, buttons and lists,
// which answer presses in the 3D view as controls, and of folders. It has the stationary
// object's settings.
#pragma once

#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/PictureGraphics.h"
#include "platform/ui/DeviceContext.h"

class JtGroup;
class KvGraphic;
class QWidget;
struct DisplayData;

class KORVANT_3D_API DisplayObject : public StationaryObject {
public:
    static XQHRuntimeClass myClass;
    // The depth of every panel a display is drawn with.
    static constexpr double panelDepth = 0.1;

    // Made without origin, the object generates its graphic.
    DisplayObject(GraphObject* parent, GraphObject* origin, int mode)
        : DisplayObject(parent, origin, mode, AutoGraphics::on) {}
    ~DisplayObject() override;
    static DisplayObject* createInstance(GraphObject* parent, GraphObject* origin, int mode) {
        return create<DisplayObject>(parent, origin, mode);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createInstance(parent, this, mode);
    }
    // The value display: the caption once, then the value after it. A graphic that is not
    // generated (the user's) stays as it is, and so do the fill portions.
    void createDefaultGraphic() override;
    // The fill portions in place of the default graphic: cylinders stacked in the list's order
    // on the bottom of what else the object shows (a box of 2 × 2 × 4 on the origin when it
    // shows nothing else), each as high as its share.
    void showFillLevels() override;

    // The 3D view's mouse on a control: a press answers whether the object acts as a control;
    // a press that ends elsewhere is released; one that ends on the object is a click, handed
    // to the core with the window and the corners of the object's place in it. A plain
    // display is no control.
    virtual bool onControlPressed();
    virtual void onControlReleased();
    virtual void onControlClicked(QWidget* window, const DeviceContext::Point& first,
                                  const DeviceContext::Point& second);

    // The generated graphic is built again before it is next drawn; the entire one builds the
    // caption anew as well.
    void invalidateAutoGraphic(bool entire);

    // The caption's width once it is built; 0 without one.
    double captionWidth() const { return captionWidth_; }
    bool captionBuilt() const { return captionBuilt_; }

protected:
    // What an object made without origin sets AutoGraphicsActive to as its own value; folders
    // leave the setting as it is.
    enum class AutoGraphics : std::uint8_t { untouched, on, off };
    DisplayObject(GraphObject* parent, GraphObject* origin, int mode, AutoGraphics initial);
    // The core's display data of the bound object; valid until the next question.
    const DisplayData& displayData() const;
    // Caches of the pictures the panels are drawn on, kept from one update to the next.
    TextureSlot valueTexture_;
    TextureSlot captionTexture_;

private:
    void buildCaption(KvGraphic& group, const DisplayData& data, bool valueFollows);
    JtGroup& prepareValueGroup(KvGraphic& group);
    void removeValueGroup(KvGraphic& group);
    void addValueText(JtGroup& values, const DisplayData& data);
    static void addBarGauge(JtGroup& values, const DisplayData& data);
    static void addDial(JtGroup& values, const DisplayData& data);

    JtRef<JtNode> captionNode_;
    JtRef<JtGroup> valueGroup_;
    double captionWidth_ = 0;
    bool captionBuilt_ = false;
};
