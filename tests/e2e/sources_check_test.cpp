// "检查来源" through the real window: the menu item checks every source the
// window shows against the simulated web, off the window's thread, and a line
// per source gives its verdict; closing the window stops the check at once.
#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <memory>

#include "app/sources_check_dialog.h"
#include "e2e_fixture.h"
#include "web/worker_threads.h"

namespace tumbrix::testing {
namespace {

using namespace std::chrono_literals;

class SourcesCheck : public EndToEnd {
  protected:
    // Chooses "检查来源" in the results list's menu, as a right-click offers it.
    void choose_check_in_the_menu() {
        std::unique_ptr<QMenu> menu(results()->make_context_menu(-1));
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral(u"检查来源")) item = a;
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_NE(window->sources_check(), nullptr);
    }

    // Each line: the source's caption, its verdict and the detail line.
    std::vector<std::array<Text, 3>> lines() const {
        std::vector<std::array<Text, 3>> out;
        const auto* tree =
            window->sources_check()->findChild<QTreeWidget*>(QStringLiteral(u"检查来源.结果"));
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = tree->topLevelItem(i);
            out.push_back({to_text(line->text(0)), to_text(line->text(1)), to_text(line->text(2))});
        }
        return out;
    }
};

TEST_F(SourcesCheck, EveryShownSourceGetsItsVerdictAsTheToolGivesIt) {
    // The sources whose buttons the window shows, in the definitions' order:
    // not hotfile (its button is hidden), not BT.
    const Text captions[] = {"千脑", "115网盘", "纳米盘", "讯6", "rayfile", "新浪爱问"};
    const char* const names[] = {"qiannao", "115", "namipan", "xun6", "rayfile", "sina"};
    struct Case {
        Text keyword;
        std::vector<Text> verdicts;
    };
    const Case cases[] = {
        {"网盘", std::vector<Text>(6, "可用")},
        {"nothing", std::vector<Text>(6, "没有找到")},
        // Baidu's redesigned page: its three sources no longer read their titles.
        {"demo newmarkup",
         {"可用", "页面格式可能已变", "页面格式可能已变", "可用", "页面格式可能已变", "可用"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        type_keyword(c.keyword);
        choose_check_in_the_menu();
        // The window answers while the pages are fetched and read.
        EXPECT_TRUE(wait_until([this] { return window->sources_check()->pending() == 0; }, 60'000));
        const auto shown = lines();
        ASSERT_EQ(shown.size(), 6u);
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(shown[i][0], captions[i]);
            EXPECT_EQ(shown[i][1], c.verdicts[i]);
            EXPECT_TRUE(shown[i][2].starts_with(std::string(names[i]) + ": ")) << shown[i][2];
        }
        window->sources_check()->close();
    }
    EXPECT_EQ(running_check_threads(), 0);
}

TEST_F(SourcesCheck, ClosingTheWindowWhileACheckRunsLeavesNoThread) {
    simulated_web().set_page_delay(5s);
    type_keyword("网盘");
    choose_check_in_the_menu();
    // A thread per source, each waiting for its page, which is held back.
    EXPECT_EQ(running_check_threads(), 6);

    // The user closes the window while the pages are awaited; the browser
    // source's page is being loaded in the window's thread meanwhile.
    int pending_at_close = -1;
    int threads_after_close = -1;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(300, [&] {
        pending_at_close = window->sources_check()->pending();
        window->close();
        threads_after_close = running_check_threads();
    });
    ASSERT_TRUE(wait_until([&] { return threads_after_close >= 0; }, 4'000));
    EXPECT_LT(clock.elapsed(), 4'000);
    EXPECT_EQ(pending_at_close, 6);
    EXPECT_GE(searches_arrived(), 1);
    EXPECT_EQ(threads_after_close, 0);
    // The abandoned requests end too, without waiting for their pages.
    EXPECT_TRUE(end_request_workers(2s));
}

}  // namespace
}  // namespace tumbrix::testing
