// The demo build's whole job, shown without a user: the window against the
// simulated web, one search in every source the window offers and one in BT
// mode, the sources a user's sources.toml adds and 全部来源, then a search
// whose page drifted and 检查来源 over every source. Each search's rows are
// printed as a table (UTF-8) and each step is saved as a picture in <folder>, whose path is
// printed:
//   tumbrix_demo_tour <folder> [keyword]
// The keyword (UTF-8) defaults to 网盘. Run by tools/demo.sh on a virtual X
// server when there is no display, or with --tour.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flat_toolbar.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/message_box_testing.h"
#include "app/qt_text.h"
#include "app/results_list.h"
#include "app/results_model.h"
#include "app/source_buttons.h"
#include "app/sources_check_dialog.h"
#include "notice/startup_sequence.h"
#include "sources/definitions_file.h"
#include "sources/program_values.h"

namespace {

using namespace tumbrix;

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool wait_for(const std::function<bool()>& done, int limit_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limit_ms) settle(20);
    return done();
}

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
}

// Columns a character takes on a terminal: two for the wide East Asian
// ranges, one otherwise.
int columns_of(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

// `text` cut to at most `width` columns ("…" marks a cut) and padded to it.
QString fitted(const QString& text, int width) {
    const QList<uint> chars = text.toUcs4();
    int whole = 0;
    for (uint c : chars) whole += columns_of(c);
    QString out;
    int used = 0;
    for (uint c : chars) {
        const int w = columns_of(c);
        if (whole > width && used + w > width - 1) {
            out += QStringLiteral(u"…");
            ++used;
            break;
        }
        const char32_t one = c;
        out += QString::fromUcs4(&one, 1);
        used += w;
    }
    return out + QString(std::max(0, width - used), u' ');
}

// The rows of the results list as a table, in the order shown: the name and
// size cut to fit, the link (the last column) whole.
void print_rows(const ResultsList& list) {
    const ResultsModel& rows = list.rows();
    const int columns = rows.columnCount();
    auto line = [&](const std::function<QString(int)>& cell) {
        QString out;
        for (int c = 0; c < columns; ++c) {
            const bool last = c + 1 == columns;
            out += last ? cell(c) : fitted(cell(c), c == 0 ? 44 : 12) + QStringLiteral(u"  ");
        }
        say(out.trimmed());
    };
    line([&](int c) { return rows.title(c); });
    for (int row : list.shown_rows()) line([&](int c) { return rows.cell_text(row, c); });
}

class Tour {
  public:
    Tour(MainWindow& window, QString folder) : window_(window), folder_(std::move(folder)) {}

    bool save(const QString& name) { return save_widget(window_, name); }

    bool save_widget(QWidget& widget, const QString& name) {
        const QString path = QDir(folder_).absoluteFilePath(name);
        if (!widget.grab().save(path, "PNG")) {
            say(QStringLiteral(u"cannot write %1").arg(path));
            return false;
        }
        say(QStringLiteral(u"picture: %1").arg(path));
        return true;
    }

    // The whole screen, for what lies outside the window (an open menu).
    bool save_screen(const QString& name) {
        const QString path = QDir(folder_).absoluteFilePath(name);
        const QRect area = window_.frameGeometry().adjusted(0, 0, 200, 0);
        if (!window_.screen()
                 ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                 .save(path, "PNG")) {
            say(QStringLiteral(u"cannot write %1").arg(path));
            return false;
        }
        say(QStringLiteral(u"picture: %1").arg(path));
        return true;
    }

    // The context menu of the list's third row, open.
    bool show_row_menu(const QString& name) {
        auto* list = child<ResultsList>(u"超级列表框1");
        const int row = std::min(2, list->rows().rowCount() - 1);
        if (row < 0) return save_screen(name);
        list->selectRow(row);
        std::unique_ptr<QMenu> menu(list->make_context_menu(list->shown_rows().at(row)));
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        menu->popup(list->viewport()->mapToGlobal(cell.center()));
        settle(400);
        const bool saved = save_screen(name);
        menu->close();
        return saved;
    }

    template <typename W>
    W* child(const char16_t* name) const {
        return window_.findChild<W*>(QString::fromUtf16(name));
    }

    // A whole search as the user runs it: the search loop runs inside the
    // click. A portal search that ran out keeps the running look until the
    // next click, which the user gives to stop it.
    bool search(const QString& what, const QString& keyword, const QString& picture) {
        auto* start = child<QPushButton>(u"按钮1");
        auto* list = child<ResultsList>(u"超级列表框1");
        child<QLineEdit>(u"搜索框")->setText(keyword);
        say(QString());
        say(QStringLiteral(u"== %1, keyword %2").arg(what, keyword));
        // While the first page is awaited the window shows its running look.
        bool running_saved = !want_running_picture_;
        QTimer watch;
        // The count follows the rows within a display frame: the picture is
        // taken once it has caught up.
        const auto* count = child<QLabel>(u"状态条1.行数");
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const int rows = list->rows().rowCount();
            if (running_saved || rows == 0 || start->text() == QStringLiteral(u"开始搜索") ||
                !count->text().contains(QStringLiteral(u"%1 条").arg(rows)))
                return;
            running_saved = true;
            save(QStringLiteral(u"running.png"));
        });
        watch.start(5);
        start->click();
        watch.stop();
        want_running_picture_ = want_running_picture_ && !running_saved;
        if (start->text() != QStringLiteral(u"开始搜索")) start->click();
        // The count and the line below the rows follow within a display frame.
        settle(50);
        print_rows(*list);
        say(QStringLiteral(u"%1 rows").arg(list->rows().rowCount()));
        return save(picture);
    }

    // A search the window runs on threads of its own (an added source's, or
    // 全部来源's): the click returns at once and the search has ended when
    // the button reads "开始搜索" again. Mid-way, once rows are listed, the
    // window is saved as `running_picture`; then each source's line is
    // printed below the rows.
    bool held_search(QToolButton* button, const QString& keyword, const QString& running_picture,
                     const QString& picture) {
        auto* start = child<QPushButton>(u"按钮1");
        auto* list = child<ResultsList>(u"超级列表框1");
        button->click();
        child<QLineEdit>(u"搜索框")->setText(keyword);
        say(QString());
        say(QStringLiteral(u"== %1, keyword %2").arg(button->text(), keyword));
        start->click();
        bool running_saved = running_picture.isEmpty();
        const bool ended = wait_for(
            [&] {
                if (start->text() == QStringLiteral(u"开始搜索")) return true;
                if (!running_saved && list->rows().rowCount() > 0)
                    running_saved = save(running_picture);
                return false;
            },
            120000);
        if (!ended) {
            say(QStringLiteral(u"the search did not end; stopped"));
            start->click();
        }
        print_rows(*list);
        say(QStringLiteral(u"%1 rows").arg(list->rows().rowCount()));
        for (const QLabel* line : child<QWidget>(u"来源结果")->findChildren<QLabel*>())
            say(QStringLiteral(u"  ") + line->text());
        return save(picture) && ended;
    }

  private:
    MainWindow& window_;
    QString folder_;
    bool want_running_picture_ = true;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tumbrix_demo_tour <folder> [keyword]\n");
        return 2;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    prepare_process_values();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString keyword = argc == 3 ? QString::fromUtf8(argv[2]) : QStringLiteral(u"网盘");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tumbrix_demo_tour: cannot make %s\n", argv[1]);
        return 1;
    }
    // The hint of 新浪爱问 is a message box; the tour reads it out and answers OK.
    set_message_responder([](const MessageRequest& request) {
        say(QStringLiteral(u"message box: %1").arg(to_qstring(request.text)));
        return 0;
    });
    // The user's source definitions, as the program reads them at start.
    const Text refused = load_user_source_definitions();
    if (!refused.empty()) say(QStringLiteral(u"message box: %1").arg(to_qstring(refused)));

    int code = 0;
    {
        MainWindow window(run_startup_sequence);
        window.show();
        Tour tour(window, folder);

        // The first roll shows the label's own caption; the first text advert
        // follows after the rest, together with the first picture advert.
        auto* label = tour.child<QWidget>(u"超级链接框1");
        const QString own_caption = QStringLiteral(u"广告招租中..");
        const bool rolled = wait_for(
            [&] { return label->property("text").toString() != own_caption && label->y() == 424; },
            20000);
        if (!rolled) {
            say(QStringLiteral(u"the start-up adverts did not start"));
            code = 1;
        }
        settle(1000);  // the web advert paints late
        if (!tour.save(QStringLiteral(u"adverts.png"))) code = 1;

        auto* modes = tour.child<FlatToolbar>(u"工具条1");
        auto* sources = tour.child<FlatToolbar>(u"工具条2");
        const struct {
            int button;
            const char16_t* picture;
        } stops[] = {{0, u"xun6.png"}, {1, u"115.png"},     {2, u"namipan.png"},
                     {3, u"sina.png"}, {4, u"rayfile.png"}, {5, u"portal.png"}};
        for (const auto& stop : stops) {
            QToolButton* button = sources->button(stop.button);
            button->click();
            if (!tour.search(button->text(), keyword, QString::fromUtf16(stop.picture))) code = 1;
        }
        modes->button(1)->click();
        if (!tour.search(modes->button(1)->text(), keyword, QStringLiteral(u"bt.png"))) code = 1;

        // Back to a cloud-disk search: the list sorted by size, a row's menu
        // and the window enlarged.
        modes->button(0)->click();
        sources->button(0)->click();
        if (!tour.search(sources->button(0)->text(), keyword, QStringLiteral(u"xun6-again.png")))
            code = 1;
        auto* list = tour.child<ResultsList>(u"超级列表框1");
        list->sort_by(1, Qt::DescendingOrder);
        say(QStringLiteral(u"sorted by size, largest first"));
        if (!tour.show_row_menu(QStringLiteral(u"menu.png"))) code = 1;
        // The sources a user's sources.toml adds have buttons of their own
        // after the designed ones, and 全部来源, the last, searches every
        // source whose button is shown at once: rows naming their sources,
        // a line per source telling how it went.
        for (int i = kDesignedSourceButtons; i + 1 < sources->button_count(); ++i) {
            QToolButton* added = sources->button(i);
            if (added->isHidden()) continue;
            if (!tour.held_search(added, keyword, {}, QStringLiteral(u"added-%1.png").arg(i)))
                code = 1;
        }
        if (!tour.held_search(sources->button(sources->button_count() - 1), keyword,
                              QStringLiteral(u"all-sources-running.png"),
                              QStringLiteral(u"all-sources.png")))
            code = 1;
        window.resize(window.size() + QSize(400, 200));
        settle(800);
        say(QStringLiteral(u"the window enlarged by 400 x 200"));
        if (!tour.save(QStringLiteral(u"enlarged.png"))) code = 1;

        // Baidu's titles in <h2> for "demo newmarkup": 115网盘 lists nothing,
        // and the line below the rows says its page may have changed.
        sources->button(1)->click();
        if (!tour.search(sources->button(1)->text(), QStringLiteral(u"demo newmarkup"),
                         QStringLiteral(u"markup-hint.png")))
            code = 1;
        const auto* hint = tour.child<QLabel>(u"超级列表框1.警告");
        say(QStringLiteral(u"below the rows: %1")
                .arg(hint->isVisible() ? hint->text() : QString()));

        // 检查来源 for the same keyword: a line per source as its verdict comes.
        window.check_sources();
        SourcesCheckDialog* check = window.sources_check();
        if (!wait_for([check] { return check->pending() == 0; }, 120000)) code = 1;
        settle(300);
        const auto* lines = check->findChild<QTreeWidget*>(QStringLiteral(u"检查来源.结果"));
        for (int i = 0; lines && i < lines->topLevelItemCount(); ++i)
            say(lines->topLevelItem(i)->text(0) + QStringLiteral(u"  ") +
                lines->topLevelItem(i)->text(1));
        if (!tour.save_widget(*check, QStringLiteral(u"check.png"))) code = 1;
        window.close();
    }
    return code;
}
