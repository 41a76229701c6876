// The attribute kinds whose value is a settings record: one kind for each record type, with
// the record's own copy, comparison and text form.
#pragma once

#include "Korvant3D/model/BackgroundColor.h"
#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/GraphicsData.h"
#include "Korvant3D/model/GridText.h"
#include "Korvant3D/model/MUAnimationArea.h"
#include "Korvant3D/model/Material.h"
#include "Korvant3D/model/PointCloudConfigurationData.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StoreConfigurationData.h"
#include "Korvant3D/model/ValueAttribute.h"
#include "Korvant3D/model/ValueText.h"
#include "KorvantCore/graphics/PolycurveData.h"

// The record a setting holds until one is given, its text and the text read back, entered
// just behind the blank (and an optional "{") that follow the attribute block's keyword.
template <class Record> Record defaultRecord() {
    return Record{};
}
template <> inline GridConfigurationData defaultRecord<GridConfigurationData>() {
    return defaultGridSettings();
}
template <class Record> void writeRecord(ObjFileWriter& writer, const Record& record) {
    record.writeTo(writer);
}
inline void writeRecord(ObjFileWriter& writer, const GridConfigurationData& grid) {
    writeGridSettings(writer, grid);
}
template <class Record> bool readRecord(ObjFileReader& reader, Record& record) {
    return record.readFrom(reader);
}
inline bool readRecord(ObjFileReader& reader, GridConfigurationData& grid) {
    return readGridSettings(reader, grid);
}
// The core's curve text is a block of its own, opened by its keyword.
KORVANT_3D_API bool readRecord(ObjFileReader& reader, PolycurveData& curve);

template <class Record> class Attr final : public ValueAttribute<Attr<Record>, Record> {
public:
    static XQHRuntimeClass myClass;
    static Record defaultValue() { return defaultRecord<Record>(); }
    static void writeValue(ObjFileWriter& writer, const Record& value) {
        writeRecord(writer, value);
    }
    static bool readValue(ObjFileReader& reader, Record& value) {
        enterRecordText(reader);
        return readRecord(reader, value);
    }

    using ValueAttribute<Attr<Record>, Record>::ValueAttribute;
};

template <> KORVANT_3D_API XQHRuntimeClass Attr<BackgroundColor>::myClass;
template <> KORVANT_3D_API XQHRuntimeClass Attr<Material>::myClass;
template <> KORVANT_3D_API XQHRuntimeClass Attr<PolycurveData>::myClass;
template <> KORVANT_3D_API XQHRuntimeClass Attr<CaptionSettings>::myClass;
template <> KORVANT_3D_API XQHRuntimeClass Attr<MUAnimationArea>::myClass;
template <> KORVANT_3D_API XQHRuntimeClass Attr<StateSettings>::myClass;
template <> KORVANT_3D_API XQHRuntimeClass Attr<GraphicsData>::myClass;
template <> KORVANT_3D_API XQHRuntimeClass Attr<GridConfigurationData>::myClass;
template <> KORVANT_3D_API XQHRuntimeClass Attr<PointCloudConfigurationData>::myClass;
template <> KORVANT_3D_API XQHRuntimeClass Attr<StoreConfigurationData>::myClass;
