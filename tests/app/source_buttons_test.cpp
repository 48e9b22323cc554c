// The buttons of 工具条2 beyond the window's design: one for each source a
// user's definitions add, after the designed ones, and 全部来源 at the end;
// a source switched off hides its button, built in or added.
#include <QAccessible>
#include <QApplication>

#include "app/source_buttons.h"
#include "sources/source_definitions.h"
#include "window_fixture.h"

namespace tumbrix::testing {
namespace {

SourceDefinition added(int32_t id, const char* name, const char* caption, SearchKind kind) {
    SourceDefinition d;
    for (const SourceDefinition& b : builtin_source_definitions())
        if (b.kind == kind) d = b;
    d.id = id;
    d.name = name;
    d.caption = caption;
    return d;
}

class SourceButtons : public WindowTest {
  protected:
    // A window over the built-in sources, 讯6 switched off, and three added
    // ones, the second switched off.
    void SetUp() override {
        WindowTest::SetUp();
        SourceDefinitions all = builtin_source_definitions();
        for (SourceDefinition& d : all)
            if (d.name == "xun6") d.enabled = false;
        all.push_back(added(9, "today", "今日搜索", SearchKind::engine));
        all.push_back(added(10, "off", "关掉的", SearchKind::engine));
        all.back().enabled = false;
        all.push_back(added(11, "share", "共享门户", SearchKind::portal));
        set_source_definitions(all);
        open_window([] {});
    }
    QString text_of(QToolButton* b, QAccessible::Text what) const {
        return QAccessible::queryAccessibleInterface(b)->text(what);
    }
};

TEST_F(SourceButtons, AddedSourcesFollowTheDesignedButtonsAndSwitchedOffOnesAreHidden) {
    FlatToolbar* bar = source_bar();
    ASSERT_EQ(bar->button_count(), 11);
    struct Expected {
        int index;
        const char* caption;
        bool shown;
        const char16_t* description;  // nullptr: the designed button's own
    };
    const Expected expected[] = {
        {0, "讯6", false, nullptr},
        {1, "115网盘", true, nullptr},
        {5, "千脑", true, nullptr},
        {6, "hotfile", false, nullptr},
        {7, "今日搜索", true, u"自己添加的来源"},
        {8, "关掉的", false, u"自己添加的来源"},
        {9, "共享门户", true, u"自己添加的来源"},
        {10, "全部来源", true, u"同时搜索每个来源"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.index);
        QToolButton* b = bar->button(e.index);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(to_text(b->text()), e.caption);
        EXPECT_EQ(b->isVisible(), e.shown);
        EXPECT_TRUE(b->isCheckable());
        EXPECT_EQ(b->iconSize(), QSize(15, 15));
        // A screen reader names each button by its caption.
        EXPECT_EQ(to_text(text_of(b, QAccessible::Name)), e.caption);
        if (e.description) {
            EXPECT_EQ(text_of(b, QAccessible::Description), QString::fromUtf16(e.description));
        }
    }
    // One button a row, in index order, each inside the toolbar.
    int last_top = -1;
    for (int i = 0; i < bar->button_count(); ++i) {
        QToolButton* b = bar->button(i);
        if (!b->isVisible()) continue;
        EXPECT_EQ(b->x(), 0) << i;
        EXPECT_GT(b->y(), last_top) << i;
        EXPECT_LE(b->geometry().bottom(), bar->height()) << i;
        last_top = b->y();
    }
}

TEST_F(SourceButtons, AHiddenStartButtonLeavesTheFirstShownOnePicked) {
    EXPECT_TRUE(source_bar()->button(1)->isChecked());
    EXPECT_EQ(search_state().current_source, 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SourceButtons, TheArrowsReachTheAddedButtonsAndSkipTheHiddenOnes) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    source_bar()->button(5)->setFocus(Qt::TabFocusReason);
    std::vector<int> reached;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        for (int b = 0; b < source_bar()->button_count(); ++b)
            if (source_bar()->button(b) == QApplication::focusWidget()) reached.push_back(b);
    }
    EXPECT_EQ(reached, (std::vector<int>{7, 9, 10, 1}));
}

}  // namespace
}  // namespace tumbrix::testing
