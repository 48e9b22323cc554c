// The search controls on the real window, with stand-in page passes that
// wait in the event loop as the real ones do while their page loads.
#include <tumbrix/endpoints.h>
#include "app/search_control_testing.h"

#include <QLabel>

#include "window_fixture.h"

namespace tumbrix::testing {
namespace {

// Tests drive the window's controls and replace each kind's page pass with a lambda. The helpers
// below write rows as a pass does and record which passes ran.
class SearchControl : public WindowTest {
  protected:
    // Appends one row of `cells` as a pass writes it.
    void add_row(const std::vector<Text>& cells) const {
        // The row is appended empty and filled by column index. show_new_rows then makes it
        // visible. Columns past the given cells stay empty, so {"b"} fills only column 0.
        const int row = list_insert_row();
        for (size_t c = 0; c < cells.size(); ++c) list_set_cell(row, static_cast<int>(c), cells[c]);
        show_new_rows();
    }

    std::vector<Text> column(int c) const {
        std::vector<Text> texts;
        for (int row = 0; row < list_row_count(); ++row) texts.push_back(list_cell_text(row, c));
        return texts;
    }

    // Every pass of every kind is recorded; this one ends the search at once.
    void record_passes_that_end_at_once() {
        // Each of the three kinds gets a pass that logs its kind and clears its own running flag.
        // A started search then ends after its first pass, as the tests below expect.
        for (SearchKind kind : {SearchKind::portal, SearchKind::engine, SearchKind::bt}) {
            set_page_pass(kind, [this, kind] {
                passes.push_back(kind);
                running_flag(kind) = false;
            });
        }
    }

    std::vector<SearchKind> passes;
};

// Clicks are mode button indexes, and mode is the search_mode expected afterwards. Index 0 gives
// mode 1 with three columns and index 1 gives mode 2 with two, so the checked button is mode - 1.
TEST_F(SearchControl, ModeButtonsClearTheListAndSetTheColumns) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        int mode;
        std::vector<Text> columns;
    };
    const std::vector<Text> three{"资源文件名称", "文件大小", "地址"};
    const std::vector<Text> two{"资源文件名称", "地址"};
    const Case cases[] = {
        {"BT", {1}, 2, two},
        {"BT twice", {1, 1}, 2, two},
        {"BT then cloud-disk", {1, 0}, 1, three},
        {"cloud-disk while in cloud-disk mode", {0}, 1, three},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh window, so the mode left by one case does not carry into
        // the next.
        TearDown();
        SetUp();
        add_row({"a", "1 MB", "http://x.invalid/a"});
        for (int index : c.clicks) {
            // A row is added before every click, so each click, a repeated one included, is seen
            // to clear the list on its own.
            add_row({"b"});
            click_mode(index);
            EXPECT_EQ(list_row_count(), 0);
        }
        EXPECT_EQ(search_state().search_mode, c.mode);
        EXPECT_EQ(column_titles(), c.columns);
        // Only the three-column layout has the size column at index 1, expected 160 wide.
        if (c.columns.size() == 3) {
            EXPECT_EQ(results()->columnWidth(1), 160);
        }
        EXPECT_TRUE(mode_bar()->button(c.mode - 1)->isChecked());
    }
}

// Mode button 3 opens the author page through the link opener. The list, the mode and the checked
// button stay as they were.
TEST_F(SearchControl, AuthorPageButtonOpensThePageAndChangesNothingElse) {
    add_row({"a"});
    click_mode(3);
    EXPECT_EQ(opened, std::vector<Text>{endpoints::kAuthorUrl});
    EXPECT_EQ(list_row_count(), 1);
    EXPECT_EQ(search_state().search_mode, 1);
    EXPECT_TRUE(mode_bar()->button(0)->isChecked());
}

TEST_F(SearchControl, SourceButtonsSelectTheirSourceAndSinaShowsItsHintEveryTime) {
    // current_source expected for each source button index: for example, index 0 gives 4 and index
    // 5 gives 1.
    const int32_t sources[] = {4, 2, 3, 6, 5, 1};
    add_row({"kept"});
    // The source is set in mode 2 here. The row added after the mode click is still there at the
    // end, so source clicks do not clear the list.
    click_mode(1);  // the source is chosen whatever the mode
    add_row({"kept"});
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        messages.clear();
        click_source(index);
        EXPECT_EQ(search_state().current_source, sources[index]);
        // Button 3 alone shows a message.
        EXPECT_EQ(messages.size(), index == 3 ? 1u : 0u);
    }
    messages.clear();
    click_source(3);
    click_source(3);  // already checked: the hint again
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text,
              "如果新浪爱问出现长时间没反应，就说明没有搜索到相关的内容，请更换关键字！");
    EXPECT_EQ(messages[1].buttons, 0);
    EXPECT_EQ(messages[1].title, "");  // the default title
    EXPECT_EQ(list_row_count(), 1);
    EXPECT_EQ(search_state().search_mode, 2);

    // Index 6 is passed to the handler directly and selects source 7.
    on_source_button_clicked(6);  // the hidden hotfile button
    EXPECT_EQ(search_state().current_source, 7);
}

// The start button may show either caption when the keyword is empty. In both cases only the
// message appears: the caption, the running flag and the list keep their values, and no pass runs.
TEST_F(SearchControl, EmptyKeywordShowsAMessageAndChangesNothing) {
    record_passes_that_end_at_once();
    add_row({"a"});
    for (const char* caption : {"开始搜索", "停止搜索"}) {
        SCOPED_TRACE(caption);
        messages.clear();
        set_control_text(Control::按钮1, caption);
        // The engine flag is set to match the caption, so the check at the end can see it left
        // untouched.
        search_state().engine_running = caption == Text("停止搜索");
        search_box()->clear();
        click_start();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "关键字不能为空！");
        EXPECT_EQ(messages[0].buttons, 0);
        EXPECT_EQ(to_text(start_button()->text()), caption);
        EXPECT_EQ(search_state().engine_running, caption == Text("停止搜索"));
        EXPECT_EQ(list_row_count(), 1);
        EXPECT_TRUE(passes.empty());
    }
}

TEST_F(SearchControl, StartShowsTheRunningLookAndRunsTheKindTakenAtTheClick) {
    struct Case {
        int mode_button;
        int source_button;
        SearchKind kind;
    };
    // With mode button 0, source 5 runs the portal kind and the other sources run the engine. Mode
    // button 1 runs BT whatever source is chosen.
    const Case cases[] = {
        {0, 5, SearchKind::portal}, {0, 0, SearchKind::engine}, {0, 3, SearchKind::engine},
        {1, 5, SearchKind::bt},     {1, 0, SearchKind::bt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode_button << "/" << c.source_button);
        TearDown();
        SetUp();
        click_mode(c.mode_button);
        click_source(c.source_button);
        // An old status text and row are set before the click, so the pass can check that start
        // cleared both before its first page.
        status_set_text(0, "状态：旧的状态");
        add_row({"old"});
        std::vector<int32_t> first_offsets;
        Text keyword;
        set_page_pass(c.kind, [&, kind = c.kind] {
            expect_running_look();
            EXPECT_EQ(to_text(find<QLabel>(u"状态条1.0")->text()), "状态：");
            EXPECT_EQ(list_row_count(), 0);
            keyword = control_text(Control::搜索框);
            // Start leaves the counter at -10, so this first advance makes it 0, the single offset
            // expected below.
            page_counter(kind) += 10;  // as the URL builders do
            first_offsets.push_back(page_counter(kind));
            running_flag(kind) = false;
        });
        click_start();
        EXPECT_EQ(first_offsets, std::vector<int32_t>{0});
        EXPECT_EQ(keyword, "关键字");  // the start text is a keyword
    }
}

// The pass adds one row per page and ends the search on every third page, giving offsets 0, 10 and
// 20. The second click clears the list and resets the counter, so its pages again start at 0 and
// leave exactly three rows.
TEST_F(SearchControl, LoopRunsPassesUntilThePassClearsTheFlagAndEveryNewSearchStartsAtPageZero) {
    std::vector<int32_t> offsets;
    set_page_pass(SearchKind::bt, [&] {
        offsets.push_back(page_counter(SearchKind::bt) += 10);
        add_row({"row", "http://bt.invalid/"});
        if (offsets.size() % 3 == 0) {
            // The BT pass ends its own search with the idle look.
            running_flag(SearchKind::bt) = false;
            set_control_text(Control::按钮1, "开始搜索");
            set_control_enabled(Control::搜索框, true);
            set_control_visible(Control::图片框1, false);
        }
    });
    click_mode(1);
    click_start();
    expect_idle_look();
    EXPECT_EQ(list_row_count(), 3);
    click_start();
    EXPECT_EQ(offsets, (std::vector<int32_t>{0, 10, 20, 0, 10, 20}));
    EXPECT_EQ(list_row_count(), 3);
}

// The portal pass clears its flag but leaves the running look. The next click therefore takes the
// stop branch without running a pass and resets the offset to -10, and only the click after that
// starts a new search.
TEST_F(SearchControl, PortalRunOutKeepsTheRunningLookUntilTheNextClick) {
    record_passes_that_end_at_once();
    click_source(5);
    click_start();
    EXPECT_EQ(passes, std::vector<SearchKind>{SearchKind::portal});
    EXPECT_FALSE(search_state().portal_running);
    expect_running_look();

    click_start();  // the stop branch
    expect_idle_look();
    EXPECT_EQ(passes.size(), 1u);
    EXPECT_EQ(search_state().portal_offset, -10);

    click_start();  // a new search
    EXPECT_EQ(passes.size(), 2u);
}

// The stop click runs inside the pass's wait. It shows the idle look and clears the engine flag at
// once. The pass still appends its page row when the wait ends, and its loop then stops, so the
// list keeps that row.
TEST_F(SearchControl, StopClickInsideAWaitingPassShowsTheIdleLookAtOnceAndKeepsThePageRows) {
    int pass_count = 0;
    set_page_pass(SearchKind::engine, [&] {
        ++pass_count;
        during_next_wait([&] {
            click_start();
            expect_idle_look();  // at once, while the pass still waits
            EXPECT_FALSE(search_state().engine_running);
            EXPECT_EQ(search_state().engine_offset, -10);
        });
        wait_in_event_loop(100);
        add_row({"page row", "2 MB", "http://x.invalid/1"});
    });
    click_start();
    EXPECT_EQ(pass_count, 1);
    expect_idle_look();
    EXPECT_EQ(column(0), std::vector<Text>{"page row"});
}

// Stop and then start inside the first pass's wait run a whole new search, passes 2 and 3, in the
// nested event loop before the outer pass resumes. Pass 3 clears the flag that both loops test.
TEST_F(SearchControl, StartClickInsideThatWaitRunsANewSearchBeforeTheInterruptedPassResumes) {
    std::vector<Text> events;
    int pass_count = 0;
    set_page_pass(SearchKind::engine, [&] {
        const int pass = ++pass_count;
        if (pass == 1) {
            events.push_back("outer waits");
            during_next_wait([&] {
                click_start();  // stop
                click_start();  // start again, inside the wait
                events.push_back("inner search over");
            });
            wait_in_event_loop(100);
            add_row({"outer row"});
            events.push_back("outer resumes");
            return;
        }
        add_row({"inner row " + number_to_text(pass)});
        events.push_back("inner pass " + number_to_text(pass));
        if (pass == 3) running_flag(SearchKind::engine) = false;
    });
    click_start();
    EXPECT_EQ(events, (std::vector<Text>{"outer waits", "inner pass 2", "inner pass 3",
                                         "inner search over", "outer resumes"}));
    // The new search cleared the list; the interrupted pass appended its own
    // page afterwards, and its loop then saw the cleared flag.
    EXPECT_EQ(column(0), (std::vector<Text>{"inner row 2", "inner row 3", "outer row"}));
    // No fourth pass: after its row, the resumed outer loop finds the flag already cleared.
    EXPECT_EQ(pass_count, 3);
}

// The mode switch during the wait clears the list and sets the two BT columns. The pass's later
// row is still written by index, so "3 MB" lands in column 1 under the link title.
TEST_F(SearchControl, SwitchingTheModeWhileASearchRunsClearsTheListAndRowsKeepArriving) {
    set_page_pass(SearchKind::engine, [&] {
        during_next_wait([&] { click_mode(1); });
        wait_in_event_loop(50);
        add_row({"title", "3 MB", "http://x.invalid/3"});
        running_flag(SearchKind::engine) = false;
    });
    add_row({"before"});
    click_start();
    EXPECT_EQ(search_state().search_mode, 2);
    EXPECT_EQ(column_titles(), (std::vector<Text>{"资源文件名称", "地址"}));
    ASSERT_EQ(list_row_count(), 1);
    EXPECT_EQ(list_cell_text(0, 0), "title");
    EXPECT_EQ(list_cell_text(0, 1), "3 MB");  // written by column index
}

// After the switch to BT, the click acts on BT, not on the engine search underneath. The engine
// flag stays set, so the engine loop runs a second pass, which ends it.
TEST_F(SearchControl, ClickAfterSwitchingKindActsOnTheNewKind) {
    int engine_passes = 0;
    set_page_pass(SearchKind::engine, [&] {
        ++engine_passes;
        if (engine_passes == 1) {
            during_next_wait([&] {
                click_mode(1);
                click_start();  // BT's stop branch: idle look, BT flag cleared
                EXPECT_TRUE(search_state().engine_running);
                expect_idle_look();
            });
            wait_in_event_loop(50);
            return;
        }
        running_flag(SearchKind::engine) = false;
    });
    click_start();
    EXPECT_EQ(engine_passes, 2);  // the engine search went on to its own end
}

// The opened link comes from the mode's link column: index 2 with three columns, index 1 with two.
// A single click selects the second row before the double click.
TEST_F(SearchControl, DoubleClickOpensTheLinkColumnOfTheMode) {
    struct Case {
        int mode_button;
        std::vector<Text> row;
        Text opened;
    };
    const Case cases[] = {
        {0, {"title", "1 MB", "http://pan.invalid/1"}, "http://pan.invalid/1"},
        {1, {"title", "http://bt.invalid/2"}, "http://bt.invalid/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode_button);
        TearDown();
        SetUp();
        click_mode(c.mode_button);
        add_row({"other", "x", "y"});
        add_row(c.row);
        const QRect second = results()->visualRect(results()->model()->index(1, 0));
        QTest::mouseClick(results()->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(results()->viewport(), Qt::LeftButton, {}, second.center());
        EXPECT_EQ(opened, std::vector<Text>{c.opened});
        // Only the left button opens a link.
        opened.clear();
        // The context menu is turned off, so the right button's double click reaches the view
        // without opening a menu.
        results()->setContextMenuPolicy(Qt::NoContextMenu);
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseDClick(results()->viewport(), button, {}, second.center());
            EXPECT_TRUE(opened.empty()) << button;
        }
    }
}

// A double click with no row selected hands over the empty text, and the file: address in the
// selected row is not opened either.
TEST_F(SearchControl, DoubleClickHandsOverOnlyWebAddresses) {
    add_row({"title", "1 MB", "file:///etc/passwd"});
    on_results_double_clicked();  // no row selected: the empty text
    results()->selectRow(0);
    on_results_double_clicked();
    EXPECT_TRUE(opened.empty());
}

// The window is made active so the box can take focus. Every left press empties the box and
// focuses it, while a right press leaves the text.
TEST_F(SearchControl, EveryLeftPressEmptiesTheSearchBox) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    click(search_box());
    EXPECT_EQ(to_text(search_box()->text()), "");
    QTest::keyClicks(search_box(), QStringLiteral(u"movie"));
    EXPECT_EQ(search_box()->text(), QStringLiteral(u"movie"));
    click(search_box());
    EXPECT_EQ(search_box()->text(), QString());
    EXPECT_TRUE(search_box()->hasFocus());

    search_box()->setText(QStringLiteral(u"kept"));
    search_box()->setContextMenuPolicy(Qt::NoContextMenu);
    QTest::mouseClick(search_box(), Qt::RightButton);
    EXPECT_EQ(search_box()->text(), QStringLiteral(u"kept"));
}

// While a search runs the box is greyed out: a press on it leaves the keyword
// the search's later pages ask for.
TEST_F(SearchControl, APressOnTheGreyedOutBoxKeepsTheKeyword) {
    // The press happens inside the pass, while the box is greyed out, and the keyword is read
    // right after it.
    Text after_press;
    set_page_pass(SearchKind::engine, [&] {
        expect_running_look();
        click(search_box());
        after_press = control_text(Control::搜索框);
        running_flag(SearchKind::engine) = false;
    });
    search_box()->setText(QStringLiteral(u"movie"));
    click_start();
    EXPECT_EQ(after_press, "movie");
}

}  // namespace
}  // namespace tumbrix::testing
