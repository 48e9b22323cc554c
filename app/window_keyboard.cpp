#include "app/window_keyboard.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QWebEngineView>

#include "app/busy_picture.h"
#include "app/flat_toolbar.h"
#include "app/hyperlink_label.h"
#include "app/image_button.h"
#include "app/results_list.h"

namespace tumbrix {
namespace {

// A browser box and every widget Chromium puts inside it stay out of the
// keyboard's way: its focus proxy appears only once a page is shown.
class OutOfTabChain : public QObject {
  public:
    explicit OutOfTabChain(QWidget* box) : QObject(box) {
        box->setFocusPolicy(Qt::NoFocus);
        for (QWidget* inner : box->findChildren<QWidget*>()) inner->setFocusPolicy(Qt::NoFocus);
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) static_cast<QWidget*>(child)->setFocusPolicy(Qt::NoFocus);
        }
        return false;
    }
};

}  // namespace

void set_up_keyboard(QWidget* window, const WindowWidgets& w) {
    // Enter in the search box is a click on 按钮1; Escape stops a running
    // search as a click on "停止搜索" does.
    QObject::connect(w.search_box, &QLineEdit::returnPressed, w.start_button, &QPushButton::click);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral(u"Esc"));
    QObject::connect(escape, &QShortcut::activated, w.start_button, [button = w.start_button] {
        if (button->text() != QStringLiteral(u"开始搜索")) button->click();
    });

    w.about_button->setFocusPolicy(Qt::TabFocus);
    for (QWebEngineView* box : {w.reader_box, w.web_advert, w.popup_box}) new OutOfTabChain(box);

    QWidget* chain[] = {w.mode_bar,   w.about_button, w.advert_button, w.source_bar,
                        w.search_box, w.start_button, w.results};
    for (size_t i = 1; i < std::size(chain); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void name_for_screen_readers(const WindowWidgets& w) {
    w.mode_bar->setAccessibleName(QStringLiteral(u"搜索方式"));
    w.source_bar->setAccessibleName(QStringLiteral(u"网盘来源"));
    w.advert_button->setAccessibleName(QStringLiteral(u"图片广告"));
    w.search_box->setAccessibleName(QStringLiteral(u"关键字"));
    w.busy_picture->setAccessibleName(QStringLiteral(u"正在搜索"));
    // 按钮1 keeps no name of its own: its caption, "开始搜索" or "停止搜索", is
    // what a screen reader announces. The results list names itself.
}

}  // namespace tumbrix
