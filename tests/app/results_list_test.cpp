// The results list on its own: sorting and its refusal, the filter line,
// copying and export. The window's wiring is tested with the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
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

namespace tumbrix {
namespace {

class ResultsListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        holder = std::make_unique<QWidget>();
        holder->resize(600, 400);
        list = new ResultsList(QStringLiteral(u"list"), holder.get());
        list->setGeometry(0, 0, 600, 400);
        list->setColumnCount(3);
        list->setHorizontalHeaderLabels({QStringLiteral(u"资源文件名称"),
                                         QStringLiteral(u"文件大小"), QStringLiteral(u"地址")});
        list->set_size_column_title(QStringLiteral(u"文件大小"));
        list->set_writing_check([this] { return writing; });
        list->set_link_opener([this](const Text& link) { opened.push_back(link); });
        holder->show();
        // Shortcuts (Ctrl+F) work in the active window only.
        holder->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(holder.get()));
    }
    void TearDown() override { set_export_path_chooser({}); }

    int append(const Text& name, const Text& size, const Text& link) {
        const int row = list->rowCount();
        list->insertRow(row);
        list->set_cell(row, 0, name);
        list->set_cell(row, 1, size);
        list->set_cell(row, 2, link);
        return row;
    }
    std::vector<Text> column(int c) const {
        std::vector<Text> cells;
        for (int r = 0; r < list->rowCount(); ++r) cells.push_back(list->cell_bytes(r, c));
        return cells;
    }
    std::vector<int> shown_rows() const {
        std::vector<int> rows;
        for (int r = 0; r < list->rowCount(); ++r)
            if (!list->isRowHidden(r)) rows.push_back(r);
        return rows;
    }
    QAction* menu_action(QMenu& menu, const char16_t* caption) {
        for (QAction* action : menu.actions())
            if (action->text() == QString::fromUtf16(caption)) return action;
        ADD_FAILURE() << "no menu item " << QString::fromUtf16(caption).toStdString();
        return nullptr;
    }

    std::unique_ptr<QWidget> holder;
    ResultsList* list = nullptr;
    bool writing = false;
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
    EXPECT_EQ(column(0), (std::vector<Text>{"c", "d", "e", "a", "b", "f"}));
    // Each row moved whole, its bytes with it.
    EXPECT_EQ(column(2), (std::vector<Text>{"http://x/c", "http://x/d", "http://x/e", "http://x/a",
                                            "http://x/b", "http://x/f"}));
    EXPECT_EQ(list->cell_bytes(4, 1), "不详");

    ASSERT_TRUE(list->sort_by(1, Qt::DescendingOrder));
    EXPECT_EQ(column(0), (std::vector<Text>{"a", "e", "d", "c", "b", "f"}));
    EXPECT_TRUE(list->horizontalHeader()->isSortIndicatorShown());

    ASSERT_TRUE(list->sort_by(0, Qt::DescendingOrder));
    EXPECT_EQ(column(0), (std::vector<Text>{"f", "e", "d", "c", "b", "a"}));
}

TEST_F(ResultsListTest, HeaderClicksSortAndTurnTheOrderRound) {
    append("b", "2 KB", "http://x/b");
    append("a", "1 KB", "http://x/a");
    append("c", "3 KB", "http://x/c");
    QHeaderView* header = list->horizontalHeader();
    const QPoint size_title(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, size_title);
    EXPECT_EQ(column(0), (std::vector<Text>{"a", "b", "c"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, size_title);
    EXPECT_EQ(column(0), (std::vector<Text>{"c", "b", "a"}));
}

TEST_F(ResultsListTest, SortingIsRefusedWhileASearchWritesAndNotDoneLater) {
    append("b", "2 KB", "http://x/b");
    append("a", "1 KB", "http://x/a");
    int refusals = 0;
    QObject::connect(list, &ResultsList::sort_refused, [&] { ++refusals; });

    writing = true;
    EXPECT_FALSE(list->sort_by(1, Qt::AscendingOrder));
    EXPECT_EQ(refusals, 1);
    const int row = append("c", "0 KB", "http://x/c");
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column(0), (std::vector<Text>{"b", "a", "c"}));
    EXPECT_FALSE(list->horizontalHeader()->isSortIndicatorShown());

    writing = false;
    list->set_cell(row, 1, "9 KB");  // a late write does not start the refused sort
    EXPECT_EQ(column(0), (std::vector<Text>{"b", "a", "c"}));
    EXPECT_TRUE(list->sort_by(1, Qt::AscendingOrder));
    EXPECT_EQ(column(0), (std::vector<Text>{"a", "b", "c"}));
}

TEST_F(ResultsListTest, ANewRowClearingTheListOrChangingItsColumnsForgetsTheSort) {
    ASSERT_TRUE(list->sort_by(1, Qt::AscendingOrder));
    append("b", "2 KB", "http://x/b");
    EXPECT_FALSE(list->horizontalHeader()->isSortIndicatorShown());
    ASSERT_TRUE(list->sort_by(1, Qt::AscendingOrder));
    list->removeColumn(1);
    EXPECT_FALSE(list->horizontalHeader()->isSortIndicatorShown());
    ASSERT_TRUE(list->sort_by(0, Qt::AscendingOrder));
    list->setRowCount(0);
    EXPECT_FALSE(list->horizontalHeader()->isSortIndicatorShown());
}

TEST_F(ResultsListTest, TheFilterHidesRowsAndRowsArrivingMeanwhileLandWhereTheyAreWritten) {
    append("网盘资料", "1 KB", "http://x/1");
    append("other", "2 KB", "http://x/2");
    append("more 网盘", "3 KB", "http://x/3");

    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(list->filter_open());
    EXPECT_TRUE(filter_line(*list)->hasFocus());
    filter_line(*list)->insert(QStringLiteral(u"网盘"));  // as an input method types it
    EXPECT_EQ(shown_rows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(list->rowCount(), 3);

    // A pass appends a row with an empty first cell, then fills it by index.
    const int row = list->rowCount();
    list->insertRow(row);
    EXPECT_TRUE(list->isRowHidden(row));
    list->set_cell(row, 0, "第4个网盘文件");
    list->set_cell(row, 2, "http://x/4");
    const int other = list->rowCount();
    list->insertRow(other);
    list->set_cell(other, 0, "no match");
    EXPECT_EQ(shown_rows(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(list->cell_bytes(3, 2), "http://x/4");
    EXPECT_EQ(list->cell_bytes(4, 0), "no match");

    // The filter line sits over the bottom of the list, below the rows.
    const QRect line = filter_line(*list)->geometry();
    EXPECT_EQ(line.left(), list->viewport()->geometry().left());
    EXPECT_EQ(line.top(), list->viewport()->geometry().bottom() + 1);
    EXPECT_GT(line.top(), list->height() / 2);

    QTest::keyClick(filter_line(*list), Qt::Key_Escape);
    EXPECT_FALSE(list->filter_open());
    EXPECT_EQ(shown_rows(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(filter_line(*list)->text().isEmpty());
}

TEST_F(ResultsListTest, EscapeClosesTheFilterEvenUnderAWindowShortcutOnEscape) {
    int window_escapes = 0;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), holder.get());
    QObject::connect(escape, &QShortcut::activated, [&] { ++window_escapes; });
    append("a", "1 KB", "http://x/a");
    list->open_filter();
    filter_line(*list)->setText(QStringLiteral(u"zzz"));
    QTest::keyClick(filter_line(*list), Qt::Key_Escape);
    EXPECT_FALSE(list->filter_open());
    EXPECT_EQ(window_escapes, 0);
    EXPECT_EQ(shown_rows(), (std::vector<int>{0}));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(window_escapes, 1);
}

TEST_F(ResultsListTest, CtrlCCopiesTheSelectedShownRowsTabSeparated) {
    append("网盘资料.rar", "12.5 MB", "http://x/1");
    append("skip", "1 KB", "http://x/2");
    append("第三", "不详", "http://x/3");
    list->setFocus();
    list->selectRow(0);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    list->open_filter();
    filter_line(*list)->setText(QStringLiteral(u"b"));  // hides the third row
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral(u"网盘资料.rar\t12.5 MB\thttp://x/1\nskip\t1 KB\thttp://x/2"));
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

    // Outside the rows only the export is offered.
    std::unique_ptr<QMenu> outside(list->make_context_menu(-1));
    for (const char16_t* caption : {u"打开链接", u"复制链接", u"复制名称", u"复制整行"})
        EXPECT_FALSE(menu_action(*outside, caption)->isEnabled());
    EXPECT_TRUE(menu_action(*outside, u"导出 CSV…")->isEnabled());
}

TEST_F(ResultsListTest, ExportWritesUtf8CsvWithAByteOrderMarkAndReportsAFailure) {
    append("网盘", "12.5 MB", "http://x/1");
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
                         "\"\xE7\xBD\x91\xE7\x9B\x98\",\"12.5 MB\",\"http://x/1\"\r\n"));

    EXPECT_FALSE(list->export_csv(dir.filePath(QStringLiteral(u"no/such/folder/x.csv"))));
}

}  // namespace
}  // namespace tumbrix
