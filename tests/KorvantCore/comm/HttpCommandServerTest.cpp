// The HTTP command server on a port of the loopback address that the system hands out, asked
// by a plain socket of the test: the version, method texts and methods, files of the program
// folder and names that try to leave it, report pages and frame pictures, and requests that
// are too long, not a GET or no command.
#include "KorvantCore/comm/HttpCommandServer.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/comm/HtmlPageText.h"
#include "KorvantCore/comm/HttpCommands.h"
#include "KorvantCore/comm/HttpRequest.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/AddressAdmission.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/HtmlReportPages.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/infoflow/LoopbackPeer.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view okStatus = "HTTP/1.1 200 OK\nConnection: close\n\n";

std::string page(const std::string& body) {
    std::string text;
    HtmlPageText::appendHtmlHead(text);
    return text + "<BODY>\n" + body + "\n</BODY>\n</HTML>\n";
}

std::string notFound(const std::string& name) {
    std::string text = "HTTP/1.1 404 Not Found\nConnection: close\n\n";
    HtmlPageText::appendHtmlHead(text);
    return text + "<BODY>\n'" + name + "' not found!\n</BODY>\n</HTML>\n";
}

std::string ok(const std::string& body) {
    return std::string(okStatus) + body;
}

// The width in the header of the bitmap file behind the status block; -1 for no bitmap.
std::int32_t bitmapWidth(const std::string& reply) {
    if (!reply.starts_with(okStatus) || reply.size() < okStatus.size() + 54 ||
        reply.compare(okStatus.size(), 2, "BM") != 0)
        return -1;
    const auto* header = reinterpret_cast<const unsigned char*>(reply.data() + okStatus.size());
    return header[18] | header[19] << 8 | header[20] << 16 | header[21] << 24;
}

class HttpCommandServerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        UiApplication::ensure();
        HttpCommands::setProgramFolder(programFolder.path());
        port = HttpCommandServer::start(0, 0);
        ASSERT_NE(port, 0);
    }
    void TearDown() override {
        HttpCommandServer::stop();
        HttpCommands::setProgramFolder({});
        ModelTest::TearDown();
    }

    // The bytes that came back until the server closed the connection.
    std::string ask(const std::string& request) {
        LoopbackPeer peer;
        EXPECT_TRUE(peer.connect(port));
        EXPECT_TRUE(peer.send(request));
        return peer.receive(std::numeric_limits<std::size_t>::max());
    }
    std::string get(const std::string& path) { return ask("GET " + path + " HTTP/1.1\r\n\r\n"); }

    ComputerAccessSwitch computerAccess;
    TempFolder programFolder;
    std::uint16_t port = 0;
};

TEST_F(HttpCommandServerTest, TheRootPathAnswersTheVersionAndAnyOtherPathNotFound) {
    const std::string version = BaseDLL::toUtf8String(VantrixAPI::versionString);
    EXPECT_EQ(get("/"), ok(page("<h1 align=\"center\"> " + version + "</h1>")));
    EXPECT_EQ(get("/index.html"), notFound("index.html"));
    EXPECT_EQ(HttpCommandServer::port(), port);
}

// Report links beginning "L/" lead to the server while it runs, and fail while it does not.
TEST_F(HttpCommandServerTest, MethodsKnowTheServersPortAndAddress) {
    EXPECT_EQ(get("/KQ_Execute:return%20portNumber"), ok(std::to_string(port)));
    TransientObject result;
    std::string address = "L/KQ_HtmlReportFrame:.Model.Report|x";
    EXPECT_TRUE(AddressAdmission::resolveCommandServerAddress(address, result));
    EXPECT_EQ(address,
              "http://127.0.0.1:" + std::to_string(port) + "/KQ_HtmlReportFrame:.Model.Report|x");
    HttpCommandServer::stop();
    address = "L/KQ_Image:.Model.Station";
    EXPECT_FALSE(AddressAdmission::resolveCommandServerAddress(address, result));
    EXPECT_EQ(result.getErrorNumber(), AddressAdmission::serverNotRunningMessage);
    EXPECT_EQ(HttpCommandServer::port(), 0);
}

TEST_F(HttpCommandServerTest, AMethodTextAnswersItsResult) {
    struct Case {
        const char* path;
        std::string reply;
    };
    const Case cases[] = {
        // A string is the whole body.
        {"/KQ_Execute:return%20%22done%22", ok("done")},
        {"/kq_execute:return%203*4", ok("12")},
        // Nothing set: an empty body.
        {"/KQ_Execute:var%20i%20:=%201", ok("")},
        {"/KQ_Execute:", ok(page("OK"))},
        // An encoded '|' separates the reply field, which stands in for the reply.
        {"/KQ_Execute:return%20%22done%22%7CAnswer", notFound("Answer")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get(c.path), c.reply) << c.path;
}

// Neither a text that fails nor one that does not compile is answered as a success.
TEST_F(HttpCommandServerTest, AMethodTextThatFailsAnswersWhy) {
    for (const char* path : {"/KQ_Execute:return%201%2F0", "/KQ_Execute:return%20(("}) {
        const std::string reply = get(path);
        ASSERT_TRUE(reply.starts_with(okStatus)) << reply;
        EXPECT_NE(reply, ok(""));
        EXPECT_NE(reply, ok(page("OK")));
        EXPECT_NE(reply.find("<BODY>\n"), std::string::npos) << reply;
        EXPECT_GT(reply.size(), ok(page("")).size()) << path;
    }
}

TEST_F(HttpCommandServerTest, MethodsAreCalledOnlyWithAModel) {
    TestMethod* echo = method(frame, "echo");
    echo->core().setSource(
        "param a: any\n-> string\nif isString(a)\n\treturn \"string:\" + a\nend\n"
        "return \"other\"\n");
    method(frame, "none")->core().setSource("-> string\nreturn \"none\"\n");
    EXPECT_EQ(get("/KQ_CallMethod:.Model.echo|7"), ok(page("There is no model loaded!")));
    EXPECT_EQ(get("/KQ_Execute:return%20%22still%22"), ok("still"));

    ScopedSetting loaded(Palete::setModelState, int{Palete::modelLoaded}, Palete::modelState());
    EXPECT_EQ(get("/KQ_CallMethod:.Model.echo|7"), ok("string:7"));
    EXPECT_EQ(get("/KQ_CallMethod:.Model.none|VoId"), ok("none"));
    // The error of a call, not a success.
    EXPECT_EQ(get("/KQ_CallMethod:.Model.echo"),
              ok(page("Wrong number of parameters: 0 passed, 1 expected.")));
    EXPECT_EQ(get("/KQ_CallMethod:.Model.echo|7|Done"), notFound("Done"));
    EXPECT_EQ(get("/KQ_CallMethod:.Model.nothing"),
              ok(page("'.Model.nothing' not found or not a method!")));
    EXPECT_EQ(get("/KQ_CallMethod:"), "");
}

TEST_F(HttpCommandServerTest, FilesComeFromTheProgramFolderOnly) {
    TempFolder::write(programFolder / "a.txt", std::string("file\0bytes", 10));
    std::filesystem::create_directory(programFolder / "sub");
    TempFolder::write(programFolder / "sub" / "b.txt", "below");
    EXPECT_EQ(get("/KQ_File:a.txt"), ok(std::string("file\0bytes", 10)));
    EXPECT_EQ(get("/KQ_File:sub%5Cb.txt"), ok("below"));
    const std::string missing = (programFolder / "missing.txt").string();
    EXPECT_EQ(get("/KQ_File:missing.txt"), notFound(missing));
    ScopedSetting loaded(Palete::setModelState, int{Palete::modelLoaded}, Palete::modelState());
    for (const char* escaping :
         {"/KQ_File:../a.txt", "/KQ_File:sub/../../a.txt", "/KQ_File:..%5C..%5Cetc%5Cpasswd",
          "/KQ_File:sub%2F..%2F..%2Fx", "/KQ_LoadModel:../m.tolv", "/KQ_LoadModel2:%22..%5Cm%22",
          "/KQ_LoadObject:sub/../../o.obj"}) {
        const std::string reply = get(escaping);
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 403 Forbidden\nConnection: close\n\n"))
            << escaping << "\n"
            << reply;
        EXPECT_EQ(reply.find("file"), std::string::npos) << escaping;
    }
}

TEST_F(HttpCommandServerTest, AModelKeptFromTheComputerGetsNoFile) {
    TempFolder::write(programFolder / "a.txt", "secret");
    ComputerAccessSwitch prohibited(true);
    const std::string reply = get("/KQ_File:a.txt");
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 403 Forbidden\n")) << reply;
    EXPECT_EQ(reply.find("secret"), std::string::npos);
}

TEST_F(HttpCommandServerTest, RequestsThatAreNoCommandGetTheirStatusOrNoReply) {
    struct Case {
        std::string request;
        std::string reply;
    };
    std::string longPath = "GET /KQ_Execute:";
    longPath.append(HttpRequest::readLimit + 100, 'x');
    std::string longHeaders = "GET /index.html HTTP/1.1\r\n";
    longHeaders.append(20000, 'h');
    ScopedSetting loaded(Palete::setModelState, int{Palete::modelLoaded}, Palete::modelState());
    const Case cases[] = {
        {"POST / HTTP/1.1\r\n\r\n", "HTTP/1.1 501 Not implemented\nConnection: close\n\n"},
        {longPath, "HTTP/1.1 414 URI Too Long\nConnection: close\n\n"},
        // Judged by its first read: the header lines do not matter.
        {longHeaders, notFound("index.html")},
        {"GET /KQ_Nothing HTTP/1.1\r\n\r\n", ""},
        {"GET /kq_newmodel HTTP/1.1\r\n\r\n", ""},
        {"GET /KQ_LoadModelX:a HTTP/1.1\r\n\r\n", ""},
        {"GET /KQ_LoadModel: HTTP/1.1\r\n\r\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ask(c.request), c.reply) << c.request.substr(0, 40);
}

TEST_F(HttpCommandServerTest, APeerThatSendsNothingIsClosedWithoutReply) {
    LoopbackPeer silent;
    ASSERT_TRUE(silent.connect(port));
    silent.close();
    // The server goes on serving.
    EXPECT_EQ(get("/x"), notFound("x"));
}

TEST_F(HttpCommandServerTest, BeyondTheHeldLimitANewPeerIsClosedUntilOthersLeave) {
    std::vector<LoopbackPeer> silent(HttpCommandServer::heldConnectionLimit);
    for (LoopbackPeer& peer : silent) {
        ASSERT_TRUE(peer.connect(port));
        LoopbackPeer::turn();
    }
    EXPECT_EQ(get("/x"), "");
    for (LoopbackPeer& peer : silent)
        peer.close();
    LoopbackPeer::turn();
    EXPECT_EQ(get("/x"), notFound("x"));
}

// The soft limit of open files held at the count open now, so the next new descriptor fails.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit held = before_;
        held.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &held);
    }
    ~NoFreeDescriptors() { ::setrlimit(RLIMIT_NOFILE, &before_); }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    rlimit before_{};
};

TEST_F(HttpCommandServerTest, WithoutFreeDescriptorsTheServerPausesAndThenServesTheWaitingPeer) {
    // Served once before, so that the sanitizer knows the notifier's and timer's types already:
    // its own check of an unknown type needs descriptors too.
    EXPECT_EQ(get("/x"), notFound("x"));
    LoopbackPeer waiting;
    ASSERT_TRUE(waiting.connect(port));
    {
        NoFreeDescriptors full;
        LoopbackPeer::turn();
    }
    // Looked for once descriptors are free again: the sanitizer's type checks need them too.
    EXPECT_NE(QCoreApplication::instance()->findChild<QTimer*>("HttpCommandServerAcceptPause"),
              nullptr)
        << "the server stops listening instead of trying again at once";
    ASSERT_TRUE(waiting.send("GET /x HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(waiting.receive(std::numeric_limits<std::size_t>::max()), notFound("x"));
}

TEST_F(HttpCommandServerTest, ReportPagesComeFromTheReport) {
    ScopedSetting loaded(Palete::setModelState, int{Palete::modelLoaded}, Palete::modelState());
    NwHtmlReport* report = add<NwHtmlReport>("Report");
    HtmlTextBuffer expected;
    ASSERT_TRUE(HtmlReportPages(*report).answerRequest(expected, "getCopyrightsCode", ""));
    EXPECT_EQ(get("/KQ_HtmlReport:.Model.Report|getCopyrightsCode"), ok(expected.text()));
    EXPECT_EQ(get("/KQ_HtmlReport:.Model.Nothing|getCopyrightsCode"), ok(""));

    std::string frameSet;
    HtmlPageText::appendHtmlHead(frameSet);
    frameSet += "<frameset border=0 rows=\"100%, *\">\n<frame src=/KQ_HtmlReport:.Model.Report|"
                "get%20page|>\n<frame name=\"OutputWin\">\n</frameset>\n</html>\n";
    EXPECT_EQ(get("/KQ_HtmlReportFrame:.Model.Report|get%20page"), ok(frameSet));
}

TEST_F(HttpCommandServerTest, AFramePictureIsABitmapOfItsContentsWithABorder) {
    ScopedSetting loaded(Palete::setModelState, int{Palete::modelLoaded}, Palete::modelState());
    const std::string reply = get("/KQ_Picture:.Model|40|30");
    ASSERT_TRUE(reply.starts_with(okStatus)) << reply.substr(0, 200);
    const std::string bmp = reply.substr(okStatus.size());
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    auto word = [&](std::size_t at) {
        return static_cast<std::int32_t>(static_cast<unsigned char>(bmp[at]) |
                                         static_cast<unsigned char>(bmp[at + 1]) << 8 |
                                         static_cast<unsigned char>(bmp[at + 2]) << 16 |
                                         static_cast<unsigned char>(bmp[at + 3]) << 24);
    };
    EXPECT_EQ(word(18), 40);
    EXPECT_EQ(std::abs(word(22)), 30);
    EXPECT_EQ(get("/KQ_Picture:.Model.Nothing"), ok(page("Image not found!")));
    EXPECT_EQ(get("/KQ_Picture:.Model|8193|30"), ok(page("Image not found!")));
    EXPECT_EQ(get("/KQ_Picture:.Model|40|50000"), ok(page("Image not found!")));
}

// A number out of range and a name the object lacks both take the first picture.
TEST_F(HttpCommandServerTest, AnObjectShownInAFrameIsSelectedAndTheFramesWindowOpened) {
    ScopedSetting loaded(Palete::setModelState, int{Palete::modelLoaded}, Palete::modelState());
    Place* station = add<Place>("Station");
    RecordingWindows windows;
    FrameWindows::install(&windows);
    get("/KQ_ShowObject:.Model.Station");
    EXPECT_TRUE(station->hasFlag(NwObj::flagSelected));
    ASSERT_EQ(windows.views.size(), 1u);
    EXPECT_TRUE(windows.views[0]->shows(*frame));
}

// The command adds the object to what is selected: the objects selected before stay so.
TEST_F(HttpCommandServerTest, AnObjectShownInAFrameJoinsTheSelection) {
    ScopedSetting loaded(Palete::setModelState, int{Palete::modelLoaded}, Palete::modelState());
    Place* station = add<Place>("Station");
    Place* selected = add<Place>("Selected");
    // The model's palette, which a selection of one object alone would clear.
    Palete* palette = Palete::createModelPalette();
    ASSERT_TRUE(palette->rootFolder()->adopt(frame, false));
    NwObjFolder::setRootFolder(palette->rootFolder());
    selected->setFlag(NwObj::flagSelected, true);
    RecordingWindows windows;
    FrameWindows::install(&windows);
    get("/KQ_ShowObject:.Model.Station");
    EXPECT_TRUE(station->hasFlag(NwObj::flagSelected));
    EXPECT_TRUE(selected->hasFlag(NwObj::flagSelected));
    EXPECT_EQ(windows.views.size(), 1u);
    ASSERT_TRUE(root->adopt(frame, false));
    Palete::destroyModelPalette();
    NwObjFolder::setRootFolder(root);
}

TEST_F(HttpCommandServerTest, AnIconPictureIsChosenByNumberOrName) {
    Place* station = add<Place>("Station");
    const std::int32_t first = station->icons().count();
    for (const auto& [name, side] : {std::pair{"Small", 3}, std::pair{"Big", 5}}) {
        std::shared_ptr<IconBitmap> picture = IconBitmap::create(side, side);
        picture->fill(0x0000ff);
        IconTable::Icon icon;
        icon.name.assign(name);
        icon.width = side;
        icon.height = side;
        icon.bitmap = std::move(picture);
        station->addIcon(icon);
    }
    ASSERT_TRUE(station->setIcon(first + 1));
    const std::int32_t firstWidth = station->icons().at(0).bitmap->width();
    struct Case {
        std::string path;
        std::int32_t width;
    };
    const Case cases[] = {
        {"/KQ_Image:.Model.Station", 5},
        {"/KQ_Image:.Model.Station|Small", 3},
        {"/KQ_Image:.Model.Station|" + std::to_string(first + 1), 5},
        {"/KQ_Image:.Model.Station|99", firstWidth},
        {"/KQ_Image:.Model.Station|-1", firstWidth},
        {"/KQ_Image:.Model.Station|Nothing", firstWidth},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitmapWidth(get(c.path)), c.width) << c.path;
    EXPECT_EQ(get("/KQ_Image:.Model.Nothing"), ok(page("Image not found!")));
}

} // namespace
