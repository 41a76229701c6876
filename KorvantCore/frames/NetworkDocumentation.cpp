/*
 * Prints a frame's documentation: a heading with its path, its picture, its own description and
 * then the descriptions of its children in a fixed order. A nested frame among the children runs
 * the same method one level deeper, and a shared depth counter decides whether it is printed in
 * full or only lists its children's names. The two methods that print a frame or the selected
 * children open the job on the process's printer, keep an info box alive meanwhile and end the
 * job; the description itself opens none.
 */
#include "KorvantCore/api/PrintOptions.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/util/NameCompare.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/PrintingInfoBox.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t objectsLabel = 9075;
constexpr int separatorLength = 71;

// How deep the frame descriptions being printed are nested.
int frameDescriptionDepth = 0;

// Counts for as long as it lives, so the early returns of printDocumentation also leave the
// counter right. A copy would count down once more than it counted up, hence no copying.
struct FrameDescriptionDepth {
    FrameDescriptionDepth() { ++frameDescriptionDepth; }
    ~FrameDescriptionDepth() { --frameDescriptionDepth; }
    FrameDescriptionDepth(const FrameDescriptionDepth&) = delete;
    FrameDescriptionDepth& operator=(const FrameDescriptionDepth&) = delete;
};

// The group a child is printed in: data objects, objects carrying units, lists and tables,
// methods, the others, and nested frames last.
int documentationGroup(NwObj* child) {
    // The first match decides. A node whose carrier is neither a MatCarrier nor a List goes on to
    // the later tests, so it can still be placed as a method or a frame.
    if (child->isKindOf(NwData::Class())) {
        return 0;
    }
    if (child->isKindOf(Node::Class())) {
        const TolvaneObject* carrier = static_cast<Node*>(child)->getCarrier();
        if (carrier && carrier->isKindOf(MatCarrier::Class())) {
            return 1;
        }
        if (carrier && carrier->isKindOf(List::Class())) {
            return 2;
        }
    }
    if (child->isKindOf(Method::Class())) {
        return 3;
    }
    if (child->isKindOf(Network::Class())) {
        return 5;
    }
    return 4;
}

// A line of underscores between two descriptions, and an empty line after it.
void printSeparator(DocumentationPrinter& printer) {
    const std::string separator(separatorLength, '_');
    printer.printUtf8Piece(separator.c_str());
    printer.newLine();
    printer.newLine();
}

const char* childName(NwObj* child) {
    const char* name = child->getName();
    return name ? name : "";
}

} // namespace

void Network::printDocumentation(DocumentationPrinter& printer) {
    FrameDescriptionDepth depth;
    std::vector<NwObj*> children(children_.begin(), children_.end());
    // Sorts a copy, so the frame keeps its own order of children. Children of the same group and
    // name stay in that order.
    std::stable_sort(children.begin(), children.end(), [](NwObj* a, NwObj* b) {
        const int groupA = documentationGroup(a);
        const int groupB = documentationGroup(b);
        return groupA != groupB ? groupA < groupB
                                : compareNamesNoCase(childName(a), childName(b)) < 0;
    });
    // The guard above has already counted this frame, so the outermost one sees 1. A frame inside
    // it sees 2 and is printed in full only with the recursive option.
    const bool inFull = frameDescriptionDepth == 1 || PrintOptions::recursive();
    if (inFull) {
        printFramePicture(printer);
        printer.newLine();
    }
    Node::printDocumentation(printer);
    if (!inFull) {
        printer.printUtf8Piece(DocumentationPrinter::labelText(objectsLabel).c_str());
        printer.newLine();
        for (NwObj* child : children) {
            printer.printUtf8Piece(("    " + std::string(childName(child))).c_str());
            printer.newLine();
        }
        return;
    }
    for (NwObj* child : children) {
        // A cancelled job skips the children left; the job still ends as usual.
        if (PrintingInfoBox* box = PrintingInfoBox::current(); box && box->wasCanceled()) {
            return;
        }
        printer.newLine();
        printSeparator(printer);
        child->printDocumentation(printer);
    }
}

void Network::printFramePicture(DocumentationPrinter& printer) {
    printer.printHeading(getPath().value_or(std::string()));
    // Drawing the picture takes the application's fonts, also in a run without windows.
    if (!UiApplication::ensure()) {
        return;
    }
    // Without a bitmap the heading stands alone.
    if (const std::unique_ptr<DeviceContext> pixels = renderBitmap(0, 0, 0, 0)) {
        printer.printBitmap(pixels->picture());
    }
}

void Network::printFrame() {
    DocumentationPrinter& printer = DocumentationPrinter::processContext();
    // Without a job nothing is printed, and there is none to end.
    if (printer.beginPrintJob() != 1) {
        return;
    }
    PrintingInfoBox box;
    printFramePicture(printer);
    printer.endPrintJob();
}

void Network::printSelectedDocumentation() {
    DocumentationPrinter& printer = DocumentationPrinter::processContext();
    if (printer.beginPrintJob() != 1) {
        return;
    }
    PrintingInfoBox box;
    // The selection is gathered before the first description is printed.
    std::vector<NwObj*> selected;
    for (NwObj* child : children_) {
        if (child->hasFlag(flagSelected)) {
            selected.push_back(child);
        }
    }
    for (NwObj* child : selected) {
        child->printDocumentation(printer);
        printer.newLine();
        printSeparator(printer);
    }
    printer.endPrintJob();
}
