#include "tests/KorvantCore/events/EmpiricalTables.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/events/EventsCore.h"

void EmpiricalTables::SetUp() {
    BoxesOff::SetUp();
    startEventsCore();
    root = new NwObjFolder("Basis", false);
    NwObjFolder::setRootFolder(root);
    frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("Model", 4);
    ASSERT_TRUE(root->adopt(frame, false));
    tableObject = addTable("T");
    drawing = new Method(nullptr, NwObj::modeDerive);
    drawing->setName("M", 4);
    ASSERT_TRUE(frame->insertChild(drawing, false));
}

void EmpiricalTables::TearDown() {
    root->destroyNow();
    BoxesOff::TearDown();
}

NwList2D* EmpiricalTables::addTable(const char* name) {
    auto* made = new NwList2D(nullptr, NwObj::modeDerive);
    made->setName(name, 4);
    EXPECT_TRUE(frame->insertChild(made, false));
    return made;
}

Table& EmpiricalTables::table() const {
    return *static_cast<Table*>(tableObject->list());
}

void EmpiricalTables::setTypes(std::initializer_list<std::uint8_t> types) const {
    std::int32_t column = 1;
    for (std::uint8_t type : types)
        table().setColumnDataType(column++, type);
}

void EmpiricalTables::setCell(std::int32_t column, std::int32_t row, double value) const {
    TransientObject cell;
    switch (table().format()->getColumnDataType(column)) {
    case ldtInteger:
        cell.setInteger(static_cast<std::int32_t>(value));
        break;
    case ldtTime:
        cell.setNumber(TransientObject::kindTime, value);
        break;
    default:
        cell.setNumber(TransientObject::kindReal, value);
        break;
    }
    EXPECT_TRUE(table().setCell(column, row, cell, true)) << column << ", " << row;
}

void EmpiricalTables::fillColumn(std::int32_t column, std::initializer_list<double> values) const {
    std::int32_t row = 1;
    for (double value : values)
        setCell(column, row++, value);
}

void EmpiricalTables::setFormula(std::int32_t column, std::int32_t row, const char* text) const {
    TransientObject cell;
    cell.setOwnedObject(TransientObject::kindFormula,
                        new ListFormula(text, table().format()->getColumnDataType(column)), true);
    EXPECT_TRUE(table().setCell(column, row, cell, true)) << column << ", " << row;
}

EmpiricalTables::Answer EmpiricalTables::evaluate(const std::string& source) const {
    drawing->core().setSource(source.c_str());
    Answer answer;
    if (TransientObject* result = Interpreter::executeSynchronously(drawing->core(), drawing)) {
        char text[400];
        result->printOn(text, sizeof text);
        answer.text = text;
        TransientObject::recycle(result);
    } else {
        answer.error = Interpreter::lastSynchronousError();
    }
    return answer;
}
