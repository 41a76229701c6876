// Links in a rich field: a click opens only web and mail addresses, and only while the model
// may reach the computer; any other text opens nothing.
#include "KorvantUI/framework/CRichEditCtrlEx.h"

#include "tests/support/RecordingFacade.h"

#include <QDesktopServices>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A case pairs a link with the access flag, and opens tells whether linkToOpen returns a value, so
// the decision is tested without opening anything.
struct LinkCase {
    const char* link;
    bool mayReachComputer;
    bool opens;
};

TEST(CRichEditCtrlEx, OnlyWebAndMailLinksOpenAndOnlyWithAccess) {
    RecordingFacade facade;
    facade.installInLibrary();
    // The scheme is matched in any letter case. The same https link stands here with and without
    // access, so the flag alone decides that pair. A web scheme is not enough by itself:
    // "http:relative" names no host and is refused.
    const std::vector<LinkCase> cases = {
        {"http://example.org/page", true, true},
        {"https://example.org/", true, true},
        {"mailto:someone@example.org", true, true},
        {"HTTPS://example.org/", true, true},
        {"https://example.org/", false, false},
        {"file:///etc/passwd", true, false},
        {"calc.exe", true, false},
        {"cmd /c del *.*", true, false},
        {"javascript:alert(1)", true, false},
        {"http:relative", true, false},
        {"", true, false},
    };
    for (const LinkCase& c : cases) {
        facade.mayReachComputer = c.mayReachComputer;
        EXPECT_EQ(CRichEditCtrlEx::linkToOpen(c.link).has_value(), c.opens) << c.link;
    }
}

// Stands in for the desktop's handler of web links.
class LinkHandler : public QObject {
    Q_OBJECT

public:
    std::vector<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.push_back(url); }
};

TEST(CRichEditCtrlEx, AClickOnALinkOpensItThroughTheDesktop) {
    RecordingFacade facade;
    facade.installInLibrary();
    LinkHandler handler;
    // The slot is found by its name at run time, which is why LinkHandler is a Q_OBJECT. The file
    // scheme is routed to the handler too, so a file link that did open would show up in the list.
    QDesktopServices::setUrlHandler("https", &handler, "open");
    QDesktopServices::setUrlHandler("file", &handler, "open");
    for (const char* link : {"https://example.org/", "file:///etc/passwd"}) {
        CRichEditCtrlEx field;
        field.resize(300, 100);
        field.setHtml(QString("<a href=\"%1\">the link</a>").arg(link));
        field.show();
        QTextCursor cursor(field.document());
        // Position 2 lies inside the words "the link", so the click lands on the anchor.
        cursor.setPosition(2);
        QTest::mouseClick(field.viewport(), Qt::LeftButton, {}, field.cursorRect(cursor).center());
    }
    // The registration is global and refers to the local handler, so it must end before the
    // handler does.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(handler.opened, std::vector<QUrl>{QUrl("https://example.org/")});
}

TEST(CRichEditCtrlEx, TabTypesATab) {
    RecordingFacade facade;
    CRichEditCtrlEx field;
    field.setPlainText(u"ab");
    field.moveCursor(QTextCursor::End);
    QTest::keyClick(&field, Qt::Key_Tab);
    EXPECT_EQ(field.getPlainText(), u"ab\t");
    // Null text reads back as no value, which is distinct from an empty string.
    field.setPlainText(nullptr);
    EXPECT_FALSE(field.getPlainText().has_value());
}

} // namespace

#include "CRichEditCtrlExTest.moc"
