// Every simulated result page, read with Tumbrix's own patterns, gives the
// hit count and the rows the page declares, page after page to the last one,
// for the names of this build and for a demo build's loopback names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_reader.h"
#include "tools/simweb/catalogue.h"
#include "tools/simweb/results_page.h"

namespace tumbrix::simweb {
namespace {

using testing::PageReading;
using testing::read_page;

Sites this_build() {
    Sites s = sites_of_this_build();
    s.self_base = "http://127.0.0.1:54321";
    return s;
}

// A demo build: every base and link prefix on the loopback simulated web.
Sites demo_build() {
    Sites s = sites_of_this_build();
    s.self_base = "http://127.0.0.1:18080";
    s.cache_prefix = s.self_base + "/cache/";
    s.link_115 = s.self_base + "/115/";
    s.link_rayfile = s.self_base + "/rayfile/";
    s.link_hotfile = s.self_base + "/hotfile/";
    s.link_bt = s.self_base + "/bt/";
    s.sina_base = s.self_base;
    return s;
}

constexpr Source kSources[] = {Source::portal,  Source::s115, Source::namipan, Source::xun6,
                               Source::rayfile, Source::sina, Source::hotfile, Source::bt};

const char* name_of(Source s) {
    static const char* const names[] = {"",        "portal", "115",     "namipan", "xun6",
                                        "rayfile", "sina",   "hotfile", "bt"};
    return names[static_cast<int>(s)];
}

ServedPage serve(Source source, const Text& keyword, int32_t first, const Sites& sites) {
    return results_page({source, keyword, first}, sites);
}

TEST(SimwebPages, EveryPageReadsAsTheRowsItDeclares) {
    const Text keywords[] = {"demo",  "网盘",   "電影 2010", "A&B <c> \"q\"",
                             "hits3", "hits10", "hits25",    "HITS7"};
    const Sites site_sets[] = {this_build(), demo_build()};
    for (const Sites& sites : site_sets) {
        for (const Source source : kSources) {
            for (const Text& keyword : keywords) {
                const int32_t hits = hit_count(keyword, source);
                int32_t listed = 0;
                for (int32_t first = 0; first <= hits; first += kRowsPerPage) {
                    SCOPED_TRACE(std::string(name_of(source)) + " keyword=" + keyword +
                                 " first=" + std::to_string(first) + " link_115=" + sites.link_115);
                    const ServedPage page = serve(source, keyword, first, sites);
                    const size_t expected =
                        static_cast<size_t>(std::max(0, std::min(kRowsPerPage, hits - first)));
                    ASSERT_EQ(page.rows.size(), expected);
                    EXPECT_EQ(page.hits, hits);

                    const PageReading r = read_page(source, page.body, sites);
                    EXPECT_FALSE(r.nothing_found);
                    if (source != Source::portal) {
                        EXPECT_EQ(r.hits, hits);
                    }
                    EXPECT_EQ(r.titles, expected);
                    EXPECT_EQ(r.links, expected);
                    if (source != Source::bt) {
                        EXPECT_EQ(r.sizes, expected);
                    }
                    EXPECT_EQ(r.rows, page.rows);
                    listed += static_cast<int32_t>(r.rows.size());
                }
                EXPECT_EQ(listed, hits) << name_of(source) << " " << keyword;
            }
        }
    }
}

TEST(SimwebPages, BaiduPagesHoldTheirRowsInSegmentTwo) {
    // Sources 3, 5 and the BT mode read only the text between the first and
    // the second "咨询热线：".
    for (const Source source : {Source::s115, Source::namipan, Source::rayfile, Source::bt}) {
        SCOPED_TRACE(name_of(source));
        const ServedPage page = serve(source, "demo", 0, this_build());
        const TextList segments = text_split(page.body, "咨询热线：");
        ASSERT_EQ(segments.size(), 3u);
        EXPECT_NE(segments[0].find("找到相关结果"), Text::npos);
        EXPECT_EQ(segments[0].find("</a></h3>"), Text::npos);
        EXPECT_EQ(segments[2].find("</a></h3>"), Text::npos);
    }
}

TEST(SimwebPages, CachedCopyLinksMislead_UntilRemoved) {
    // The cached-copy links are why Tumbrix cleans Baidu pages: read as they
    // come, the Namipan link pattern runs from a cached-copy href into the
    // next result.
    const Sites sites = this_build();
    const ServedPage page = serve(Source::namipan, "demo", 0, sites);
    ASSERT_EQ(page.rows.size(), 10u);
    EXPECT_NE(page.body.find(sites.cache_prefix), std::string::npos);

    const PageReading raw = read_page(Source::namipan, page.body, sites, true);
    ASSERT_EQ(raw.rows.size(), 10u);
    EXPECT_NE(raw.rows, page.rows);
    EXPECT_EQ(read_page(Source::namipan, page.body, sites).rows, page.rows);
}

TEST(SimwebPages, CountsAreGroupedAndTheLastPageHoldsTheRemainder) {
    const Sites sites = this_build();
    ServedPage big = serve(Source::s115, "hits1230000", 0, sites);
    EXPECT_NE(big.body.find("找到相关结果约1,230,000个"), std::string::npos);
    EXPECT_EQ(read_page(Source::s115, big.body, sites).hits, 1230000);

    big = serve(Source::xun6, "hits1230", 0, sites);
    EXPECT_NE(big.body.find(reinterpret_cast<const char*>(u8"获得约 1,230 条结果")),
              std::string::npos);
    EXPECT_EQ(read_page(Source::xun6, big.body, sites).hits, 1230);

    const ServedPage last = serve(Source::sina, "hits25", 20, sites);
    EXPECT_EQ(last.rows.size(), 5u);
    EXPECT_EQ(read_page(Source::sina, last.body, sites).hits, 25);
    EXPECT_TRUE(serve(Source::sina, "hits25", 30, sites).rows.empty());
}

TEST(SimwebPages, NothingFoundPages) {
    const Sites sites = this_build();
    for (const Source source : kSources) {
        for (const Text keyword : {"nothing", " NoThing ", "hits0"}) {
            SCOPED_TRACE(std::string(name_of(source)) + " [" + keyword + "]");
            const ServedPage page = serve(source, keyword, 0, sites);
            EXPECT_EQ(page.hits, 0);
            EXPECT_TRUE(page.rows.empty());
            const PageReading r = read_page(source, page.body, sites);
            // Every engine route says it the way Tumbrix's nothing-found test
            // reads it; the BT and portal readers have no such test and find
            // no count and no rows.
            if (source != Source::portal && source != Source::bt) {
                EXPECT_TRUE(r.nothing_found);
            }
            EXPECT_EQ(r.hits, 0);
            EXPECT_EQ(r.titles + r.links, 0u);
        }
    }
}

TEST(SimwebPages, HitCountsFollowTheKeyword) {
    EXPECT_EQ(hit_count("x hits47 y", Source::bt), 47);
    EXPECT_EQ(hit_count("hitsX hits12", Source::bt), 12);  // the first "hits" with digits
    EXPECT_EQ(hit_count("hits99999999999", Source::bt), kMaxHits);
    // "held": the count reported stays, the results stop short of it.
    EXPECT_EQ(hit_count("hits18 held13", Source::s115), 18);
    EXPECT_EQ(results_held("hits18 held13", Source::s115), 13);
    EXPECT_EQ(page_items({Source::s115, "hits18 held13", 10}, 18).size(), 3u);
    EXPECT_EQ(results_held("hits5 held13", Source::s115), 5);  // never above the count
    EXPECT_EQ(results_held("hits5", Source::s115), 5);
    int distinct_pages = 0, previous = -1;
    for (const Text keyword : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
        const int32_t h = hit_count(keyword, Source::namipan);
        EXPECT_GE(h, 15);
        EXPECT_LE(h, 44);
        distinct_pages += (h / 10 != previous);
        previous = h / 10;
    }
    EXPECT_GT(distinct_pages, 1);  // not one count for every keyword
    EXPECT_NE(item("demo", Source::s115, 3).id, item("demo", Source::sina, 3).id);
}

}  // namespace
}  // namespace tumbrix::simweb
