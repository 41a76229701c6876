// Takes the addresses the desktop would open, in place of a browser, for the schemes a test
// names while it lives.
#pragma once

#include <QObject>
#include <QUrl>

#include <initializer_list>
#include <string>
#include <vector>

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(std::initializer_list<const char*> schemes = {"http", "https", "file"});
    ~UrlRecorder() override;

    std::vector<std::string> opened;

public Q_SLOTS:
    void open(const QUrl& url);

private:
    std::vector<QString> schemes_;
};
