#pragma once
// The main window "网盘搜索器（Tumbrix2.3）" and its 23 controls. It owns the
// widgets and the window's events; the control operations other layers reach
// it with are implemented by WindowControls, which the window installs as the
// program's control host.
//
// The script host 脚本组件1 of the window's design has no widget here: the
// keyword is encoded by our own code (web/keyword_encoding.h).
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "app/startup_thread.h"
#include "app/window_layout.h"
#include "app/window_widgets.h"

namespace tumbrix {

class AllSourcesView;
class SourcesCheckDialog;
class WindowControls;

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    using StartupSequence = std::function<void()>;

    // `startup` runs on the start-up thread that the created event starts;
    // the program passes run_startup_sequence.
    explicit MainWindow(StartupSequence startup);
    // Destroying the window ends the program: shutdown is requested and the
    // start-up thread is waited for, its blocked calls released meanwhile.
    ~MainWindow() override;

    // Requests shutdown and waits up to `limit` for the start-up thread to
    // end. False when it is still running, stuck in something that does not
    // honour the shutdown request.
    bool finish_startup_thread(std::chrono::milliseconds limit);

    // "检查来源": checks the sources the window shows, in a dialog of lines
    // that fill as the verdicts come, for the keyword in the search box. A
    // check still running is stopped first.
    void check_sources();
    // The dialog of the newest check while it is open; nullptr otherwise.
    SourcesCheckDialog* sources_check() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Tests see the created event through main_window_testing.h.
    friend bool window_created(const MainWindow& window);

    void fit_outer_size();
    void count_rows_each_frame();
    void show_count(const QString& text);
    void on_created();
    void pick_first_shown_source();
    void offer_sources_check();
    void end_program_activity();

    WindowWidgets widgets_;
    WindowLayout layout_;
    std::unique_ptr<WindowControls> controls_;
    AllSourcesView* held_searches_ = nullptr;  // a child of the window
    StartupSequence startup_;
    std::unique_ptr<StartupThread> startup_thread_;
    QPointer<SourcesCheckDialog> sources_check_;
    bool created_ = false;
    bool outer_size_fitted_ = false;
};

}  // namespace tumbrix
