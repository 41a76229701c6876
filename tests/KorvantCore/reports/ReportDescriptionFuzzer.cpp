// Fuzz target over report descriptions: any bytes become the content of an extended report,
// whose page is generated with and without buttons. The sanitizers report what the translator
// does wrong; every construct it cannot use must end as an error span in the page. Methods
// that a description's expressions run may not reach the computer.
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/reports/ReportPage.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "tests/KorvantCore/util/FuzzTargetStart.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (reportErrorsWithoutStopping(), CoreRegistration::start(), true);
    (void)started;
    Interpreter::setComputerAccessProhibited(true);
    NwHtmlReportEX report(nullptr, NwObj::modeDerive);
    report.setContent(std::string_view(reinterpret_cast<const char*>(data), size));
    report.setTocLevels(static_cast<std::int32_t>(size % 4) + 1);
    for (bool withButtons : {false, true}) {
        const std::string page = ReportPage::build(report, "fuzz", withButtons);
        if (!page.ends_with("</main>\n</div>\n</body>\n</html>\n"))
            std::abort();
    }
    if (report.isBeingTranslated())
        std::abort();
    return 0;
}
