#include "app/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <iterator>

#include "app/all_sources_view.h"
#include "app/flat_toolbar.h"
#include "app/hyperlink_label.h"
#include "app/look.h"
#include "app/main_window_testing.h"
#include "app/period_timer.h"
#include "app/pictures.h"
#include "app/qt_text.h"
#include "app/repaint_coalescer.h"
#include "app/results_list.h"
#include "app/results_model.h"
#include "app/search_control.h"
#include "app/sources_check_dialog.h"
#include "app/window_controls.h"
#include "app/window_keyboard.h"
#include "controls/controls.h"
#include "notice/advert_state.h"
#include "platform/lifetime.h"
#include "sources/search_state.h"
#include "sources/source_search.h"

namespace tumbrix {
namespace {

constexpr QPoint kOuterPosition(50, 50);
constexpr QSize kOuterSize(554, 562);
// The client area the controls were placed for: the outer size less the
// frame and title bar of the desktop the window was designed on.
constexpr QSize kDesignedClientSize(544, 528);

// A check without a keyword of the user's asks for one found on nearly every
// result page, as `tumbrix-sources check` does.
constexpr const char* kCheckKeyword = "电影";

// What the window calls a source: its button's caption (an added source's
// own, BT mode's mode button "种子搜索"), else its name in the definitions.
QString source_caption(const WindowWidgets& widgets, int32_t id, const Text& name,
                       const Text& caption) {
    QString shown = to_qstring(caption);
    if (id == kBtSourceId) shown = widgets.mode_bar->button(1)->text();
    for (size_t i = 0; shown.isEmpty() && i < std::size(kSourceOfButton); ++i) {
        QToolButton* button = widgets.source_bar->button(static_cast<int>(i));
        if (kSourceOfButton[i] == id && button) shown = button->text();
    }
    return shown.isEmpty() ? to_qstring(name) : shown;
}

// "千脑：页面格式可能已变", when a page of the search that ended read as
// drifted markup.
QString markup_hint(const WindowWidgets& widgets) {
    const MarkupDrift& drift = markup_drift_told();
    if (drift.source_id == 0) return {};
    return source_caption(widgets, drift.source_id, drift.source_name, drift.source_caption) +
           QStringLiteral(u"：页面格式可能已变");
}

}  // namespace

MainWindow::MainWindow(StartupSequence startup) : startup_(std::move(startup)) {
    setObjectName(QStringLiteral(u"主窗口"));
    setWindowTitle(QStringLiteral(u"网盘搜索器（Tumbrix2.3）"));
    setWindowIcon(pictures::window_icon());
    setFont(ui_font());
    widgets_ = build_window_widgets(this);
    set_up_keyboard(this, widgets_);
    name_for_screen_readers(widgets_);
    follow_enlarged_window(layout_, widgets_);
    controls_ = std::make_unique<WindowControls>(*this, widgets_, layout_);
    connect(widgets_.link_label, &HyperlinkLabel::clicked, this,
            [this] { controls_->open_in_browser(controls_->link_target(Control::超级链接框1)); });
    offer_sources_check();
    // Every control has its place in the designed client area; a smaller
    // window would cut off the status bar, the link and the advert strip.
    setMinimumSize(kDesignedClientSize);
    resize(kDesignedClientSize);
    move(kOuterPosition);
    install_control_host(controls_.get());
    held_searches_ = new AllSourcesView(this, widgets_.results);
    set_held_searches(held_searches_);
    count_rows_each_frame();
    // Rows arrive hundreds of times a second in a search; the window paints
    // them, and everything else that changed, at most once a display frame.
    new RepaintCoalescer(this);
}

MainWindow::~MainWindow() {
    watch_search_page({});
    held_searches_->stop();
    set_held_searches(nullptr);
    if (control_host() == controls_.get()) install_control_host(nullptr);
    // The start-up thread may still be using the window through calls already
    // under way, so the window lives until it has ended.
    while (!finish_startup_thread(std::chrono::seconds(1))) {
    }
}

bool MainWindow::finish_startup_thread(std::chrono::milliseconds limit) {
    end_program_activity();
    if (!startup_thread_) return true;
    // Calls of the start-up thread still waiting for the GUI thread are
    // dropped: each one then returns at once to its caller.
    return startup_thread_->wait_for_end(limit, [this] { controls_->drop_waiting_calls(); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fit_outer_size();
    if (!created_) {
        created_ = true;
        on_created();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_.apply(size());
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fit_outer_size();
}

// The frame is known only once the desktop has framed the window; without a
// frame (no window manager) the whole outer size is client area.
void MainWindow::fit_outer_size() {
    if (outer_size_fitted_ || !isVisible()) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    // The controls' places are those of this size; an enlarged window gives
    // the list and the advert strip more room.
    if (frame.isEmpty()) {
        layout_.set_reference(kOuterSize);
        if (size() != kOuterSize) resize(kOuterSize);
        return;
    }
    outer_size_fitted_ = true;
    layout_.set_reference(kOuterSize - frame);
    resize(kOuterSize - frame);
    move(kOuterPosition);
}

// Rows arrive hundreds of times a second: the count is written at most once
// a display frame, the rate at which the window paints, not for every row or
// page. A change of the described status text places the count again at
// once, so that a longer text never shares a frame with the count over it.
// The markup hint follows the search at once.
void MainWindow::count_rows_each_frame() {
    auto* later = new QTimer(this);
    later->setSingleShot(true);
    connect(later, &QTimer::timeout, this, [this] {
        const int rows = widgets_.results->rows().size();
        const int page = search_page();
        QString text;
        if (page > 0) {
            text = QStringLiteral(u"第 %1 页 · %2 条").arg(page).arg(rows);
        } else if (rows > 0) {
            text = QStringLiteral(u"共 %1 条").arg(rows);
        }
        show_count(text);
    });
    auto count = [later] {
        if (!later->isActive()) later->start(RepaintCoalescer::kFrame);
    };
    const ResultsModel* rows = &widgets_.results->rows();
    connect(rows, &QAbstractItemModel::rowsInserted, later, count);
    connect(rows, &QAbstractItemModel::modelReset, later, count);
    watch_search_page([this, count] {
        // A page's rows are shown whole when the next page starts or the
        // search ends, if the window has not handled its events meanwhile.
        widgets_.results->rows().show_new_rows();
        count();
        widgets_.results->set_markup_hint(markup_hint(widgets_));
    });
    // A shorter status text gives back the room a longer one took.
    controls_->watch_status([later] { later->start(0); });
}

// The count takes the bar's right end when part 0's text leaves it room, and
// stands back otherwise: the described texts are never cut short. The count
// keeps a fixed size, so a new count repaints its label only, without laying
// out the bar and measuring every text in it again.
void MainWindow::show_count(const QString& text) {
    QLabel* part0 = widgets_.status_part0;
    QLabel* count = widgets_.status_count;
    count->setText(text);
    if (!widgets_.status_bar->isVisible()) return;
    const QRect bar = widgets_.status_bar->contentsRect();
    const int width = count->fontMetrics().horizontalAdvance(text) + 8;
    const int text_end = part0->x() + part0->fontMetrics().horizontalAdvance(part0->text());
    const int end = bar.right() + 1;
    if (text.isEmpty() || text_end + width > end) {
        count->hide();
        return;
    }
    if (count->size() != QSize(width, bar.height())) count->setFixedSize(width, bar.height());
    count->move(end - width, bar.top());
    count->show();
}

// "检查来源" in the results list's menu, and in a menu of its own on the
// source toolbar, where a user who doubts a source looks.
void MainWindow::offer_sources_check() {
    widgets_.results->set_sources_checker([this] { check_sources(); });
    FlatToolbar* bar = widgets_.source_bar;
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& at) {
        QMenu menu(bar);
        menu.setObjectName(QStringLiteral(u"来源菜单"));
        menu.addAction(QStringLiteral(u"检查来源"), this, [this] { check_sources(); });
        menu.exec(bar->mapToGlobal(at));
    });
}

void MainWindow::check_sources() {
    if (sources_check_) sources_check_->close();
    std::vector<CheckedSource> sources;
    for (const SourceDefinition& d : all_search_sources(source_definitions()))
        sources.push_back({d, source_caption(widgets_, d.id, d.name, d.caption)});
    Text keyword = to_text(widgets_.search_box->text());
    if (keyword.empty()) keyword = kCheckKeyword;
    sources_check_ = new SourcesCheckDialog(std::move(sources), std::move(keyword), this);
    sources_check_->setAttribute(Qt::WA_DeleteOnClose);
    sources_check_->show();
    sources_check_->start();
}

SourcesCheckDialog* MainWindow::sources_check() const {
    return sources_check_;
}

void MainWindow::on_created() {
    // Keys typed at once go to the search box; its text is selected, so they
    // replace the hint.
    widgets_.search_box->setFocus(Qt::OtherFocusReason);
    widgets_.search_box->selectAll();
    apply_look();
    choose_start_mode_and_source();
    pick_first_shown_source();
    reset_advert_state();  // both advert indexes start at 0
    startup_thread_ = std::make_unique<StartupThread>(startup_);
}

// 讯6, checked at start, may be switched off: the first button shown is
// picked instead, as a click would pick it (新浪爱问 without its hint).
void MainWindow::pick_first_shown_source() {
    FlatToolbar* bar = widgets_.source_bar;
    if (!bar->button(0)->isHidden()) return;
    for (int i = 1; i < bar->button_count(); ++i) {
        QToolButton* b = bar->button(i);
        if (b->isHidden()) continue;
        b->setChecked(true);
        if (i < static_cast<int>(std::size(kSourceOfButton)))
            search_state().current_source = kSourceOfButton[i];
        else
            on_source_button_clicked(i);
        return;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    end_program_activity();
    QWidget::closeEvent(event);
}

// Closing the window ends the program: every wait ends, every search loop
// stops after the pass under way, no timer ticks again and the start-up
// thread's message boxes go.
void MainWindow::end_program_activity() {
    request_shutdown();
    if (sources_check_) sources_check_->stop();
    stop_all_searches();
    held_searches_->stop();
    for (PeriodTimer* timer : widgets_.timers()) timer->set_period(0);
    controls_->close_open_messages();
}

// The filter sees a press before the box does, even while the box is
// disabled: a press on the greyed-out box during a search leaves the keyword
// the search's later pages ask for. Only the left button empties the box or
// opens a row's link.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool left_button = (event->type() == QEvent::MouseButtonPress ||
                              event->type() == QEvent::MouseButtonDblClick) &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (watched == widgets_.search_box && event->type() == QEvent::MouseButtonPress &&
        left_button && widgets_.search_box->isEnabled()) {
        on_search_box_pressed();
    } else if (watched == widgets_.results->viewport() &&
               event->type() == QEvent::MouseButtonDblClick && left_button) {
        on_results_double_clicked();
    }
    return QWidget::eventFilter(watched, event);
}

bool window_created(const MainWindow& window) {
    return window.created_;
}

}  // namespace tumbrix
