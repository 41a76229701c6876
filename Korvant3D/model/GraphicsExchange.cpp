#include "Korvant3D/model/GraphicsExchange.h"

#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ObjectFile3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/scene/OptViewList.h"

namespace {

template <class Kind> void takeSetting(GraphObject& object, const GraphObject& loaded, int index) {
    const ObjectSetting<Kind> theirs(&loaded, index);
    const ObjectSetting<Kind> own(&object, index);
    if (own && theirs)
        own.set(theirs.value());
}

} // namespace

bool GraphicsExchange::exchangeGraphicsFromFile(GraphObject& object,
                                                const std::filesystem::path& path,
                                                std::string& message) {
    message.clear();
    GraphObject* loaded = ObjectFile3D::loadGraphicsFile3D(path, true);
    if (!loaded) {
        message =
            "The file \"" + path.string() + "\" holds no 3D object to take the graphics from.";
        return false;
    }
    exchangeGraphicsWith(object, *loaded);
    OptViewList::requestFullRedraw();
    return true;
}

void GraphicsExchange::exchangeGraphicsWith(GraphObject& object, GraphObject& loaded) {
    // Graphics shared with the class would change the class and every instance with them.
    if (!object.hasOwnGraphics())
        object.takeOwnGraphics();
    for (const int list :
         {GraphObject::internalGraphicsAttribute, GraphObject::lockedGraphicsAttribute,
          GraphObject::visibleGraphicsAttribute})
        takeSetting<AttrStringArray>(object, loaded, list);
    takeSetting<Attribute_Bool>(object, loaded, GraphObject::showContentAttribute);
    takeSetting<Attribute_Coordinate>(object, loaded, GraphObject::scaleAttribute);
    object.copyGraphicsFrom(loaded, false);
    loaded.deleteObject();
}
