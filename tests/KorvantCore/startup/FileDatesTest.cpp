// Dates in model and object files count from the base year their file names: a file or a
// block saved under another base year reads as the same calendar dates, and its correction
// ends with it.
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwQueue.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/startup/ModelFileAccess.h"
#include "tests/KorvantCore/startup/ModelOpenFixture.h"
#include "tests/KorvantCore/startup/ObjectFileFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// 15 July 2024, in the daylight-saving window, under the date settings in force.
double dueDate() {
    double value = 0;
    PhysDate::mkTime({0, 0, 0, 15, 7, 2024}, value);
    return value;
}

// A frame "Frame" holding a date queue "Dates" and, behind it, a date variable "Due", both
// holding the due date.
void buildDatedModel(NwObjFolder& root) {
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("Frame", 4);
    ASSERT_TRUE(root.adopt(frame, false));
    auto* dates = new NwQueue(nullptr, NwObj::modeDerive);
    dates->setName("Dates", 4);
    ASSERT_TRUE(frame->insertChild(dates, false));
    dates->list()->setDataType(ldtDate);
    auto* due = new NwData(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(due->setName("Due", 4));
    ASSERT_TRUE(frame->insertChild(due, false));
    ASSERT_TRUE(due->setDataType("date"));
}

void setDates(NwObjFolder& root) {
    auto* frame = static_cast<Network*>(root.findChild("Frame"));
    TransientObject date;
    date.setDate(dueDate());
    ASSERT_TRUE(
        static_cast<NwQueue*>(frame->findChild("Dates"))->list()->setCell(1, 1, date, false));
    auto* due = static_cast<NwData*>(frame->findChild("Due"));
    ASSERT_TRUE(due->assignValue(date));
    std::uint32_t error = 0;
    ASSERT_TRUE(due->setInitValue(date, error)) << error;
}

// The values of the queue's first cell and of the variable, with its init value, in the open
// model.
struct ReadDates {
    double listed = 0;
    double due = 0;
    double initial = 0;
};

ReadDates readDates(NwObjFolder& root) {
    ReadDates read;
    auto* frame = dynamic_cast<Network*>(root.findChild("Frame"));
    EXPECT_NE(frame, nullptr);
    if (!frame)
        return read;
    auto* dates = dynamic_cast<NwQueue*>(frame->findChild("Dates"));
    auto* due = dynamic_cast<NwData*>(frame->findChild("Due"));
    EXPECT_TRUE(dates && due);
    if (!dates || !due)
        return read;
    TransientObject cell;
    dates->list()->getCell(1, 1, cell);
    read.listed = cell.getNumber();
    read.due = due->valueAttribute().realValue();
    NwObjRequest initial("InitValue");
    EXPECT_TRUE(initial.call(*due));
    read.initial = initial.result().getNumber();
    return read;
}

// The model saved under the base year, its text.
std::string savedUnder(int baseYear, NwObjFolder& root, const fs::path& path) {
    PhysDate::setBaseYear(baseYear);
    setDates(root);
    ModelState::setPath(path, true);
    EXPECT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    return coreDataText(path);
}

std::string lineWith(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part << " in\n" << text;
    if (at == std::string::npos)
        return "";
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
}

// A model saved under 2010 whose queue was saved under 2017, with the base year in its block:
// the queue's date and the variable read behind it are the due date, and so are those of the
// model opened next.
TEST_F(ModelOpenTest, AListsOwnBaseYearCorrectsItsOwnDatesOnly) {
    ASSERT_NO_FATAL_FAILURE(buildDatedModel(*root()));
    Palete::setModelState(Palete::modelLoaded);
    const fs::path later = folder / "later.tolv";
    const std::string under2017 = savedUnder(2017, *root(), later);
    std::string mixed = savedUnder(2010, *root(), folder / "mixed.tolv");
    closeModel();

    const std::string column = lineWith(mixed, " r; ");
    ASSERT_NE(column, lineWith(under2017, " r; ")) << "the numbers count from another day";
    mixed.replace(mixed.find(column), column.size(), lineWith(under2017, " r; "));
    mixed.insert(mixed.find("list_1d {") + 9, "\nbaseYear 2017");
    KeywordTextFile file;
    file.writeText(mixed);

    ASSERT_TRUE(ModelOpen::loadModel(file.path()));
    ASSERT_EQ(PhysDate::getBaseYear(), 2010);
    ReadDates read = readDates(*root());
    EXPECT_EQ(read.listed, dueDate());
    EXPECT_EQ(read.due, dueDate());
    closeModel();

    ASSERT_TRUE(ModelOpen::loadModel(later));
    ASSERT_EQ(PhysDate::getBaseYear(), 2017);
    read = readDates(*root());
    EXPECT_EQ(read.listed, dueDate());
    EXPECT_EQ(read.due, dueDate());
    fs::path again = folder / "again.tolv";
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::given, again));
    EXPECT_EQ(coreDataText(again), under2017);
}

// An object file keeps the base year and the daylight rule its dates were saved under: read into
// a model of base year 2017 without daylight saving, they are the same calendar dates.
TEST_F(ObjectFileTest, AnObjectFileSavedUnderOtherDateSettingsReadsAsTheSameDates) {
    // Without a signing value the stream carries no digest, and its text reads plainly.
    setSigningValue(u"");
    const PhysDate::DayLightRule rule{3, -1, 0, 2, 10, -1, 0, 3};
    struct Case {
        int baseYear;
        bool dayLight;
        const char* header;
    };
    for (const Case& c : {Case{2010, false, "\nbaseYear 2010\nseedCnt "},
                          Case{2017, true, "\ndayLight 3 -1 0 2 10 -1 0 3\nbaseYear 2017\n"}}) {
        SCOPED_TRACE(c.header);
        closeModel();
        ASSERT_TRUE(NewModel::createNewModel(false, false));
        NwObjFolder* dated = Palete::createTopLevelFolder("Dated", 0);
        ASSERT_NO_FATAL_FAILURE(buildDatedModel(*dated));
        PhysDate::setBaseYear(c.baseYear);
        PhysDate::setDayLight(c.dayLight, rule);
        ASSERT_NO_FATAL_FAILURE(setDates(*dated));
        const fs::path file = folder / "dated.obj";
        ASSERT_TRUE(ObjectFile::writeObjectFile(*dated, file));
        PhysDate::setDayLight(false, rule);
        EXPECT_NE(coreDataText(file).find(c.header), std::string::npos) << coreDataText(file);

        closeModel();
        ASSERT_TRUE(NewModel::createNewModel(false, false));
        PhysDate::setBaseYear(2017);
        ASSERT_FALSE(PhysDate::isDayLightSaving());
        ObjectFile::LoadRecord record;
        std::string error;
        ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, true, record, &error), nullptr)
            << error;
        auto* loaded = dynamic_cast<NwObjFolder*>(objectAt(".Dated"));
        ASSERT_NE(loaded, nullptr);
        const ReadDates read = readDates(*loaded);
        EXPECT_EQ(read.listed, dueDate());
        EXPECT_EQ(read.due, dueDate());
        EXPECT_EQ(read.initial, dueDate());
        EXPECT_EQ(PhysDate::diskRunningDayOffset, 0) << "the file's correction ends with it";
        EXPECT_FALSE(PhysDate::mustAdjustReadDaylight);
    }
}

} // namespace
