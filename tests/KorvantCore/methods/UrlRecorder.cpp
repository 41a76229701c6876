#include "tests/KorvantCore/methods/UrlRecorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder(std::initializer_list<const char*> schemes) {
    for (const char* scheme : schemes) {
        schemes_.emplace_back(QString::fromLatin1(scheme));
        QDesktopServices::setUrlHandler(schemes_.back(), this, "open");
    }
}

UrlRecorder::~UrlRecorder() {
    for (const QString& scheme : schemes_)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::open(const QUrl& url) {
    opened.push_back(url.toString().toStdString());
}
