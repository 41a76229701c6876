/*
 * Builds the opening of the statistics page as HTML text: the head with its styles and script, the
 * start of the body, the form with drop-down and buttons, and the table of creation time, model
 * and simulation time. The writers keep no state and only append to the caller's buffer, so the
 * order of the calls is the order of the page, with writeHead before writeBodyStart. Markup and
 * script meet through plain names that the compiler can't check: the DIV id "Forms", the view ids
 * and the script functions that the buttons, the drop-down and the BODY tag call.
 */
#include "KorvantCore/reports/StatisticsReportPage.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/ReportTimestamp.h"
#include "KorvantCore/reports/StatTableLayouts.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

using namespace StatTableLayouts;

// The print block must stay behind the general one: both have rules for table with equal weight,
// so the later one wins and paper gets 7pt instead of 8pt. H1 is hidden on screen, so the heading
// from writeBodyStart appears only in print. The raw literal ends at the first closing parenthesis
// followed by a double quote, so the text must not contain that pair; the same goes for the
// script.
constexpr const char* styleSheet = R"(<STYLE type="text/css">
<!--
body { color:#000000; font:8pt Segoe, Tahoma, Arial; background:#FFFFFF; padding:0px 0px; margin:0px 0px }
table { color:#000000; font:8pt Segoe, Tahoma, Arial; background:#FFFFFF; padding:0px 0px; margin:0px 0px }
div { color:#000000; font:8pt Segoe, Tahoma, Arial; background:#FFFFFF; padding:0px 0px; margin:5px 5px }
span { color:#000000; font:8pt Segoe, Tahoma, Arial; background:#FFFFFF; padding:0px 0px; margin:0px 0px; nobr }
th { background-color:#CDD9E1 }
td { vertical-align:top }
a { text-decoration:none; cursor:'hand' }
table.Auswertungen { font-weight:normal; text-align:left; vertical-align:middle; border-width:1px; border-color:black }
table.Auswertungen td { background-color:#EBF0F5; font-weight:normal; text-align:right; vertical-align:center; border-top-width:0px; padding-left:1px; padding-right:1px; border-left-width:0px; border-bottom-width:1px; border-right-width:1px }
table.Auswertungen td.CIdx { font-weight:bold; text-align:center; background-color:#CDD9E1 }
table.Auswertungen td.CFett { border-left-width:1px; font-weight:bold; text-align:center; background-color:#CDD9E1 }
table.Auswertungen td.RIdx { font-weight:bold; text-align:left; background-color:#CDD9E1 }
table.Auswertungen td.Txt { text-align:left }
table.Auswertungen td.NumP { text-align:right; white-space:nowrap }
table.Auswertungen td.NumPFett { text-align:right; border-left-width:1px; white-space:nowrap }
table.Auswertungen td.NumN { text-align:right; white-space:nowrap; color:#CD0000 }
table.Auswertungen td.L { text-align:left }
table.Auswertungen td.C { text-align:center }
table.Auswertungen td.R { text-align:right }
-->
</STYLE>
<STYLE type="text/css" media="screen">
H1 { display:none }
H3 { background-color:#9BAFBE; border-bottom:#738796 3px solid; color:#FFFFFF; font-size:150%; font-weight:bold; padding-bottom:4px; padding-left:10px; padding-top:8px }
</STYLE>
<STYLE type="text/css" media="print">
@page { size:landscape }
table { orphans:5; color:#000000; font:7pt Segoe, Tahoma, Arial; background:#FFFFFF; margin:0px; padding:0px }
.donotprint { display:none }
</STYLE>
)";

// Views are shown and hidden through the inline display style of their DIVs. When printing all,
// beforePrint saves those styles before showAll overwrites them, and afterPrint puts them back. In
// jumpTo, "#View_Res_Stat" loses its "#", every DIV is hidden, then the form, the chosen DIV and
// the DIVs inside it return. Its outer DIV "View_Res" must be shown too, since a hidden parent
// hides its children, so a new nested view needs an entry in outerViews. Navigation comes last
// because a browser can't scroll to a hidden element.
constexpr const char* script = R"(<SCRIPT language="javascript">
var printAll = false;
var printOngoing = false;
var Netscape = navigator.appName == "Netscape";
function printPage(all) {
  if (!printOngoing) {
    printAll = all;
    printOngoing = true;
    document.execCommand("Print");
    printOngoing = false;
  } else {
    alert("Print already ongoing");
  }
}
function savePage() { document.execCommand("SaveAs", true); }
function refreshPage() { document.execCommand("Refresh"); }
function setAllDivs(display) {
  var divs = document.getElementsByTagName("DIV");
  for (var i = 0; i < divs.length; i++) divs[i].style.display = display;
}
function showAll() { setAllDivs(""); }
function hideAll() { setAllDivs("none"); }
function saveHiddenStates() {
  var divs = document.getElementsByTagName("DIV");
  for (var i = 0; i < divs.length; i++) divs[i].setAttribute("wasDisplayed", divs[i].style.display);
}
function restoreHiddenStates() {
  var divs = document.getElementsByTagName("DIV");
  for (var i = 0; i < divs.length; i++) divs[i].style.display = divs[i].getAttribute("wasDisplayed");
}
function beforePrint() {
  printOngoing = true;
  if (printAll) { saveHiddenStates(); showAll(); }
  document.getElementById("Forms").style.display = "none";
}
function afterPrint() {
  if (printAll) restoreHiddenStates();
  document.getElementById("Forms").style.display = "";
}
var outerViews = { View_Res_Stat: "View_Res", View_Res_Mov: "View_Res", View_Res_Drain: "View_Res",
  View_EnergyStat: "View_Energy", View_Prod_Cumul: "View_Prod", View_Prod_Indiv: "View_Prod",
  View_Fahr_Einsatz: "View_Fahr", View_Fahr_Batterie: "View_Fahr", View_Dienst_Brok: "View_Dienst",
  View_Dienst_Exp: "View_Dienst", View_Dienst_Imp: "View_Dienst" };
function jumpTo(value) {
  hideAll();
  document.getElementById("Forms").style.display = "";
  var id = value.substr(1, 100);
  var chosen = document.getElementById(id);
  if (chosen) {
    chosen.style.display = "";
    var inner = chosen.getElementsByTagName("DIV");
    for (var i = 0; i < inner.length; i++) inner[i].style.display = "";
  }
  var outer = outerViews[id];
  if (outer) document.getElementById(outer).style.display = "";
  window.navigate(value);
}
</SCRIPT>
<NOSCRIPT>Sorry, your browser doesn't support client-side scripting,
so the display may not work correctly on your system.</NOSCRIPT>
)";

// The call is script text placed inside a double-quoted onClick attribute, so it must not contain
// double quotes, and it must name a function defined in the script.
struct Button {
    std::uint32_t caption;
    const char* name;
    const char* call;
};
constexpr Button buttons[] = {
    {Text::showAll, "ShowAll", "showAll()"},
    {Text::printThisPage, "Print", "printPage(false)"},
    {Text::printAll, "PrintAll", "printPage(true)"},
    {Text::save, "Save", "savePage()"},
    {Text::refresh, "Refresh", "refreshPage()"},
};

// Only the value is escaped, since a model path may contain characters such as "&" that have a
// meaning in HTML. The upperCase flag changes nothing but the letter case of the tags, which
// browsers treat alike.
void writeTimingRow(HtmlTextBuffer& html, std::uint32_t name, std::string_view value,
                    bool upperCase) {
    html.append(upperCase ? "\n<TR><TH align=left>" : "\n<tr><th align=left>")
        .append(loadResourceStringUtf8(name))
        .append(upperCase ? "</TH> <td bgcolor=EBF0F5 align=right>"
                          : "</th> <td bgcolor=EBF0F5 align=right>")
        .appendEscaped(value)
        .append(upperCase ? "</TD></TR>\n" : "</td></tr>\n");
}

} // namespace

void StatisticsReportPage::writeHead(HtmlTextBuffer& html) {
    // The compatibility META stands first because Internet Explorer honours it only ahead of
    // styles and scripts. The declared charset has to match the UTF-8 texts that the other writers
    // append.
    html.append("<HTML>\n<HEAD>\n")
        .append("<META http-equiv=\"X-UA-Compatible\" content=\"IE=EmulateIE7\">\n\n")
        .append("<TITLE>StatisticsReport</TITLE>\n")
        .append("<META name=\"Generator\" content=\"Vantrix\">\n")
        .append("<META http-equiv=\"Expires\" content=\"0\">\n")
        .append("<META http-equiv=\"Pragma\" content=\"no-cache\">\n")
        .append("<META http-equiv=\"cache-control\" content=\"no-cache\">\n")
        .append("<META http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">\n\n")
        .append("<META http-equiv=\"MSThemeCompatible\" content=\"Yes\">\n")
        .append(styleSheet)
        .append(script)
        .append("\n</HEAD>\n");
}

// The print handlers sit on BODY so that they also run when printing starts from the browser's own
// menu. BODY is still open on return.
void StatisticsReportPage::writeBodyStart(HtmlTextBuffer& html) {
    html.append("<BODY onAfterPrint=\"javascript:afterPrint();\" "
                "onBeforePrint=\"javascript:beforePrint();\">")
        .append("\n<H1>")
        .append(loadResourceStringUtf8(Text::product))
        .append(" ")
        .append(loadResourceStringUtf8(Text::statistics))
        .append("</H1>");
}

// The shown flags run parallel to views() and are read by the same index, so the span needs at
// least as many entries as there are views.
void StatisticsReportPage::writeForm(HtmlTextBuffer& html, std::span<const bool> shown) {
    html.append("\n<DIV class=\"donotprint\" id=\"Forms\">\n<FORM action=\"select.htm\" "
                "name=\"Formular\">\n<SELECT name =\"cont\" size=\"1\" "
                "onchange=\"jumpTo(this.options[this.selectedIndex].value)\">\n");
    const std::span<const View> all = views();
    bool any = false;
    for (std::size_t outer = 0; outer < all.size(); ++outer) {
        // Inner views are skipped here because the loop below handles them under their outer view.
        // A hidden outer view drops its whole group, even where the flags of its inner views are
        // set.
        if (all[outer].outer >= 0 || !shown[outer])
            continue;
        bool groupOpen = false;
        // A group is the unbroken run of entries with outer >= 0 behind an outer view; only the
        // sign is tested, so the order of views() decides membership. With outer values -1, 0, 0,
        // -1, the view at index 0 gets the options 1 and 2, and the run stops at 3.
        for (std::size_t inner = outer + 1; inner < all.size() && all[inner].outer >= 0; ++inner) {
            if (!shown[inner])
                continue;
            const View& view = all[inner];
            // The group opens at its first shown inner view and takes the label from that one, so
            // an outer view without shown inner views leaves no empty OPTGROUP behind.
            if (!groupOpen)
                html.append("<OPTGROUP label=\"")
                    .append(loadResourceStringUtf8(view.group))
                    .append("\">\n");
            groupOpen = true;
            const char* text = loadResourceStringUtf8(view.heading);
            html.append("<OPTION value=\"#").append(view.id).append("\"");
            // If this view isn't shown, no option is marked and the browser preselects the first
            // one.
            if (std::string_view(view.id) == "View_Res_Stat")
                html.append(" selected");
            html.append(" label=\"").append(text).append("\">").append(text).append("</OPTION>\n");
        }
        if (groupOpen)
            html.append("</OPTGROUP>\n");
        // Stays false until some group has written an option; an outer view shown without inner
        // views doesn't count.
        any = any || groupOpen;
    }
    if (!any)
        html.append(loadResourceStringUtf8(Text::noData));
    html.append("</SELECT>\n");
    // Inputs of type "button" don't submit, so the form's action isn't triggered by them.
    for (const Button& button : buttons)
        html.append("<INPUT type=\"button\" value=\"")
            .append(loadResourceStringUtf8(button.caption))
            .append("\" name=\"")
            .append(button.name)
            .append("\" onClick=\"")
            .append(button.call)
            .append("\">\n");
    html.append("</FORM>\n</DIV>").append("<!-- select -->");
}

// The DIV has no id, so jumpTo hides this table along with the views and doesn't bring it back,
// while showAll does.
void StatisticsReportPage::writeTiming(HtmlTextBuffer& html, std::string_view simulationTime) {
    const std::string created = reportTimestamp();
    html.append("\n<DIV>").append("\n<table border=1 cellspacing=0>\n");
    writeTimingRow(html, Text::createdOn, created, false);
    // The temporary path string lives until the call returns, which is long enough for the
    // string_view parameter.
    writeTimingRow(html, Text::modelName, ModelState::path().string(), false);
    writeTimingRow(html, Text::simulationTime, simulationTime, true);
    html.append("\n</TABLE><!--Timing Info-->").append("\n</DIV>\n");
}
