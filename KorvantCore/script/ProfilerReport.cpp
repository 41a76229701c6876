// The profiler's HTML page: the methods grouped by the method they take their source from, and
// with it the table of call cycles (each method with its callers and the methods it called).
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/ReportTimestamp.h"
#include "KorvantCore/script/ProfileHolder.h"
#include "KorvantCore/script/Profiler.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Limits the groups, the methods within a group, the caller records looked at for a method and the
// methods of the call cycle table.
constexpr std::size_t topRows = 50;

// Leaves the body open for writeHtmlReport to fill. Its script works with the rows written by
// writeRelevantMethods: within the table named MRM_Table it switches each row whose class contains
// the given name. Clearing the row's own display style lets the class hideelement hide it again.
constexpr std::string_view reportHead =
    "<!DOCTYPE html>\n<html>\n<head>\n<title>Profile</title>\n<meta name=\"Generator\" "
    "content=\"Vantrix\">\n<meta http-equiv=\"content-type\" content=\"text/html; "
    "charset=UTF-8\">\n<meta http-equiv=\"Expires\" content=\"0\">\n<meta "
    "http-equiv=\"Pragma\" content=\"no-cache\">\n<meta http-equiv=\"MSThemeCompatible\" "
    "content=\"Yes\">\n<base target=\"OutputWin\">\n"
    "<script>\nfunction savePage() { document.execCommand(\"SaveAs\"); }\nfunction printPage() "
    "{ document.execCommand(\"Print\"); }\nfunction refreshPage() { "
    "document.execCommand(\"Refresh\") }\n</script>\n"
    "<style type=\"text/css\">\na {color:#395998;}a:hover {color: #661F79;}caption "
    "{font-size:120%; font-weight:bold;}\nbody {font-family: Tahoma, Arial, sans-serif; "
    "margin:0px 0px;}\ntable {font: 10pt Tahoma, Arial, sans-serif;}\ntable a "
    "{text-decoration:none;}\nth {background-color: #ADBECB;}\n.hideelement "
    "{display:none;}\n.BG1 {background-color: #EBF0F5;}\n.BG2 {background-color: "
    "#DFE6ED;}\n</style>\n"
    "<style type=\"text/css\" media=\"screen\">\nh1 {\nbackground-color: #9BAFBE;\n"
    "border-bottom: #738796 6px solid;color: #FFFFFF;font-size: 150%;font-weight: "
    "normal;margin: 0em 0em 0em -20px;padding-bottom: 8px;padding-left: 30px;padding-top: "
    "16px}\n</style>\n"
    "<style type=\"text/css\" media=\"print\">\ntable { font: 7pt Tahoma, Arial, sans-serif; "
    "}\n.donotprint {display:none;}\n</style>\n"
    "<script type=\"text/javascript\">\nfunction expandcontent(classname){\nvar "
    "alltags=MRM_Table.getElementsByTagName(\"tr\")\nfor (var i=0; i<alltags.length; i++){\n  "
    "if (alltags[i].className.indexOf(classname) >= 0){\n    "
    "alltags[i].style.display=(alltags[i].style.display!=\"\")? \"\" : \"table-row\"\n}\n}\n}\n"
    "</script>\n</head>\n<body>\n";

constexpr std::string_view productTitle = "Quandrel Korvant 14";

std::string text(std::uint32_t number) {
    return ResMessage::loadUtf8(number).formatUtf8();
}

// The result is cut at 63 characters if it should be longer. With one digit, 33.36 gives "33.4".
std::string fixed(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

// Control characters, bytes above '~' and the characters that mean something in an address.
std::string percentEncoded(std::string_view path) {
    // The percent sign is in the set itself, so one that belongs to a path becomes "%25" and can't
    // be taken for the start of an encoded byte. A name such as "a b:1" gives "a%20b%3a1";
    // letters, digits, dots and slashes stay.
    constexpr std::string_view reserved = " %;\\#?:*!$&=+,@{}|^~[]`<>";
    std::string encoded;
    for (char c : path) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the comparison with
        // '~' unencoded.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > '~' || reserved.find(c) != std::string_view::npos) {
            // Room for the percent sign, two digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", byte);
            encoded += hex;
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// The address stands without quotes, so a space in it would end it early; percentEncoded sees to
// that. The flag changes the case of the tags only, never of the path.
std::string link(std::string_view path, bool upperCase = false) {
    std::string anchor = upperCase ? "<A HREF=opendialog:" : "<a href=opendialog:";
    anchor += percentEncoded(path);
    anchor += '>';
    anchor += path;
    anchor += upperCase ? "</A>" : "</a>";
    return anchor;
}

std::string linkTo(const MethodCore& core, bool upperCase = false) {
    return link(core.getPathName(), upperCase);
}

// The methods that share one source, with the sum of their self times. The method that owns the
// source is among the cores only if it has a profile of its own.
struct Aggregate {
    std::uint64_t ticks = 0;
    std::vector<MethodCore*> cores; // ascending by self time
    // Has no default, so whoever creates a group must name its method.
    MethodCore* method;
};

std::string seconds(std::uint64_t ticks, int digits) {
    return fixed(Profiler::seconds(ticks), digits);
}

// Alternates the two background classes defined in reportHead, starting with BG1 for index 0.
std::string rowStart(std::size_t index) {
    return index % 2 ? "<tr class=\"BG2\">" : "<tr class=\"BG1\">";
}

// Writes the time stamp, the model's path, the measured time and the time spent in methods. The
// last is the sum of self times that writeHtmlReport computes.
void writeSummary(std::string& out, std::uint64_t methodTicks) {
    constexpr std::string_view head = "<tr><th style=\"text-align: left\">";
    constexpr std::string_view cell = "</th> <td class=\"BG1\" style=\"text-align: right\">";
    out += "<table border=\"1\" cellspacing=\"0\">\n";
    out.append(head).append(text(9020)).append(cell).append(reportTimestamp());
    out += "</td></tr>\n";
    out.append(head).append(text(9227)).append(":").append(cell);
    // A file name may hold markup; the window runs the report's script and its links.
    HtmlTextBuffer modelPath;
    modelPath.appendEscaped(ModelState::path().string());
    out += modelPath.text();
    out += "</td></tr>\n";
    out.append(head).append(text(9707)).append(":").append(cell);
    // Ticks are unsigned, so the overhead is capped at the elapsed time: 100 elapsed and 130
    // overhead give 0 instead of a huge number.
    out += seconds(Profiler::elapsedTicks() -
                       std::min(Profiler::elapsedTicks(), Profiler::overheadTicks()),
                   6);
    out += "s</td></tr>\n";
    out.append(head).append(text(9708)).append(":").append(cell);
    out += seconds(methodTicks, 6) + "s</td></tr>\n";
    out += "</table><br>\n";
}

// Each core must have a profile holder, which writeHtmlReport ensures by its choice of cores.
// Groups come back with the largest time first, while the cores inside a group are ascending, as
// writeRelevantMethods expects.
std::vector<Aggregate> groupBySource(const std::vector<MethodCore*>& cores) {
    std::vector<Aggregate> aggregates;
    for (auto it = cores.rbegin(); it != cores.rend(); ++it) {
        MethodCore* core = *it;
        // A method without a source owner has its own source and heads its own group.
        MethodCore* source = core->sourceOwner() ? core->sourceOwner() : core;
        auto group = std::find_if(aggregates.begin(), aggregates.end(),
                                  [source](const Aggregate& a) { return a.method == source; });
        if (group == aggregates.end())
            group = aggregates.insert(aggregates.end(), Aggregate{0, {}, source});
        std::uint64_t self = core->profileHolder()->selfTicks();
        group->ticks += self;
        // Inserts behind the last core that is not slower, which keeps the list sorted as it
        // grows: a self time of 5 goes to the end of 2, 5, 5 and between the two of 2, 9.
        auto place = std::upper_bound(group->cores.begin(), group->cores.end(), self,
                                      [](std::uint64_t t, const MethodCore* c) {
                                          return t < c->profileHolder()->selfTicks();
                                      });
        group->cores.insert(place, core);
    }
    // Stable, so groups of equal time keep the order in which they were found.
    std::stable_sort(aggregates.begin(), aggregates.end(),
                     [](const Aggregate& a, const Aggregate& b) { return a.ticks > b.ticks; });
    return aggregates;
}

// For each group the rows of its methods come first, hidden, and then the visible row of the
// group, whose first cell opens and closes them. The percentage of a method is its share of the
// group and stands in the second column; that of a group is its share of all method time and
// stands in the first.
void writeRelevantMethods(std::string& out, const std::vector<Aggregate>& aggregates,
                          std::uint64_t methodTicks) {
    out += "<table id=\"MRM_Table\" border=\"1\" cellspacing=\"0\">\n<caption>" + text(9709) +
           "</caption>\n<colgroup span=\"6\" style=\"text-align: right\">\n";
    constexpr std::string_view th = "<th style=\"text-align: center\">";
    out += "<tr><th style=\"white-space: nowrap; text-align: center\">%" + text(9713) +
           "</th><th style=\"white-space: nowrap; text-align: center\">%" + text(9714) + "</th>";
    out.append(th).append(text(9157)).append(" [s]</th>");
    out.append(th).append(text(9712)).append("</th>");
    out.append(th).append("ms/").append(text(9711)).append("</th>");
    out.append(th).append(text(8606)).append("</th></tr>\n");
    for (std::size_t i = 0; i < std::min(topRows, aggregates.size()); ++i) {
        const Aggregate& group = aggregates[i];
        std::string background = i % 2 ? "BG2" : "BG1";
        // The cores ascend by self time, so skipping from the front keeps the slowest. With 60
        // cores this is 10, and the ten fastest get no row.
        std::size_t first = group.cores.size() > topRows ? group.cores.size() - topRows : 0;
        std::uint64_t calls = 0;
        for (std::size_t c = first; c < group.cores.size(); ++c) {
            const MethodCore& core = *group.cores[c];
            std::uint64_t self = core.profileHolder()->selfTicks();
            std::uint64_t coreCalls = core.profileHolder()->calls();
            calls += coreCalls;
            // The zero tests here and in the next line avoid a division by zero for a method that
            // was counted without time or timed without a call.
            double share = group.ticks ? static_cast<double>(self) * 100 / group.ticks : 0;
            // Half a second over 250 calls gives 1000 * 0.5 / 250, shown as 2.00ms.
            double perCall = coreCalls ? 1000 * Profiler::seconds(self) / coreCalls : 0;
            // The X closes the number. The script looks for the name anywhere in the class, so
            // without it opening group 1 would also open groups 10 to 19.
            out += "<tr class=\"MRM" + std::to_string(i) + "X hideelement " + background + "\">";
            out += "<td>&nbsp;</td><td>" + fixed(share, 1) + "%</td>\n";
            out += "<td>" + seconds(self, 3) + "s</td>\n";
            out += "<td>" + std::to_string(coreCalls) + "</td>\n";
            out += "<td>" + fixed(perCall, 2) + "ms</td>\n";
            out += "<td>" + linkTo(core) + "</td></tr>\n";
        }
        double share = methodTicks ? static_cast<double>(group.ticks) * 100 / methodTicks : 0;
        double perCall = calls ? 1000 * Profiler::seconds(group.ticks) / calls : 0;
        // Passes the same name that the rows above carry. This row lacks it and so stays visible.
        out += "<tr class=\"" + background + "\"><td onClick=\"expandcontent('MRM" +
               std::to_string(i) + "X')\" style=\"cursor:hand; cursor:pointer; color:#395998;\">" +
               fixed(share, 1) + "%</td><td>&nbsp;</td>\n";
        out +=
            "<td>" + seconds(group.ticks, 3) + "s</td>\n<td>" + std::to_string(calls) + "</td>\n";
        out += "<td>" + fixed(perCall, 2) + "ms</td>\n";
        out += "<td>" + linkTo(*group.method) + "</td></tr>\n";
    }
    out += "</table>\n<P style=\"page-break-after=\"always\"\"></P>\n";
}

// Needs a record for which callerExists holds, as neither the caller's core nor the calling object
// is tested for null here. writeCallCycles sorts out the other records before it calls this.
std::string callerText(const CallRecord& record) {
    if (record.caller)
        return "&nbsp;&nbsp;" + linkTo(*record.caller->core());
    // Neither a method nor an object: the call came from the user.
    if (!record.callerObject)
        return "[INTERACTIVE]";
    auto* object = static_cast<TolvaneObject*>(record.callerObject->getOLObject());
    std::string path = object->getPath().value_or("");
    std::string shown = "&nbsp;&nbsp;" + link(path);
    if (object->isKindOf(NwObj::Class())) {
        const auto* node = static_cast<const NwObj*>(object);
        // An object that is not a class shows the name of its origin in parentheses behind its
        // path.
        if (!node->isClass() && node->origin()) {
            shown += " (";
            shown += node->origin()->getName();
            shown += ")";
        }
    }
    return shown;
}

// The row of a caller or of a called method. Its first two cells stay empty, as only the method's
// own row has an index and a percentage. The last argument brings the final cell and must also end
// the row.
std::string timesRow(const std::string& start, std::uint64_t self, std::uint64_t descendants,
                     const std::string& calls, const std::string& last) {
    return start + "<td>&nbsp;</td><td>&nbsp;</td><td>" + seconds(self, 3) + "s</td>\n<td>" +
           seconds(descendants, 3) + "s</td>\n<td>" + calls + "</td>\n" + last;
}

// Each method gets a block of rows: its callers above, the method itself in bold, and the methods
// it called below. The list is taken by value, so sorting it by total time leaves the caller's
// order alone.
void writeCallCycles(std::string& out, std::vector<MethodCore*> cores, std::uint64_t methodTicks) {
    std::stable_sort(cores.begin(), cores.end(), [](const MethodCore* a, const MethodCore* b) {
        return a->profileHolder()->totalTicks() > b->profileHolder()->totalTicks();
    });
    out += "<table border=\"1\" cellspacing=\"0\">\n<caption><a name=\"CallCycles\"></a>" +
           text(9710) +
           "</caption>\n<colgroup> <col style=\"text-align: center\"> <col span=\"4\" "
           "style=\"text-align: right\"> <col style=\"text-align: left\"></colgroup>\n<tr "
           "style=\"text-align: center\"><th>&nbsp;</th><th style=\"white-space: nowrap; "
           "text-align: center\">%" +
           text(9157) + "</th><th>" + text(9715) + "</th><th style=\"text-align: center\">" +
           text(9716) + "</th><th style=\"text-align: center\">" + text(9717) + "<br>" +
           text(9718) + "<br>" + text(9719) +
           "</th><th style=\"text-align: center\">&nbsp;&nbsp;&nbsp;" + text(9720) + "<br>" +
           text(8606) + "<br>&nbsp;&nbsp;&nbsp;" + text(9721) + "</th></tr>\n";
    // Also bounds the search for called methods below: one that is not in the table itself is not
    // listed under its callers.
    std::size_t shown = std::min(topRows, cores.size());
    for (std::size_t i = 0; i < shown; ++i) {
        MethodCore& method = *cores[i];
        const ProfileHolder& holder = *method.profileHolder();
        std::string start = rowStart(i);
        // The records form a plain chain without a length, and the limit on rows needs to know how
        // many there are.
        std::size_t recordCount = 0;
        for (const CallRecord* r = holder.firstRecord(); r; r = r->next)
            ++recordCount;
        std::uint64_t recursive = 0;
        CallRecord deleted;
        std::size_t position = 0;
        for (const CallRecord* r = holder.firstRecord(); r; r = r->next, ++position) {
            // Calls of the method by itself get no row of their own; they appear behind the plus
            // sign in the method's row.
            if (r->caller == &holder) {
                recursive += r->calls;
            } else if (!r->callerExists()) {
                // Records whose caller is gone are summed into one row, wherever they stand in the
                // chain.
                deleted.selfTicks += r->selfTicks;
                deleted.descendantTicks += r->descendantTicks;
                deleted.calls += r->calls;
            } else if (position + topRows >= recordCount) {
                out += timesRow(start, r->selfTicks, r->descendantTicks, std::to_string(r->calls),
                                "<td>" + callerText(*r) + "</td></tr>\n");
            }
        }
        if (deleted.calls > 0)
            out += timesRow(start, deleted.selfTicks, deleted.descendantTicks,
                            std::to_string(deleted.calls), "<td>[CALLER DELETED]</td></tr>");
        std::uint64_t total = holder.totalTicks();
        std::uint64_t self = holder.selfTicks();
        // The total includes descendants, so the shares of a caller and its callee overlap. A
        // method with 20 ticks of its own that calls one with 80 shows 100%, and the other 80%.
        double share = methodTicks ? static_cast<double>(total) * 100 / methodTicks : 0;
        out += start + "<td>[" + std::to_string(i + 1) + "]</td>\n";
        out += "<td>" + fixed(share, 1) + "%</td>\n";
        // The total is the sum of self and descendant times over the same records, so the
        // difference is the descendants' time and can't wrap.
        out += "<td>" + seconds(self, 3) + "s</td>\n<td>" + seconds(total - self, 3) + "s</td>\n";
        // Recursive calls are part of calls(), so they are taken off first: 15 calls with 3
        // recursive ones read "12+3".
        out += "<td>" + std::to_string(holder.calls() - recursive) + "+" +
               std::to_string(recursive) + "</td>\n";
        out += "<td><strong>" + linkTo(method, true) + "</strong></td></tr>\n";
        for (std::size_t c = 0; c < shown; ++c) {
            // The method's calls to itself are already in its own row.
            if (c == i)
                continue;
            const ProfileHolder& child = *cores[c]->profileHolder();
            for (const CallRecord* r = child.firstRecord(); r; r = r->next) {
                // The link from caller to callee is stored only with the callee, so finding what
                // this method called means searching the records of the others for its holder.
                if (r->caller != &holder)
                    continue;
                // "4/10" means that 4 of the called method's 10 calls came from this one.
                out += timesRow(start, r->selfTicks, r->descendantTicks,
                                std::to_string(r->calls) + "/" + std::to_string(child.calls()),
                                "<td>&nbsp;&nbsp;" + linkTo(*cores[c], true) + "</td></tr>\n");
                // recordFor keeps one record per calling method, so there is no second one to
                // find.
                break;
            }
        }
    }
    out += "</table>\n";
}

} // namespace

// Appends the page to the string without clearing it. The groups are formed first, because their
// sum is the base for the percentages in both tables.
void Profiler::writeHtmlReport(std::string& out, bool withCallCycles) {
    std::vector<MethodCore*> cores;
    MethodCore::forEachModelMethodCore([&cores](MethodCore& core) {
        // Methods without a profile are left out here; the functions above use the holder without
        // testing it.
        if (core.profileHolder())
            cores.push_back(&core);
    });
    out += reportHead;
    out.append("<h1>").append(productTitle).append(" Profiler</h1>\n");
    out += "<div style=\"margin:0px 5px;\">\n";
    out += "<br><form class=\"donotprint\">\n<button onClick=\"printPage()\">" + text(9259) +
           "</button>\n<button onClick=\"savePage()\">" + text(9260) +
           "</button>\n<button onClick=\"location.href='refresh';\">" + text(9261) +
           "</button>\n</form><br>\n";
    // Without a profiled method or any measured time, a message takes the place of the tables.
    if (cores.empty() || elapsedTicks() == 0) {
        out += "<h2>" + text(9706) + "</h2>\n</body>\n</html>\n";
        return;
    }
    std::vector<Aggregate> aggregates = groupBySource(cores);
    // Self times only, so no run is counted twice although its callers have it as descendant time
    // too.
    std::uint64_t methodTicks = 0;
    for (const Aggregate& group : aggregates)
        methodTicks += group.ticks;
    writeSummary(out, methodTicks);
    // The target is given because the head's base target would otherwise send the jump to the
    // OutputWin frame.
    if (withCallCycles)
        out += "<p><a href=\"#CallCycles\" target=\"_self\">-->" + text(9710) + "</a></p>\n";
    writeRelevantMethods(out, aggregates, methodTicks);
    if (withCallCycles)
        writeCallCycles(out, cores, methodTicks);
    // The invisible frame bears the name of the base target set in reportHead, so following a
    // method's link leaves the report in place.
    out += "</div>\n<iframe width=\"0\" height=\"0\" name=\"OutputWin\" scrolling=\"no\" "
           "frameborder=\"0\"></iframe>\n</body>\n</html>\n";
}
