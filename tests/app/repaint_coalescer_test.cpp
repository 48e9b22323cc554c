// Rows added while the list's repaints are held back are there at once; the
// list paints once when the frame ends.
#include "app/repaint_coalescer.h"

#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTableWidget>
#include <QTest>

namespace tumbrix {
namespace {

// Counts the paint events of one widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class Coalescing : public ::testing::Test {
  protected:
    void SetUp() override {
        table_.resize(300, 200);
        table_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table_));
        QCoreApplication::processEvents();
    }
    // One row as a search step adds it, then the events a page wait handles.
    void add_row() {
        const int row = table_.rowCount();
        table_.insertRow(row);
        table_.setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        QCoreApplication::processEvents();
    }

    QTableWidget table_{0, 1};
    PaintCounter counter_{table_.viewport()};
};

TEST_F(Coalescing, RowsAreThereAtOnceAndPaintedWhenTheFrameEnds) {
    RepaintCoalescer coalescer(&table_, std::chrono::hours(1));
    counter_.paints = 0;
    for (int i = 0; i < 20; ++i) add_row();
    EXPECT_EQ(counter_.paints, 0);
    EXPECT_TRUE(coalescer.holding());
    ASSERT_EQ(table_.rowCount(), 20);
    EXPECT_EQ(table_.item(19, 0)->text(), QStringLiteral("19"));
}

TEST_F(Coalescing, OnePaintAtTheEndOfEachFrame) {
    RepaintCoalescer coalescer(&table_, std::chrono::milliseconds(20));
    counter_.paints = 0;
    add_row();
    add_row();
    EXPECT_EQ(counter_.paints, 0);
    EXPECT_TRUE(testing::wait_until([&] { return !coalescer.holding(); }));
    EXPECT_TRUE(testing::wait_until([&] { return counter_.paints > 0; }));
    EXPECT_EQ(counter_.paints, 1);
    EXPECT_TRUE(table_.updatesEnabled());
    // The next change holds the next frame's paints back again.
    add_row();
    EXPECT_TRUE(coalescer.holding());
}

TEST_F(Coalescing, UpdatesSwitchedOffElsewhereAreLeftAlone) {
    table_.setUpdatesEnabled(false);
    {
        RepaintCoalescer coalescer(&table_, std::chrono::milliseconds(1));
        add_row();
        EXPECT_FALSE(coalescer.holding());
    }
    EXPECT_FALSE(table_.updatesEnabled());
    table_.setUpdatesEnabled(true);
}

}  // namespace
}  // namespace tumbrix
