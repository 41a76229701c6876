#include "KorvantCore/reports/ReportTimestamp.h"

#include <ctime>

std::string reportTimestamp() {
    char date[128] = "";
    char time[16] = "";
    const std::time_t now = std::time(nullptr);
    if (std::tm local{}; localtime_r(&now, &local)) {
        std::strftime(date, sizeof date, "%A, %d %B %Y", &local);
        std::strftime(time, sizeof time, "%H:%M", &local);
    }
    return std::string(date) + " " + time;
}
