/*
 * A box from create_browser_box, loaded with pages from the loopback server, may show a page but
 * nothing more. window.open gives null, and a real click on a target="_blank" link raises
 * newWindowRequested without the popup ever being fetched. A forced download ends cancelled with
 * no file on disk, and permission requests are denied. Non-web addresses leave the shown page in
 * place, and every box shares one off-the-record profile that keeps a cookie in memory only and
 * forgets it once all boxes are gone. Each test's advert box is kept in advert_ and destroyed
 * before the base TearDown deletes box_.
 */
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "browser_env.h"
#include "platform/browser_box.h"
#include "platform/page_reader.h"
#include "web/browser_page.h"

namespace tumbrix::test {
namespace {

using namespace std::chrono_literals;

// The advert boxes load whatever address a remote page names: what such a
// page tries must come to nothing.
class BrowserLockdownTest : public BrowserTest {
  protected:
    // An advert box, shown like 超文本浏览框2.
    QWebEngineView* shown_box() {
        // reset deletes any earlier advert box before taking the new one.
        advert_.reset(create_browser_box(nullptr));
        // A real size lets the click at (50, 50) land on the link, which fills 240 px of the
        // height.
        advert_->resize(320, 240);
        advert_->show();
        return advert_.get();
    }
    void TearDown() override {
        advert_.reset();
        BrowserTest::TearDown();
    }

    std::unique_ptr<QWebEngineView> advert_;
};

TEST_F(BrowserLockdownTest, PopupsAndNewWindowsAreRefused) {
    std::atomic<int> popup_hits{0};
    server_.routes().Get("/popup", [&](const httplib::Request&, httplib::Response& response) {
        // The handler runs on the server's thread, so the count is atomic.
        ++popup_hits;
        response.set_content("<html><body>popup</body></html>", "text/html");
    });
    server_.routes().Get(
        "/advert",
        html("<html><head><title>advert</title></head><body style=\"margin:0\">"
             "<a href=\"/popup\" target=\"_blank\" style=\"display:block;height:240px\">x</a>"
             "<script>document.title = 'window.open gave ' + window.open('/popup');</script>"
             "</body></html>"));
    QWebEngineView* box = shown_box();
    int window_requests = 0;
    QObject::connect(box->page(), &QWebEnginePage::newWindowRequested,
                     [&](QWebEngineNewWindowRequest&) { ++window_requests; });
    ASSERT_TRUE(load_in_box(box, QString::fromStdString(server_.url("/advert"))));
    // The script writes window.open's result into the title, so "null" shows that the box refused
    // the window.
    EXPECT_EQ(box->page()->title(), QStringLiteral("window.open gave null"));

    // A real click on a target="_blank" link asks for a new window.
    ASSERT_TRUE(wait_until([&] { return box->focusProxy() != nullptr; }));
    QTest::mouseClick(box->focusProxy(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_TRUE(wait_until([&] { return window_requests > 0; })) << "the click did not arrive";
    // The pause leaves time for any popup request to reach the server before the count of hits and
    // the unchanged address are checked.
    QTest::qWait(300);
    EXPECT_EQ(popup_hits.load(), 0);
    EXPECT_EQ(box->url(), QUrl(QString::fromStdString(server_.url("/advert"))));
}

TEST_F(BrowserLockdownTest, DownloadsAreCancelled) {
    server_.routes().Get("/file.bin", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Disposition", "attachment; filename=\"tumbrix-test.bin\"");
        // A 64 KiB body sent as an attachment makes the navigation a download.
        response.set_content(std::string(64 * 1024, 'x'), "application/octet-stream");
    });
    server_.routes().Get("/advert", html("<html><body><script>"
                                         "location.href = '/file.bin';"
                                         "</script></body></html>"));
    QWebEngineView* box = shown_box();
    struct Seen {
        QWebEngineDownloadRequest::DownloadState state;
        QString path;
    };
    std::vector<Seen> downloads;
    // Connected after the box's own handler, so this sees what it left.
    QObject::connect(box->page()->profile(), &QWebEngineProfile::downloadRequested,
                     [&](QWebEngineDownloadRequest* download) {
                         downloads.push_back({download->state(), download->downloadDirectory() +
                                                                     QStringLiteral("/") +
                                                                     download->downloadFileName()});
                     });
    box->load(QUrl(QString::fromStdString(server_.url("/advert"))));
    ASSERT_TRUE(wait_until([&] { return !downloads.empty(); }));
    // After the first request has been seen, the pause lets any file appear before every recorded
    // download is checked for cancellation and a missing file.
    QTest::qWait(300);
    for (const Seen& seen : downloads) {
        EXPECT_EQ(seen.state, QWebEngineDownloadRequest::DownloadCancelled);
        EXPECT_FALSE(QFile::exists(seen.path)) << seen.path.toStdString();
    }
}

TEST_F(BrowserLockdownTest, PermissionRequestsAreRefused) {
    server_.routes().Get(
        "/advert",
        html("<html><head><title></title></head><body><script>"
             "const say = (what) => { document.title += what + ';'; };"
             "Notification.requestPermission().then((r) => say('notifications ' + r));"
             "navigator.geolocation.getCurrentPosition(() => say('location given'),"
             "    (e) => say('location ' + (e.code === e.PERMISSION_DENIED ? 'denied' : e.code)));"
             "navigator.mediaDevices.getUserMedia({audio: true, video: true})"
             "    .then(() => say('camera given'), (e) => say('camera ' + e.name));"
             "navigator.clipboard.readText().then(() => say('clipboard given'),"
             "    (e) => say('clipboard ' + e.name));"
             "say('full screen ' + document.fullscreenEnabled);"
             "</script></body></html>"));
    QWebEngineView* box = shown_box();
    int asked = 0;
    // `asked` counts the requests that reached the page, so the denials below come after the box
    // was asked and not from the page never reaching it.
    QObject::connect(box->page(), &QWebEnginePage::featurePermissionRequested,
                     [&](const QUrl&, QWebEnginePage::Feature) { ++asked; });
    ASSERT_TRUE(load_in_box(box, QString::fromStdString(server_.url("/advert"))));
    const auto title = [&] { return box->page()->title().toStdString(); };
    ASSERT_TRUE(wait_until([&] {
        const std::string now = title();
        // Each probe appends one "outcome;" to the title, so five semicolons mean that all five
        // have settled.
        return std::count(now.begin(), now.end(), ';') == 5;
    })) << title();
    for (const char* outcome :
         {"notifications denied;", "location denied;", "camera NotAllowedError;",
          "clipboard NotAllowedError;", "full screen false;"})
        EXPECT_NE(title().find(outcome), std::string::npos) << outcome << " in " << title();
    EXPECT_GE(asked, 3) << "the page's requests did not reach the box";
}

TEST_F(BrowserLockdownTest, LocalAndOtherNonWebAddressesAreNotShown) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile local(folder.filePath(QStringLiteral("local.html")));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    // The marker is written into a real file, so "marker" would appear if the box had shown it.
    local.write("<html><body>local-marker</body></html>");
    local.close();
    server_.routes().Get("/advert", html("<html><body>advert</body></html>"));

    const QString addresses[] = {
        QUrl::fromLocalFile(local.fileName()).toString(),
        QStringLiteral("data:text/html,<p>data-marker</p>"),
        QStringLiteral("qrc:/"),
    };
    QWebEngineView* box = shown_box();
    ASSERT_TRUE(load_in_box(box, QString::fromStdString(server_.url("/advert"))));
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        // The load still reports an end even when it is refused.
        EXPECT_TRUE(load_in_box(box, address));
        // The box stays on the page it showed.
        PageReader reader;
        ASSERT_TRUE(reader.attach(box));
        // outerHTML is read from the document the box shows now, which must still be the advert
        // page.
        const Text shown = reader.read_text("outerHTML");
        EXPECT_TRUE(contains(shown, "advert")) << shown;
        EXPECT_FALSE(contains(shown, "marker")) << shown;
    }
}

TEST_F(BrowserLockdownTest, BoxesShareOneProfileThatKeepsNothing) {
    // Both test-mode folders are emptied first, so the later check for a QtWebEngine folder sees
    // only what this test could have written.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    std::string cookie_seen;
    server_.routes().Get("/set", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "kept=yes; Max-Age=3600; Path=/");
        response.set_header("Cache-Control", "max-age=3600");
        response.set_content(
            "<html><body><script>localStorage.setItem('kept', 'yes');"
            "</script>set</body></html>",
            "text/html");
    });
    server_.routes().Get("/check",
                         [&](const httplib::Request& request, httplib::Response& response) {
                             cookie_seen = request.get_header_value("Cookie");
                             response.set_content("<html><body>check</body></html>", "text/html");
                         });

    QWebEngineView* advert = shown_box();
    QWebEngineProfile* profile = box_->page()->profile();
    // The fixture's box and the advert box must hold the very same profile object.
    EXPECT_EQ(advert->page()->profile(), profile);
    EXPECT_TRUE(profile->isOffTheRecord());
    EXPECT_TRUE(contains(read_browser_page(box_, server_.url("/set")), "set"));
    ASSERT_TRUE(contains(read_browser_page(box_, server_.url("/check")), "check"));
    // The cookie comes back on /check, so the off-the-record profile still keeps it in memory for
    // its lifetime.
    EXPECT_EQ(cookie_seen, "kept=yes") << "the cookie was not even kept in memory";

    // With every box gone the profile goes; a new box starts afresh.
    advert_.reset();
    // Deleting the last box lets the profile go; the new box gets a fresh one, so /check arrives
    // with no cookie.
    delete box_.data();
    box_ = create_browser_box(nullptr);
    ASSERT_TRUE(contains(read_browser_page(box_, server_.url("/check")), "check"));
    EXPECT_EQ(cookie_seen, "");
    for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // No QtWebEngine folder under the data or cache location shows that nothing was written to
        // disk.
        EXPECT_FALSE(QDir(path).exists(QStringLiteral("QtWebEngine"))) << path.toStdString();
    }
}

}  // namespace
}  // namespace tumbrix::test
