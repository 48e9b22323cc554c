#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/codepage.h"

namespace tumbrix::codepage {
namespace {

TEST(Codepage, RoundTripsChineseText) {
    const std::string gbk = "网盘搜索器（Tumbrix2.3）";  // GBK literal in this build
    EXPECT_EQ(gbk_to_utf16(gbk), u"网盘搜索器（Tumbrix2.3）");
    EXPECT_EQ(utf16_to_gbk(u"网盘搜索器（Tumbrix2.3）"), gbk);
    const auto* utf8 = reinterpret_cast<const char*>(u8"此资源暂无描述。");
    EXPECT_EQ(utf8_to_gbk(utf8), "此资源暂无描述。");
    EXPECT_EQ(gbk_to_utf8("此资源暂无描述。"), utf8);
}

TEST(Codepage, UnmappableAndMalformedInputDegradeQuietly) {
    EXPECT_EQ(utf16_to_gbk(u"a\U0001F600b"), "a?b");  // an emoji has no GBK form
    EXPECT_EQ(utf8_to_gbk("a\xFF"
                          "b"),
              "a?b");                                                // a stray byte
    EXPECT_EQ(gbk_to_utf16("ab\xD6"), std::u16string(u"ab\uFFFD"));  // cut character
    EXPECT_EQ(utf8_to_gbk(""), "");
}

TEST(Codepage, KeepsNulBytes) {
    const std::string with_nul("a\0b", 3);
    EXPECT_EQ(gbk_to_utf16(with_nul), std::u16string(u"a\0b", 3));
}

// Each thread keeps its converters open: a conversion that stopped inside a
// character leaves nothing behind for the next, and threads do not share one.
TEST(Codepage, AConversionStartsAfreshWhateverCameBefore) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gbk_to_utf16("ab\xD6"), std::u16string(u"ab\uFFFD"));
        EXPECT_EQ(gbk_to_utf16("\xCD\xF8"), u"网");
        EXPECT_EQ(utf8_to_gbk("\xE7\xBD"), "??");
        EXPECT_EQ(utf8_to_gbk("\xE7\xBD\x91"), "\xCD\xF8");
    }
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong] {
            for (int i = 0; i < 2000; ++i) {
                if (gbk_to_utf16("\xCD\xF8\xC5\xCC") != u"网盘") ++wrong;
                if (utf16_to_gbk(u"网盘") != "\xCD\xF8\xC5\xCC") ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tumbrix::codepage
