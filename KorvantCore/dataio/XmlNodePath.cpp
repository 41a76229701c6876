/*
 * Builds a node's path by climbing from the node through its parents and putting one step in front
 * at each level. A step takes its name from XmlDocument::nameOf and counts siblings of that name
 * in both directions.
 */
#include "KorvantCore/dataio/XmlNodePath.h"

#include "KorvantCore/dataio/XmlDocument.h"
#include "KorvantCore/util/NameCompare.h"

#include <libxml/tree.h>

namespace {

bool sameName(const xmlNode* sibling, const std::string& name) {
    return compareNamesNoCase(XmlDocument::nameOf(sibling).c_str(), name.c_str()) == 0;
}

// The name with its index among same-named siblings; attributes have no siblings.
std::string step(const xmlNode* node) {
    std::string name = XmlDocument::nameOf(node);
    if (node->type == XML_ATTRIBUTE_NODE)
        return name;
    int preceding = 0;
    // The index starts at 1 and appears only where it is needed. With the siblings item, Item and
    // value the steps are "item[1]", "Item[2]" and "value".
    for (const xmlNode* sibling = node->prev; sibling; sibling = sibling->prev)
        if (sameName(sibling, name))
            ++preceding;
    if (preceding > 0)
        return name + "[" + std::to_string(preceding + 1) + "]";
    for (const xmlNode* sibling = node->next; sibling; sibling = sibling->next)
        if (sameName(sibling, name))
            return name + "[1]";
    return name;
}

} // namespace

std::string XmlNodePath::of(const _xmlNode* node) {
    std::string path;
    // The climb ends at the document node or, for a node that has been unlinked, at a null parent.
    // The document itself and null both give "/".
    for (; node && XmlDocument::typeOf(node) != XML_DOCUMENT_NODE; node = node->parent)
        path = "/" + step(node) + path;
    return path.empty() ? "/" : path;
}
