// Fuzz target of the XML readers: the bytes are streamed through the import, with and without
// a context path, and parsed as a document file is; a document that reads is queried, its
// nodes walked and named, and written, and what it wrote must read again. Clang's -fsanitize=fuzzer
// links this file with its own main; the replay program (tests/support/FuzzReplay.cpp) runs saved
// and mutated inputs through it.
#include "KorvantCore/dataio/XmlDocument.h"
#include "KorvantCore/dataio/XmlNodePath.h"
#include "KorvantCore/dataio/XmlSaxImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char* context : {"", "a/b", "/"}) {
        int elements = 0;
        XmlSaxImport(context, [&](const XmlSaxImport::Element& element) {
            if (element.level < 0 || element.localName.empty())
                std::abort();
            return ++elements < 1000;
        }).run(bytes, "input.xml");
    }
    XmlDocument::ParseError error;
    std::unique_ptr<XmlDocument> document = XmlDocument::parse(bytes, "input.xml", error);
    if (!document)
        return 0;
    std::vector<XmlDocument::Node*> nodes;
    std::string why;
    for (const char* query : {"//node()", "//@*", "string(/)", "/*/*[1]"}) {
        document->select(document->documentNode(), query, nodes, why);
        for (XmlDocument::Node* node : nodes) {
            XmlNodePath::of(node);
            XmlDocument::valueOf(node);
            XmlDocument::attributesOf(node);
            XmlDocument::namespaceOf(node);
        }
    }
    const std::string written = document->serialize();
    if (!XmlDocument::parse(written, "written.xml", error))
        std::abort();
    return 0;
}
