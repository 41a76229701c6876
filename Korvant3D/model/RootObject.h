// The top of a model's 3D object tree: a folder that also owns the model's scene context (the
// scene the 3D views show, lit by one light), the 3D side of the core's clipboard and the
// settings of the model as a whole: the last viewpoints and view parameters of its 3D windows,
// its camera marks and its grid. Its name is always "GraphObject"; it is never drawn itself.
#pragma once

#include "Korvant3D/model/NwObjFolder3D.h"
#include "platform/jt/JtRefCounted.h"

#include <array>
#include <cstdint>

class Clipboard;
class GridConfigurationData;
class JtNode;
class KvModelContext;
class KvObject;

class KORVANT_3D_API RootObject : public NwObjFolder3D {
public:
    static XQHRuntimeClass myClass;
    static const std::int32_t classNumber;
    static constexpr const char* rootName = "GraphObject";

    enum RootAttributeIndex : int {
        lastViewpointAttribute = 23,
        viewParamAttribute = 24,
        cameraMarksAttribute = 25,
        gridConfigurationAttribute = 26,
    };
    static constexpr int lastAttributeIndex = gridConfigurationAttribute;

    // Without a context (the temporary root an object file is read into) there is no scene
    // and no binding to the core's clipboard.
    explicit RootObject(KvModelContext* modelContext);
    ~RootObject() override;
    // A new root, with a new scene context unless `withoutModelContext`; it becomes the
    // current root.
    static RootObject* createRoot(bool withoutModelContext);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }

    // A new name turns back into "GraphObject"; placement settings have no effect; the grid goes
    // to the core's model settings.
    void attributeChanged(Attribute* attribute, const void* source) override;
    // A child of the clipboard is none of the root's.
    void removeChild(GraphObject* child) override;
    // The folder's settings and the root's four.
    int lookupAttributeIndex(const char* name) const override;
    // The root stores no placement, visibility or animation settings.
    bool skipAttributeOnWrite(const Attribute& attribute, ObjFileWriter& writer) const override;
    // The root's block is the whole model: a failure, else the end of the model.
    int readFromStream(ObjFileReader& reader) override;

    KvModelContext* modelContext() const { return modelContext_.get(); }
    Clipboard* clipboard() const { return clipboard_; }

    // The root shows nothing of its own in any view: no visible graphics, its default group
    // hidden and generated.
    void resetRootGraphics();
    // After a model is read: no object's scene node keeps the material its state display left.
    void runPassAfterModelLoad();

    // A colour text of an older file: "#rrggbb" in hexadecimal or "#r#g#b" of three fractions
    // of 1; the colour is 0x00BBGGRR. False for any other text.
    static bool parseColourText(const char* text, std::uint32_t& colour);
    // The box (minimum x, y, z, then maximum) widened to whole steps of the finest visible grid
    // line, reaching one step beyond the origin on an axis it spans; an invalid box becomes one
    // step around the origin. Unchanged without a visible line.
    static void gridExtentAround(const GridConfigurationData& grid, std::array<double, 6>& box);
    // A node of a read scene as an object node of the current root: an object node itself; none
    // as a new empty one; any other node as a new object node with its attributes and name,
    // its groups as children and its other children in the default graphic group, put in its
    // place under each of its parents.
    static JtRef<KvObject> ensureKvObjectNode(JtNode* node);

    // Stored scenes: the root takes the scene read from a model's scene stream as its scene node,
    // in the partition of its context, and shows nothing of its own again; the version is the
    // 3D part's Common version. 1, or 255 when the scene gives no object node.
    int attachLoadedScene(JtNode* scene, const std::array<int, 4>& commonVersion);

private:
    JtRef<KvModelContext> modelContext_;
    Clipboard* clipboard_ = nullptr;
};
