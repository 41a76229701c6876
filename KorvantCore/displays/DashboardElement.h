// One record of a display panel: a fixed text, or a value shown as a text, a bar or a lamp. The
// panel owns its elements; an element of a derived object shares its layout with the class's
// element until it takes its own copy.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/DashboardElementData.h"
#include "platform/ui/DeviceContext.h"

#include <memory>
#include <string>
#include <string_view>

class List;
class NwIcon;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API DashboardElement {
public:
    enum Type : int { staticType = 1, textType = 2, barType = 3, ledType = 4 };

    virtual ~DashboardElement();
    DashboardElement(const DashboardElement&) = delete;
    DashboardElement& operator=(const DashboardElement&) = delete;

    // A new element of the type with its defaults; null for a type that does not exist.
    static std::unique_ptr<DashboardElement> create(int type);
    // The block keyword of a type in the file, and back; null and 0 for none.
    static const char* keywordOf(int type);
    static int typeOfKeyword(std::string_view keyword);

    virtual int elementType() const = 0;
    // The object on whose behalf a value text is evaluated.
    virtual void setIcon(NwIcon*) {}
    // Binds the value text, or lets it go.
    virtual void connect() {}
    virtual void disconnect() {}
    // Reads the value anew; true when it changed.
    virtual bool updateValue() { return false; }
    // With the panel's top-left corner; the panel has chosen the font and a white background.
    virtual void draw(DeviceContext& dc, DeviceContext::Point origin) const = 0;
    // A fixed text's text or a value's text.
    virtual const std::string& getText() const = 0;
    // Replaces the text; a value element binds the new one when it was bound.
    virtual void setText(std::string text) = 0;
    // Replaces the text of an element not yet bound.
    virtual void setTextNoFree(std::string text) = 0;
    // A new element of the same kind for the icon, sharing layout and text.
    virtual std::unique_ptr<DashboardElement> cloneFor(NwIcon* icon) const = 0;
    // Later changes of the layout and the text stay with this element.
    virtual void makeOwnCopy();
    // Adopts the origin's layout (the origin is of the same kind); `active` tells a value
    // element whether to bind a new text.
    virtual void takeOver(const DashboardElement& origin, bool active);

    // The element's keywords up to its block's closing brace; unknown ones are skipped.
    void readFrom(ObjFileReader& reader);
    // The block's keywords, each on a line of its own; the caller writes the framing.
    void writeTo(ObjFileWriter& writer) const;

    // The element as a row of the panel's element table, and back; reading answers 0, or the
    // first column whose cell could not be taken. A cell of another kind leaves its field.
    void writeRow(List& table, std::int32_t row) const;
    int readRow(const List& table, std::int32_t row);
    // The names the element table gives the types; null and 0 for none.
    static const char* typeName(int type);
    static int typeOfName(std::string_view name);

    const DashboardElementData& data() const { return *data_; }
    // Shared records change for every element that shares them.
    DashboardElementData& editData() { return *data_; }
    bool sharesDataWith(const DashboardElement& other) const { return data_ == other.data_; }

protected:
    explicit DashboardElement(std::shared_ptr<DashboardElementData> data);

    // The kind's own keyword, when it is one; false leaves it to be skipped.
    virtual bool readKindKey(std::string_view, ObjFileReader&) { return false; }
    virtual void writeKindKeys(ObjFileWriter&) const {}
    // The kind's own columns; reading answers the fault so far or the kind's first one.
    virtual void writeKindCells(List&, std::int32_t) const {}
    virtual int readKindCells(const List&, std::int32_t, int fault) { return fault; }
    // A text placed by the alignment on a themed, opaque or transparent background.
    void drawText(DeviceContext& dc, DeviceContext::Point origin, std::u16string_view text) const;

    std::shared_ptr<DashboardElementData> data_;
};
