// The results list on its own: the rows in the order the passes wrote them,
// sorting and filtering in front of them, copying and export. The window's
// wiring is tested with the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/qt_text.h"
#include "app/results_list.h"
#include "app/results_list_testing.h"
#include "app/results_model.h"

namespace tumbrix {
namespace {

class ResultsListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        holder = std::make_unique<QWidget>();
        holder->resize(600, 400);
        list = new ResultsList(QStringLiteral(u"list"), holder.get());
        list->setGeometry(0, 0, 600, 400);
        rows().set_size_title(QStringLiteral(u"文件大小"));
        for (const char16_t* title : {u"资源文件名称", u"文件大小", u"地址"})
            rows().insert_column(-1, QString::fromUtf16(title));
        list->set_link_opener([this](const Text& link) { opened.push_back(link); });
        holder->show();
        // Shortcuts (Ctrl+F) work in the active window only.
        holder->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(holder.get()));
    }
    void TearDown() override { set_export_path_chooser({}); }

    ResultsModel& rows() const { return list->rows(); }
    // As a pass writes a row: appended with empty cells, then filled by index.
    int append(const Text& name, const Text& size, const Text& link) {
        const int row = rows().append_row();
        rows().set_cell(row, 0, name);
        rows().set_cell(row, 1, size);
        rows().set_cell(row, 2, link);
        rows().show_new_rows();  // as once the list's thread handles its events
        return row;
    }
    // A column's cells in the order shown.
    std::vector<Text> shown(int c) const {
        std::vector<Text> cells;
        for (int row : list->shown_rows()) cells.push_back(rows().cell_bytes(row, c));
        return cells;
    }
    // A column's cells in the order the rows were written.
    std::vector<Text> written(int c) const {
        std::vector<Text> cells;
        for (int r = 0; r < rows().rowCount(); ++r) cells.push_back(rows().cell_bytes(r, c));
        return cells;
    }
    QAction* menu_action(QMenu& menu, const char16_t* caption) {
        for (QAction* action : menu.actions())
            if (action->text() == QString::fromUtf16(caption)) return action;
        ADD_FAILURE() << "no menu item " << QString::fromUtf16(caption).toStdString();
        return nullptr;
    }
    QString count() const { return filter_count(*list)->text(); }

    std::unique_ptr<QWidget> holder;
    ResultsList* list = nullptr;
    std::vector<Text> opened;
};

TEST_F(ResultsListTest, SizesSortAsByteCountsWithUnknownSizesLastBothWays) {
    append("a", "1.1 GB", "http://x/a");
    append("b", "不详", "http://x/b");
    append("c", "700 KB", "http://x/c");
    append("d", "<b>3.0 MB</b>", "http://x/d");
    append("e", "12.5 MB", "http://x/e");
    append("f", "", "http://x/f");

    ASSERT_TRUE(list->sort_by(1, Qt::AscendingOrder));
    EXPECT_EQ(shown(0), (std::vector<Text>{"c", "d", "e", "a", "b", "f"}));
    EXPECT_EQ(shown(2), (std::vector<Text>{"http://x/c", "http://x/d", "http://x/e", "http://x/a",
                                           "http://x/b", "http://x/f"}));
    // The rows themselves stay where they were written.
    EXPECT_EQ(written(0), (std::vector<Text>{"a", "b", "c", "d", "e", "f"}));

    ASSERT_TRUE(list->sort_by(1, Qt::DescendingOrder));
    EXPECT_EQ(shown(0), (std::vector<Text>{"a", "e", "d", "c", "b", "f"}));
    EXPECT_TRUE(list->horizontalHeader()->isSortIndicatorShown());

    ASSERT_TRUE(list->sort_by(0, Qt::DescendingOrder));
    EXPECT_EQ(shown(0), (std::vector<Text>{"f", "e", "d", "c", "b", "a"}));
    EXPECT_FALSE(list->sort_by(3, Qt::AscendingOrder));
}

TEST_F(ResultsListTest, HeaderClicksSortAndTurnTheOrderRound) {
    append("b", "2 KB", "http://x/b");
    append("a", "1 KB", "http://x/a");
    append("c", "3 KB", "http://x/c");
    QHeaderView* header = list->horizontalHeader();
    const QPoint size_title(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, size_title);
    EXPECT_EQ(shown(0), (std::vector<Text>{"a", "b", "c"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, size_title);
    EXPECT_EQ(shown(0), (std::vector<Text>{"c", "b", "a"}));
}

// A pass appends a row with an empty first cell and fills it by index while
// the user has the list sorted and filtered: every cell lands in its row, the
// row takes its sorted place once its size is written, and the filter and its
// count follow.
TEST_F(ResultsListTest, RowsWrittenByIndexIntoASortedFilteredListLandInTheirRows) {
    append("网盘 big", "3 MB", "http://x/1");
    append("other", "1 KB", "http://x/2");
    append("网盘 small", "2 KB", "http://x/3");
    ASSERT_TRUE(list->sort_by(1, Qt::AscendingOrder));
    list->open_filter();
    filter_line(*list)->insert(QStringLiteral(u"网盘"));  // as an input method types it
    EXPECT_EQ(shown(0), (std::vector<Text>{"网盘 small", "网盘 big"}));
    EXPECT_EQ(count(), QStringLiteral(u"2 / 3"));

    // A pass appends a row and writes its cells one by one; the view learns
    // of the row whole, in one insertion at its place, once the list's
    // thread handles its events.
    int insertions = 0;
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                     [&insertions] { ++insertions; });
    const int row = rows().append_row();
    EXPECT_EQ(row, 3);
    rows().set_cell(row, 0, "第4个网盘文件");
    rows().set_cell(row, 2, "http://x/4");
    rows().set_cell(row, 1, "100 KB");
    EXPECT_EQ(rows().cell_bytes(row, 0), "第4个网盘文件");  // the pass reads it back at once
    EXPECT_EQ(count(), QStringLiteral(u"2 / 3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(insertions, 1);
    EXPECT_EQ(count(), QStringLiteral(u"3 / 4"));
    EXPECT_EQ(shown(0), (std::vector<Text>{"网盘 small", "第4个网盘文件", "网盘 big"}));
    // A cell of a shown row written again moves the row to its new place.
    rows().set_cell(row, 1, "5 MB");
    EXPECT_EQ(shown(0), (std::vector<Text>{"网盘 small", "网盘 big", "第4个网盘文件"}));
    rows().set_cell(row, 1, "100 KB");
    EXPECT_EQ(shown(0), (std::vector<Text>{"网盘 small", "第4个网盘文件", "网盘 big"}));
    append("no match", "0 KB", "http://x/5");
    EXPECT_EQ(count(), QStringLiteral(u"3 / 5"));

    EXPECT_EQ(written(0),
              (std::vector<Text>{"网盘 big", "other", "网盘 small", "第4个网盘文件", "no match"}));
    EXPECT_EQ(written(2), (std::vector<Text>{"http://x/1", "http://x/2", "http://x/3", "http://x/4",
                                             "http://x/5"}));
    EXPECT_EQ(rows().cell_bytes(3, 1), "100 KB");

    // The filter line sits over the bottom of the list, below the rows.
    const QRect line = filter_line(*list)->parentWidget()->geometry();
    EXPECT_EQ(line.left(), list->viewport()->geometry().left());
    EXPECT_EQ(line.top(), list->viewport()->geometry().bottom() + 1);
    EXPECT_GT(line.top(), list->height() / 2);

    QTest::keyClick(filter_line(*list), Qt::Key_Escape);
    EXPECT_FALSE(list->filter_open());
    EXPECT_TRUE(filter_line(*list)->text().isEmpty());
    EXPECT_EQ(shown(0),
              (std::vector<Text>{"no match", "other", "网盘 small", "第4个网盘文件", "网盘 big"}));
}

// Columns come and go while rows are listed: a new column's cells start empty
// and the rows' bytes stay with their columns; the sort is forgotten.
TEST_F(ResultsListTest, ColumnsAddedOrTakenAwayKeepEveryCellInItsColumn) {
    const Text half("a\xFF\x81z");  // not GBK: kept byte for byte
    append("name", half, "http://x/1");
    append("二", "2 KB", "http://x/2");
    ASSERT_TRUE(list->sort_by(1, Qt::AscendingOrder));

    rows().insert_column(1, QStringLiteral(u"来源"));
    EXPECT_FALSE(list->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(list->model()->columnCount(), 4);
    EXPECT_EQ(written(1), (std::vector<Text>{"", ""}));
    EXPECT_EQ(written(2), (std::vector<Text>{half, "2 KB"}));
    rows().set_cell(1, 1, "115网盘");
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), QStringLiteral(u"115网盘"));

    ASSERT_TRUE(list->sort_by(2, Qt::DescendingOrder));  // the sizes, moved right
    EXPECT_EQ(shown(0), (std::vector<Text>{"二", "name"}));
    rows().remove_column(0);
    EXPECT_EQ(written(1), (std::vector<Text>{half, "2 KB"}));
    EXPECT_EQ(shown(2), (std::vector<Text>{"http://x/1", "http://x/2"}));  // order forgotten
    rows().remove_column(1);
    EXPECT_EQ(written(1), (std::vector<Text>{"http://x/1", "http://x/2"}));
}

TEST_F(ResultsListTest, EscapeClosesTheFilterEvenUnderAWindowShortcutOnEscape) {
    int window_escapes = 0;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), holder.get());
    QObject::connect(escape, &QShortcut::activated, [&] { ++window_escapes; });
    append("a", "1 KB", "http://x/a");
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(list->filter_open());
    EXPECT_TRUE(filter_line(*list)->hasFocus());
    filter_line(*list)->setText(QStringLiteral(u"zzz"));
    EXPECT_EQ(count(), QStringLiteral(u"0 / 1"));
    QTest::keyClick(filter_line(*list), Qt::Key_Escape);
    EXPECT_FALSE(list->filter_open());
    EXPECT_EQ(window_escapes, 0);
    EXPECT_EQ(shown(0), (std::vector<Text>{"a"}));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(window_escapes, 1);
}

TEST_F(ResultsListTest, CtrlCCopiesTheSelectedShownRowsInTheirOrderAndSaysSo) {
    append("网盘资料.rar", "12.5 MB", "http://x/1");
    append("skip", "1 KB", "http://x/2");
    append("第三", "不详", "http://x/3");
    ASSERT_TRUE(list->sort_by(1, Qt::AscendingOrder));  // skip, 网盘资料.rar, 第三
    list->setFocus();
    list->selectRow(0);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    list->open_filter();
    filter_line(*list)->setText(QStringLiteral(u"b"));  // hides 第三
    list->setFocus();
    EXPECT_TRUE(note_label(*list)->isHidden());
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral(u"skip\t1 KB\thttp://x/2\n网盘资料.rar\t12.5 MB\thttp://x/1"));
    EXPECT_FALSE(note_label(*list)->isHidden());
    EXPECT_EQ(note_label(*list)->text(), QStringLiteral(u"已复制"));
    EXPECT_TRUE(list->viewport()->geometry().contains(note_label(*list)->geometry()));
}

TEST_F(ResultsListTest, TheContextMenuOpensAndCopiesTheRowsParts) {
    append("first", "1 KB", "http://x/1");
    append("网盘 第二", "2 MB", "http://x/2?q=网盘");
    std::unique_ptr<QMenu> menu(list->make_context_menu(1));
    menu_action(*menu, u"打开链接")->trigger();
    EXPECT_EQ(opened, (std::vector<Text>{"http://x/2?q=网盘"}));
    menu_action(*menu, u"复制链接")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(u"http://x/2?q=网盘"));
    menu_action(*menu, u"复制名称")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(u"网盘 第二"));
    menu_action(*menu, u"复制整行")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral(u"网盘 第二\t2 MB\thttp://x/2?q=网盘"));
    EXPECT_EQ(note_label(*list)->text(), QStringLiteral(u"已复制"));

    // Outside the rows only the export is offered.
    std::unique_ptr<QMenu> outside(list->make_context_menu(-1));
    for (const char16_t* caption : {u"打开链接", u"复制链接", u"复制名称", u"复制整行"})
        EXPECT_FALSE(menu_action(*outside, caption)->isEnabled());
    EXPECT_TRUE(menu_action(*outside, u"导出 CSV…")->isEnabled());
}

TEST_F(ResultsListTest, ExportWritesTheRowsShownAsUtf8CsvAndReportsAFailure) {
    append("网盘", "12.5 MB", "http://x/1");
    append("hidden", "1 KB", "http://x/2");
    append("b 网盘", "1 KB", "http://x/3");
    ASSERT_TRUE(list->sort_by(1, Qt::AscendingOrder));
    list->open_filter();
    filter_line(*list)->setText(QStringLiteral(u"网盘"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral(u"结果.csv"));
    QString suggested;
    set_export_path_chooser([&](const QString& offered) {
        suggested = offered;
        return path;
    });
    std::unique_ptr<QMenu> menu(list->make_context_menu(0));
    menu_action(*menu, u"导出 CSV…")->trigger();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral(u".csv")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("\xEF\xBB\xBF"
                         "\"\xE8\xB5\x84\xE6\xBA\x90\xE6\x96\x87\xE4\xBB\xB6"
                         "\xE5\x90\x8D\xE7\xA7\xB0\","
                         "\"\xE6\x96\x87\xE4\xBB\xB6\xE5\xA4\xA7\xE5\xB0\x8F\","
                         "\"\xE5\x9C\xB0\xE5\x9D\x80\"\r\n"
                         "\"b \xE7\xBD\x91\xE7\x9B\x98\",\"1 KB\",\"http://x/3\"\r\n"
                         "\"\xE7\xBD\x91\xE7\x9B\x98\",\"12.5 MB\",\"http://x/1\"\r\n"));

    EXPECT_FALSE(list->export_csv(dir.filePath(QStringLiteral(u"no/such/folder/x.csv"))));
}

}  // namespace
}  // namespace tumbrix
