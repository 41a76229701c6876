// Makes every object of the toolkit interface. Each create function gives a new object with
// one reference, which the caller gives up with unref, or null: before init or after the last
// fini, or for arguments it names. Binding codes: 0 none, 1 per vertex, 2 per facet, 3 per
// primitive.
#pragma once

#include "platform/mshk/MshkExport.h"
#include "platform/mshk/MshkString.h"

#include <string>

class MshkAssembly;
class MshkBrep;
class MshkCADExporter;
class MshkCoedge;
class MshkCylinderSet;
class MshkEdge;
class MshkFace;
class MshkHierarchy;
class MshkInfiniteLight;
class MshkInstance;
class MshkLineStripSet;
class MshkLoop;
class MshkMaterial;
class MshkNURBSSurface;
class MshkPart;
class MshkPointLight;
class MshkPointSet;
class MshkPolygonSet;
class MshkProperty;
class MshkPropertyFilter;
class MshkRegion;
class MshkShell;
class MshkSphereSet;
class MshkTexImage;
class MshkTransform;
class MshkTraverser;
class MshkTriStripSet;
class MshkUVCurve;
class MshkXYZCurve;

class MSHK_API MshkEntityFactory {
public:
    // Starts the toolkit (uses nest); the options and text of the older interface are taken as
    // given. 1.
    static int init(int options = 0, int flags = 0, const char* licence = nullptr);
    static void fini();

    // The name, then the older interface's level and identifier arguments (0 and -1).
    static MshkAssembly* createAssembly(const MshkString& name, int level = 0, int id = -1);
    static MshkPart* createPart(const MshkString& name, int level = 0, int id = -1);
    // Places a part, an assembly or what an instance places; null for none.
    static MshkInstance* createInstance(MshkHierarchy* original, int id = -1);

    // Null for a binding code outside 0 to 3.
    static MshkTriStripSet* createTriStripSet(int normalBinding, int colorBinding,
                                              int textureBinding);
    static MshkPolygonSet* createPolygonSet(int normalBinding, int colorBinding,
                                            int textureBinding);
    static MshkLineStripSet* createLineStripSet(int normalBinding, int colorBinding,
                                                int textureBinding);
    static MshkPointSet* createPointSet(int normalBinding, int colorBinding);
    static MshkCylinderSet* createCylinderSet(int colorBinding, int textureBinding);
    static MshkSphereSet* createSphereSet(int colorBinding, int textureBinding);

    static MshkMaterial* createMaterial();
    // 16 values row by row (row vectors, translation in the last row); null for none.
    static MshkTransform* createTransform(const float* values);
    // The older interface's kind argument (2, a flat image) is taken as given.
    static MshkTexImage* createTexImage(int kind = 2);
    static MshkInfiniteLight* createInfiniteLight();
    static MshkPointLight* createPointLight();

    // B-rep entities (the older interface's identifier argument, -1, is taken as given).
    static MshkBrep* createBrep(int id = -1);
    static MshkRegion* createRegion(int id = -1);
    static MshkShell* createShell(int id = -1);
    static MshkFace* createFace(int id = -1);
    static MshkLoop* createLoop(int id = -1);
    static MshkCoedge* createCoedge(int id = -1);
    static MshkEdge* createEdge(int id = -1);
    // Degrees of 1 to 31, at least degree + 1 control points each way; null otherwise.
    static MshkNURBSSurface* createNURBSSurface(int uDegree, int vDegree, int uCount, int vCount);
    static MshkXYZCurve* createXYZCurve(int degree, int count);
    static MshkUVCurve* createUVCurve(int degree, int count);

    // A key with an integer or a text value; the older interface's two mode arguments (1 and
    // 1) are taken as given. Null for an empty key.
    static MshkProperty* createProperty(const MshkString& key, int value, int mode = 1,
                                        int scope = 1);
    static MshkProperty* createProperty(const MshkString& key, const MshkString& value,
                                        int mode = 1, int scope = 1);
    static MshkPropertyFilter* createPropertyFilter();
    static MshkTraverser* createTraverser();
    static MshkCADExporter* createCADExporter();

    // Gives back memory the toolkit handed out (texts, matrices); takes null.
    static void deleteMemory(void* block);

    // The characters the exporter replaces in file names (by default \ / : * ? " < > |).
    static int getCleanseString(MshkString& characters);
    static int setCleanseString(const MshkString& characters);
    static std::u16string cleanseCharacters();
};
