#include "KorvantUI/framework/CLastLoadedModelTile.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CTilesStartWindow.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/HighContrastScheme.h"
#include "platform/ui/QtText.h"

#include <QDateTime>
#include <QLocale>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace {

// The core's text of a message about the path.
QString coreMessageAboutPath(int number, const std::u16string& path) {
    VantrixAPI* facade = DialogIF::facade();
    return facade ? toQString(facade->CallErrorArgs(number, path.c_str())) : QString();
}

// Pale as the kit makes it: the colour moved towards white by the factor.
QColor paleColour(const QColor& colour, double factor) {
    auto towardsWhite = [factor](int part) {
        return part + static_cast<int>((255 - part) * factor);
    };
    return QColor(towardsWhite(colour.red()), towardsWhite(colour.green()),
                  towardsWhite(colour.blue()));
}

} // namespace

CLastLoadedModelTile::CLastLoadedModelTile(const std::u16string& path, const QColor& background)
    : CWinUITile(toQString(fileName(path)), true, background,
                 CTilesStartWindow::themedColor(Qt::white, false)),
      path_(path), backgroundOverride_(CTilesStartWindow::themedColor(QColor(), true)),
      normalText_(textColor()), missingText_(CTilesStartWindow::themedColor(Qt::white, false)),
      ownBackground_(background) {}

QString CLastLoadedModelTile::changedText(const std::u16string& path) {
    std::error_code error;
    const std::filesystem::path file(path);
    const std::filesystem::file_time_type changed = std::filesystem::last_write_time(file, error);
    if (error)
        return QString::fromStdString(error.message());
    const auto since = std::chrono::file_clock::to_sys(changed).time_since_epoch();
    const QDateTime local = QDateTime::fromSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::seconds>(since).count());
    const QLocale locale = QLocale::system();
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(local.time(), QLocale::ShortFormat);
}

std::u16string CLastLoadedModelTile::fileName(const std::u16string& path) {
    const std::size_t cut = path.find_last_of(u"/\\");
    return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

bool CLastLoadedModelTile::isNetworkPath(const std::u16string& path) {
    auto separator = [](char16_t c) { return c == u'/' || c == u'\\'; };
    return path.size() > 2 && separator(path[0]) && separator(path[1]) && !separator(path[2]);
}

std::u16string CLastLoadedModelTile::compactPath(const std::u16string& path, std::size_t length) {
    static constexpr std::u16string_view ellipsis = u"...";
    if (path.size() <= length)
        return path;
    if (length <= ellipsis.size())
        return path.substr(0, length);
    const std::size_t cut = path.find_last_of(u"/\\");
    const std::u16string tail = cut == std::u16string::npos ? std::u16string() : path.substr(cut);
    if (tail.size() + ellipsis.size() >= length)
        return std::u16string(ellipsis) + path.substr(path.size() - (length - ellipsis.size()));
    return path.substr(0, length - ellipsis.size() - tail.size()) + std::u16string(ellipsis) + tail;
}

void CLastLoadedModelTile::refresh() {
    QString state;
    QString date;
    if (isNetworkPath(path_)) {
        missing_ = false;
        state = coreMessageAboutPath(networkPathMessage, path_);
    } else {
        std::error_code error;
        const std::filesystem::path file(path_);
        missing_ = !std::filesystem::exists(file, error);
        if (missing_) {
            state = coreMessageAboutPath(fileNotFoundMessage, path_);
        } else {
            date = changedText(path_);
        }
    }
    setName(toQString(fileName(path_)));
    QString tip = toQString(compactPath(path_, maxToolTipPath));
    tip.replace(QLatin1Char(' '), QChar(0x00A0));
    if (!date.isEmpty())
        tip += QStringLiteral("\n    (") + date + QLatin1Char(')');
    else if (!state.isEmpty())
        tip = state;
    setToolTipText(tip);

    if (!missing_) {
        if (backgroundOverride_.isValid() && !HighContrastScheme::isOn()) {
            setBackground(backgroundOverride_);
            setHoverBackground(backgroundOverride_.darker(110));
        } else {
            setBackground(ownBackground_);
            setHoverBackground(QColor());
        }
        setTextColor(normalText_);
        setStruckThrough(false);
        return;
    }
    const QColor base = backgroundOverride_.isValid() ? backgroundOverride_ : ownBackground_;
    if (!missingBackground_.isValid()) {
        missingBackground_ = paleColour(base, 0.7);
        missingText_ = paleColour(missingText_, 0.9);
    }
    setBackground(missingBackground_);
    setHoverBackground(missingBackground_);
    setTextColor(missingText_);
    setStruckThrough(true);
}

QColor CLastLoadedModelTile::shownBackground(bool hovered) const {
    return CWinUITile::shownBackground(hovered && !missing_);
}
