// A window paints at most once a display frame: rows added meanwhile are
// there at once, and the last change is always painted when the frame ends.
#include "app/repaint_coalescer.h"
#include "app/repaint_coalescer_testing.h"

#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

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
        window_.resize(300, 200);
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(table_);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        // The first paint of a shown window comes with its exposure.
        ASSERT_TRUE(testing::wait_until([&] { return counter_.paints > 0; }));
        testing::wait_in_event_loop(30);
    }
    // One row as a search step adds it, then the events a page wait handles
    // (the view lays its rows out on a timer of its own, then asks to paint).
    void add_row() {
        const int row = table_->rowCount();
        table_->insertRow(row);
        table_->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // The first change after a quiet frame paints at once; this one, the
    // frame's start, is not counted.
    void start_frame() {
        counter_.paints = 0;
        add_row();
        EXPECT_EQ(counter_.paints, 1);
        counter_.paints = 0;
    }

    QWidget window_;
    QTableWidget* table_ = new QTableWidget(0, 1, &window_);
    PaintCounter counter_{table_->viewport()};
};

TEST_F(Coalescing, RowsAreThereAtOnceAndPaintedWhenTheFrameEnds) {
    RepaintCoalescer coalescer(&window_, std::chrono::hours(1));
    start_frame();
    for (int i = 0; i < 20; ++i) add_row();
    EXPECT_EQ(counter_.paints, 0);
    EXPECT_TRUE(holding(coalescer));
    ASSERT_EQ(table_->rowCount(), 21);
    EXPECT_EQ(table_->item(20, 0)->text(), QStringLiteral("20"));
    flush(coalescer);
    EXPECT_FALSE(holding(coalescer));
    EXPECT_EQ(counter_.paints, 1);
}

// Drawing the window into a picture does not wait for the frame.
TEST_F(Coalescing, APictureOfTheWindowShowsEveryRowWhileThePaintWaits) {
    RepaintCoalescer coalescer(&window_, std::chrono::hours(1));
    start_frame();
    const QImage one_row = window_.grab().toImage();
    add_row();
    ASSERT_TRUE(holding(coalescer));
    const QImage held = window_.grab().toImage();
    EXPECT_NE(held, one_row);
    flush(coalescer);
    EXPECT_EQ(held, window_.grab().toImage());
}

TEST_F(Coalescing, AtMostOnePaintAFrameAndTheLastChangeIsPainted) {
    constexpr int kFrameMs = 20;
    RepaintCoalescer coalescer(&window_, std::chrono::milliseconds(kFrameMs));
    start_frame();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10 * kFrameMs) add_row();
    const qint64 spent = clock.elapsed();
    EXPECT_GE(table_->rowCount(), 10);
    EXPECT_LE(counter_.paints, spent / kFrameMs + 1);
    // The rows of the last frame are painted once it ends.
    const int painted = counter_.paints;
    EXPECT_TRUE(testing::wait_until([&] { return !holding(coalescer); }));
    EXPECT_TRUE(testing::wait_until([&] { return counter_.paints > painted; }));
    EXPECT_EQ(counter_.paints, painted + 1);
}

TEST_F(Coalescing, AChangeAfterAQuietFramePaintsAtOnce) {
    RepaintCoalescer coalescer(&window_, std::chrono::milliseconds(40));
    start_frame();
    add_row();
    EXPECT_TRUE(holding(coalescer));
    EXPECT_TRUE(testing::wait_until([&] { return counter_.paints == 1; }));
    testing::wait_in_event_loop(60);
    counter_.paints = 0;
    table_->viewport()->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter_.paints, 1);
    EXPECT_FALSE(holding(coalescer));
}

}  // namespace
}  // namespace tumbrix
