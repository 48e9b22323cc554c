// The results list at scale: Tumbrix's window against the plain Qt program
// (bench/plain_qt_list.h), side by side in one run, each operation timed
// until its paint is done:
//   a header click sorting the rows by size                  goal: at most 1.5x
//   one filter keystroke, on the list as the first search     goal: at most 1.5x
//     after start leaves it (never cleared) and later
//   closing the filter (Escape)
//   clearing the list for a new search                        goal: at most 1.5x
//   heap per row                                              goal: at most 1.2 KB
// The rows go in as the passes write them, GBK bytes through list_insert_row
// and list_set_cell; the plain program decodes the same bytes. 37.5 % of the
// names hold the filtered character. The two sides take turns going first
// from one round to the next; round 1 is the first search after start, the
// median of the later rounds is "later".
//   results_list_bench [rows, default 100000] [rounds, default 4]
// Run it as `chrt -f 10 results_list_bench` on a shared machine.
#include <malloc.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/repaint_coalescer.h"
#include "app/repaint_coalescer_testing.h"
#include "app/results_list.h"
#include "app/results_list_testing.h"
#include "controls/controls.h"
#include "plain_qt_list.h"
#include "sources/program_values.h"
#include "window_environment.h"

namespace {

using namespace tumbrix;
using Clock = std::chrono::steady_clock;

struct Row {
    Text name, size, link;
};

std::vector<Row> make_rows(int n) {
    std::mt19937 random(7);
    const char16_t* tags[] = {u"无损", u"精选", u"全集",   u"高清",
                              u"合集", u"珍藏", u"第一集", u"完整"};
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(n));
    char buffer[96];
    for (int i = 0; i < n; ++i) {
        Row row;
        row.name = to_text(QStringLiteral(u"电影 hits%1_%2_%3.avi")
                               .arg(i)
                               .arg(QString::fromUtf16(tags[i % 8]))
                               .arg(i % 100, 2, 10, QLatin1Char('0')));
        const unsigned pick = random() % 16;
        if (pick == 0) {
            row.size = to_text(QStringLiteral(u"不详"));
        } else if (pick < 6) {
            std::snprintf(buffer, sizeof buffer, "%uKB",
                          static_cast<unsigned>(random() % 1000 + 1));
            row.size = buffer;
        } else if (pick < 14) {
            std::snprintf(buffer, sizeof buffer, "%.1fMB", (random() % 100000) / 10.0);
            row.size = buffer;
        } else {
            std::snprintf(buffer, sizeof buffer, "%.2f GB", (random() % 1000) / 100.0);
            row.size = buffer;
        }
        std::snprintf(buffer, sizeof buffer, "http://127.0.0.1:18080/115/file/%08x",
                      static_cast<unsigned>(random()));
        row.link = buffer;
        rows.push_back(std::move(row));
    }
    return rows;
}

size_t heap_in_use() {
    return mallinfo2().uordblks;
}

// What one side does; each step ends when its paint is done.
struct Side {
    const char* name;
    std::function<void(const std::vector<Row>&)> fill;
    std::function<void()> sort_by_size;
    std::function<void()> open_filter;  // not timed: Ctrl+F
    std::function<void()> type_filter;  // one keystroke
    std::function<void()> close_filter;
    std::function<void()> clear;
    std::function<void()> settle;
};

enum Step { kFill, kSort, kKeystroke, kClose, kClear, kSteps };
const char* kStepNames[] = {"fill", "sort by size", "filter keystroke", "filter close (Escape)",
                            "clear"};

struct Timings {
    std::vector<double> ms[kSteps];
    double bytes_per_row = 0;
};

double timed_ms(const std::function<void()>& step, const Side& side) {
    const auto start = Clock::now();
    step();
    side.settle();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void run_round(const Side& side, const std::vector<Row>& rows, Timings& t, bool measure_heap) {
    side.settle();
    const size_t before = heap_in_use();
    t.ms[kFill].push_back(timed_ms([&] { side.fill(rows); }, side));
    if (measure_heap)
        t.bytes_per_row =
            static_cast<double>(heap_in_use() - before) / static_cast<double>(rows.size());
    t.ms[kSort].push_back(timed_ms(side.sort_by_size, side));
    side.open_filter();
    side.settle();
    t.ms[kKeystroke].push_back(timed_ms(side.type_filter, side));
    t.ms[kClose].push_back(timed_ms(side.close_filter, side));
    t.ms[kClear].push_back(timed_ms(side.clear, side));
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double later(const std::vector<double>& v) {
    return v.size() > 1 ? median({v.begin() + 1, v.end()}) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench::prepare_window_environment();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::max(2, std::atoi(argv[2])) : 4;
    const std::vector<Row> rows = make_rows(n);

    prepare_process_values();
    auto window = std::make_unique<MainWindow>([] {});
    window->show();
    auto* list = window->findChild<ResultsList*>(QString::fromUtf16(u"超级列表框1"));
    auto* coalescer = window->findChild<RepaintCoalescer*>();
    const Side tumbrix{
        "Tumbrix",
        [](const std::vector<Row>& all) {
            for (const Row& r : all) {
                const int row = list_insert_row();
                list_set_cell(row, 0, r.name);
                list_set_cell(row, 1, r.size);
                list_set_cell(row, 2, r.link);
            }
        },
        // A header click: ascending, then descending, by turns.
        [&] { emit list->horizontalHeader()->sectionClicked(1); },
        [&] { list->open_filter(); },
        [&] { filter_line(*list)->insert(QStringLiteral(u"集")); },
        [&] { list->close_filter(); },
        [] { list_clear(); },
        [&] {
            QCoreApplication::processEvents();
            flush(*coalescer);
            QCoreApplication::processEvents();
        },
    };

    bench::PlainQtList plain;
    plain.show();
    Qt::SortOrder plain_order = Qt::AscendingOrder;
    const Side bare{
        "plain Qt",
        [&](const std::vector<Row>& all) {
            for (const Row& r : all) plain.append_row(r.name, r.size, r.link);
        },
        [&] {
            plain.view.sortByColumn(1, plain_order);
            plain_order =
                plain_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        },
        [&] { plain.filter.show(); },
        [&] { plain.filter.insert(QStringLiteral(u"集")); },
        [&] {
            plain.filter.clear();
            plain.filter.hide();
        },
        [&] { plain.clear(); },
        [] {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        },
    };

    Timings times[2];
    const Side* sides[2] = {&tumbrix, &bare};
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            const int side = (round + i) % 2;
            run_round(*sides[side], rows, times[side], round == 0);
        }
    }

    std::printf("%d rows, %d rounds; ms, Tumbrix / plain Qt\n", n, rounds);
    std::printf("%-24s %12s %12s %8s   %12s %12s %8s\n", "", "first T", "first P", "ratio",
                "later T", "later P", "ratio");
    for (int step = 0; step < kSteps; ++step) {
        const double ft = times[0].ms[step][0], fp = times[1].ms[step][0];
        const double lt = later(times[0].ms[step]), lp = later(times[1].ms[step]);
        std::printf("%-24s %12.1f %12.1f %8.2f   %12.1f %12.1f %8.2f\n", kStepNames[step], ft, fp,
                    ft / fp, lt, lp, lt / lp);
    }
    std::printf("heap per row: Tumbrix %.0f B, plain Qt %.0f B (goal: Tumbrix <= 1200 B)\n",
                times[0].bytes_per_row, times[1].bytes_per_row);
    auto all_median = [&](int side, int step) { return median(times[side].ms[step]); };
    std::printf("sort by size: %.2f (goal <= 1.5)\n", all_median(0, kSort) / all_median(1, kSort));
    std::printf("filter keystroke, first search after start: %.2f, later: %.2f (goal <= 1.5)\n",
                times[0].ms[kKeystroke][0] / times[1].ms[kKeystroke][0],
                later(times[0].ms[kKeystroke]) / later(times[1].ms[kKeystroke]));
    std::printf("clear: %.2f (goal <= 1.5)\n", all_median(0, kClear) / all_median(1, kClear));

    window.reset();
    release_process_values();
    return 0;
}
