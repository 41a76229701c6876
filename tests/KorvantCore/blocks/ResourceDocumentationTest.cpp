// The printed lines of a station's resource importers and of an exporter: each importer once,
// behind "Imp.", each exporter value behind "Exp.", services alone at the value column.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/startup/PrintedLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resource_documentation_test {

using Texts = std::vector<std::string>;

// Compares printed documentation as lists of lines, each line a list of its texts. Expected labels
// are looked up by the same numbers and keywords that the library uses, so the tests pin the order
// and the values of the lines, not the wording of the labels.
class ResourceDocumentationTest : public ModelTest {
protected:
    static std::string label(const char* prefix, std::uint32_t number) {
        return prefix + DocumentationPrinter::labelText(number);
    }
    // Keyword labels get their colon here, whereas label() takes the numbered text as it is.
    static std::string word(const char* prefix, std::uint32_t keyword) {
        return std::string(prefix) + ClassKeywords::text(keyword) + ":";
    }
    // The lines from the first one whose label begins with the prefix on.
    static std::vector<Texts> linesFrom(NwObj& object, const std::string& prefix) {
        PrintedLines printed;
        printed.print([&](DocumentationPrinter& printer) { object.printDocumentation(printer); });
        std::vector<Texts> found;
        for (const PrintedLines::Line& line : printed.lines()) {
            // Once a line has matched, every later line is taken, whatever it begins with. This is
            // needed for the service lines, which carry no "Imp." or "Exp.". Calling rfind with
            // position 0 tests the start of the text only. Without a match the result is empty.
            if (!found.empty() || line.texts.front().rfind(prefix, 0) == 0) {
                found.push_back(line.texts);
            }
        }
        return found;
    }
    // Two alternatives: either two workers and one crane, or one fitter. The printout lists them
    // one after the other, as "Worker 2", "Crane 1" and "Fitter 1", with no line between the sets.
    static ResImporter::Alternatives twoSets() {
        ResImporter::Alternatives sets(2);
        sets[0].addService("Worker", 2);
        sets[0].addService("Crane", 1);
        sets[1].addService("Fitter", 1);
        return sets;
    }
};

TEST_F(ResourceDocumentationTest, AStationPrintsEachImporterOnceWithItsServicesBrokerAndControls) {
    auto* machine = add<Machine>("Press");
    add<NwBroker>("Broker");
    auto* method = add<Method>("Ask");
    ASSERT_NE(machine->importers(), nullptr);
    ImpPlace& processing = *machine->importers()->processingImporter();
    // Zero means that the sets were accepted. It is asserted because the expected service lines
    // depend on it.
    ASSERT_EQ(processing.setServiceSets(twoSets(), true), 0u);
    processing.setPriority(3, true);
    processing.setBrokerPath("Broker", true);
    PathVar ask;
    ask.assignObject(method);
    processing.setControl(ResImporter::requestControl, ask, true);

    // The repair importer, then the processing importer, which serves the set-up as well and
    // so stands once.
    EXPECT_EQ(linesFrom(*machine, "Imp."),
              (std::vector<Texts>{{word("Imp.", 43), "0"},
                                  {label("Imp.", 9097)},
                                  {word("Imp.", 43), "3"},
                                  {label("Imp.", 9097)},
                                  {"Worker 2"},
                                  {"Crane 1"},
                                  {"Fitter 1"},
                                  {label("Imp.", 8964), "Broker"},
                                  {label("Imp.", 9104), "*" + method->getPath().value_or("")},
                                  {label("Imp.", 8980), "true"}}));
}

TEST_F(ResourceDocumentationTest, ADerivedStationMarksTheImporterSettingsItTakesFromItsOrigin) {
    auto* machine = add<Machine>("Press");
    add<NwBroker>("Broker");
    ImpPlace& processing = *machine->importers()->processingImporter();
    ASSERT_EQ(processing.setServiceSets(twoSets(), true), 0u);
    processing.setBrokerPath("Broker", true);
    // The cast relies on the derived object having the class of its origin, a Machine.
    auto* derived = static_cast<Machine*>(NwObj::cloneAndRepair(machine, NwObj::modeDerive));
    place(derived, "Copy");
    const std::vector<Texts> inherited = linesFrom(*derived, word("Imp.", 43));
    const std::vector<Texts> own = linesFrom(*machine, word("Imp.", 43));
    // Asserted before the loop, because the loop uses one index for both lists.
    ASSERT_EQ(inherited.size(), own.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_NE(own[i].back(), DocumentationPrinter::inheritedMark) << own[i].front();
        // A line with a value gains exactly one text, the mark, at its end: a label with "0" grows
        // from two texts to three. Lines of a single text, such as the services, are not checked
        // for a mark.
        if (own[i].size() > 1) {
            ASSERT_EQ(inherited[i].size(), own[i].size() + 1) << own[i].front();
            EXPECT_EQ(inherited[i].back(), DocumentationPrinter::inheritedMark) << own[i].front();
        }
    }
}

TEST_F(ResourceDocumentationTest, AnExporterPrintsItsValuesServicesControlsAndBroker) {
    add<NwBroker>("Broker");
    auto* pool = add<NwExporter>("Pool");
    ExpResource& exporter = *pool->exporter();
    ASSERT_EQ(exporter.setServices({"Crane", "Hook"}), 0u);
    ASSERT_EQ(exporter.setCapacity(4), 0u);
    exporter.setPriority(2);
    exporter.setAvailableForMediation(false);
    exporter.setOrderControl("Order");
    exporter.setBrokerPath("Broker");
    // The exporter's services print as bare names, without the counts that an importer's services
    // have. The control was given as text and no such method exists in this test, so "Order"
    // prints as it was given, without a "*".
    EXPECT_EQ(linesFrom(*pool, "Exp."), (std::vector<Texts>{{label("Exp.", 8961), "false"},
                                                            {word("Exp.", 198), "4"},
                                                            {word("Exp.", 43), "2"},
                                                            {"Crane"},
                                                            {"Hook"},
                                                            {label("Exp.", 9082), "Order"},
                                                            {label("Exp.", 8964), "Broker"}}));
}

TEST_F(ResourceDocumentationTest, AnExporterWithoutControlsOrBrokerPrintsNoneOfTheirLines) {
    auto* pool = add<NwExporter>("Pool");
    // These are the values of a new exporter: available, capacity 1, priority 0. It has no
    // services either, so the list ends after the priority.
    EXPECT_EQ(linesFrom(*pool, "Exp."), (std::vector<Texts>{{label("Exp.", 8961), "true"},
                                                            {word("Exp.", 198), "1"},
                                                            {word("Exp.", 43), "0"}}));
}

} // namespace resource_documentation_test
