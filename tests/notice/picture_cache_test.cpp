/*
 * These tests check how cached advert pictures are downloaded, using a settings file that each
 * test writes itself. The picture addresses point at the test's loopback NoticeServer. Each test
 * runs cache_picture_ads and checks three things: the files under the test's temporary root, the
 * server's per-path hit counts, and the advert state's count and index. next_start resets the
 * advert state and runs another pass, which stands for a later launch. This shows which downloads
 * are skipped because a file of that name is already there.
 */
#include "notice/picture_cache.h"

#include "notice_fixture.h"

namespace tumbrix::testing {
namespace {

class PictureCache : public NoticeTest {
  protected:
    // Writes a settings file with these picture entries (address|link|name).
    void settings(const std::vector<std::string>& entries) {
        // Section names and keys are the Chinese literals as written, lines end in CRLF, and the
        // advert sections are numbered from 1 after the count section.
        std::string text = "[图片总数]\r\n计数=" + std::to_string(entries.size()) + "\r\n";
        for (size_t i = 0; i < entries.size(); ++i) {
            text += "[图" + std::to_string(i + 1) + "]\r\n图片广告=" + entries[i] + "\r\n";
        }
        ASSERT_TRUE(write_settings_file(text));
    }
    std::string entry(const std::string& path, const std::string& name) {
        // Every entry links to the same address, so only the picture address and the file name
        // differ between entries.
        return server_.url(path) + "|http://link/|" + name;
    }
    // A later start: a new process begins with the picture index at 0.
    void next_start() {
        reset_advert_state();
        cache_picture_ads();
    }
    // Every file under the test's folder, but the two settings files.
    std::vector<std::string> files_written() const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root())) {
            // Only the file name is compared, so any file called 配置.ini anywhere under the root is
            // left out; paths come back relative to the root and sorted.
            if (e.is_directory() || e.path().filename() == settings_file().filename()) continue;
            found.push_back(std::filesystem::relative(e.path(), root()).string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(PictureCache, DownloadsEachPictureOnce) {
    server_.set_picture("/img/a", picture(1));
    server_.set_picture("/img/b", picture(2));
    settings({entry("/img/a", "a.png"), entry("/img/b", "图b.png")});
    cache_picture_ads();
    EXPECT_EQ(files::read_whole_file(private_folder() / "a.png"), picture(1));
    EXPECT_EQ(files::read_whole_file(files::path_in(private_folder(), "图b.png")), picture(2));
    EXPECT_EQ(advert_state().picture_ad_count.load(), 2);
    // After one pass over two entries, both the count and the index stand at 2.
    EXPECT_EQ(advert_state().picture_ad_index.load(), 2);

    next_start();
    // The second pass fetches nothing: each file already exists under its name.
    EXPECT_EQ(server_.hits("/img/a"), 1);
    EXPECT_EQ(server_.hits("/img/b"), 1);
}

TEST_F(PictureCache, KeepsAnExistingFileEvenWhenItsAddressChanged) {
    std::filesystem::create_directories(private_folder());
    ASSERT_TRUE(files::write_whole_file(private_folder() / "a.png", picture(1)));
    server_.set_picture("/img/new", picture(2));
    settings({entry("/img/new", "a.png")});
    cache_picture_ads();
    // The file name alone decides: an existing a.png is kept, and the new address is never asked
    // for.
    EXPECT_EQ(server_.hits("/img/new"), 0);
    EXPECT_EQ(files::read_whole_file(private_folder() / "a.png"), picture(1));
}

TEST_F(PictureCache, TwoAdvertsWithOneFileNameDownloadOnlyTheFirst) {
    server_.set_picture("/img/a", picture(1));
    server_.set_picture("/img/b", picture(2));
    settings({entry("/img/a", "same.png"), entry("/img/b", "same.png")});
    cache_picture_ads();
    EXPECT_EQ(server_.hits("/img/a"), 1);
    // The second entry names a file the first already wrote, so /img/b is never requested.
    EXPECT_EQ(server_.hits("/img/b"), 0);
    EXPECT_EQ(files::read_whole_file(private_folder() / "same.png"), picture(1));
}

TEST_F(PictureCache, AFailedDownloadWritesNothingAndIsTriedAgain) {
    // The second entry's address is port 1 on the loopback host, outside the NoticeServer.
    // /img/late has no page yet and answers 404, so neither entry leaves a file.
    settings({entry("/img/late", "late.png"), "http://127.0.0.1:1/x|http://link/|closed.png"});
    cache_picture_ads();
    EXPECT_EQ(server_.hits("/img/late"), 1);
    EXPECT_EQ(files_written(), std::vector<std::string>{});

    server_.set_picture("/img/late", picture(3));
    next_start();
    // Because nothing was written for late.png, the later start asks again and keeps the picture
    // now served.
    EXPECT_EQ(server_.hits("/img/late"), 2);
    EXPECT_EQ(files::read_whole_file(private_folder() / "late.png"), picture(3));
}

TEST_F(PictureCache, SkipsEntriesThatNameNoPlainFile) {
    server_.set_picture("/img/bad", picture(1));
    server_.set_picture("/img/good", picture(2));
    const std::string planted = (root() / "planted").string();
    settings({
        entry("/img/bad", "../x"),
        entry("/img/bad", planted),
        entry("/img/bad", "a\\b"),
        entry("/img/bad", ".."),
        server_.url("/img/bad") + "|http://link/",  // no file name
        server_.url("/img/bad") + "|http://link/|",
        "",
        entry("/img/good", "good.png"),
    });
    cache_picture_ads();
    // Parent steps, an absolute path, a backslash, "..", a missing name and an empty name are all
    // skipped without a request.
    EXPECT_EQ(server_.hits("/img/bad"), 0);
    EXPECT_EQ(files_written(), std::vector<std::string>{"cache/tumbrix/good.png"});
    // The index still counts all eight entries, skipped ones included.
    EXPECT_EQ(advert_state().picture_ad_index.load(), 8);
}

// A notice page names what is downloaded: only pictures of a few MiB are kept,
// all of them within the folder's bound, and a picture it no longer names goes.
TEST_F(PictureCache, KeepsOnlyPicturesAndNoMoreThanTheFolderHolds) {
    // About 3.8 MiB of PNG that does not compress: eight fit the folder, nine do not.
    std::vector<uint8_t> noise(1150 * 1150 * 3);
    uint32_t seed = 1;
    // Each step advances the seed and keeps its top eight bits; the fixed seed gives the same
    // bytes on every run.
    for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 24);
    const std::string large = simweb::encode_png(1150, 1150, noise);
    // Larger than a ninth of the folder bound, so nine copies cannot all fit, yet within the
    // per-picture limit.
    ASSERT_GT(large.size(), kMaxPictureFolderBytes / 9);
    ASSERT_LE(large.size(), kMaxPictureBytes);
    server_.set_picture("/img/large", large);
    // One byte over the per-picture limit, so it is never kept.
    server_.set_picture("/img/huge", std::string(kMaxPictureBytes + 1, 'x'));
    server_.set_picture("/img/text", "<html>no picture</html>");
    server_.set_picture("/img/small", picture(5));

    std::filesystem::create_directories(private_folder() / "sub");
    ASSERT_TRUE(files::write_whole_file(private_folder() / "gone.png", picture(1)));
    ASSERT_TRUE(files::write_whole_file(private_folder() / "junk.png", "junk"));
    std::vector<std::string> entries = {
        entry("/img/huge", "huge.png"), entry("/img/text", "text.png"),
        entry("/img/small", "small.png"), entry("/img/x", "junk.png")};
    // Nine copies under different names: only the first eight fit within the folder bound.
    for (int i = 0; i < 9; ++i) entries.push_back(entry("/img/large", "large" + std::to_string(i)));
    settings(entries);
    cache_picture_ads();

    std::vector<std::string> expected = {"cache/tumbrix/small.png"};
    for (int i = 0; i < 8; ++i) expected.push_back("cache/tumbrix/large" + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    // huge.png, text.png, the ninth large copy, the unnamed gone.png and the non-picture junk.png
    // are all absent.
    EXPECT_EQ(files_written(), expected);
    EXPECT_EQ(server_.hits("/img/x"), 1) << "a named file that is no picture is fetched again";
    // Subfolders and the settings file are left in place.
    EXPECT_TRUE(std::filesystem::is_directory(private_folder() / "sub"));
    EXPECT_TRUE(files::entry_exists(settings_file()));
}

TEST_F(PictureCache, AHugeCountVisitsABoundedNumberOfAdverts) {
    // The count comes from the notice page; each counted advert costs a read
    // of the settings file, so 2147483647 of them would take hours.
    server_.set_picture("/img/a", picture(1));
    // One advert section, but a count of the largest 32-bit int.
    ASSERT_TRUE(write_settings_file(
        "[图片总数]\r\n计数=2147483647\r\n[图1]\r\n图片广告=" + entry("/img/a", "a.png") + "\r\n"));
    cache_picture_ads();
    EXPECT_EQ(server_.hits("/img/a"), 1);
    // The count is clamped to kMaxPictureAds, and the index walks up to that bound and no further.
    EXPECT_EQ(advert_state().picture_ad_count.load(), kMaxPictureAds);
    EXPECT_EQ(advert_state().picture_ad_index.load(), kMaxPictureAds);
}

TEST_F(PictureCache, NoCountNoDownloads) {
    server_.set_picture("/img/a", "A");
    ASSERT_TRUE(write_settings_file("[图1]\r\n图片广告=" + entry("/img/a", "a.png") + "\r\n"));
    cache_picture_ads();
    // Without the count section no advert is visited, so the server sees no request at all.
    EXPECT_EQ(server_.all_hits(), 0);
    EXPECT_EQ(advert_state().picture_ad_index.load(), 0);
}

}  // namespace
}  // namespace tumbrix::testing
