// The controls of the main window: kind, name, place, size and content at
// start. Positions are relative to the control's container (the window or the
// group box named as its parent).
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QWebEngineView>

#include "app/busy_picture.h"
#include "app/flat_toolbar.h"
#include "app/hyperlink_label.h"
#include "app/image_button.h"
#include "app/period_timer.h"
#include "app/pictures.h"
#include "app/qt_text.h"
#include "app/results_list.h"
#include "app/results_model.h"
#include "app/search_control.h"
#include "app/source_buttons.h"
#include "app/window_layout.h"
#include "app/window_widgets.h"
#include "controls/controls.h"
#include "notice/adverts.h"
#include "platform/browser_box.h"
#include "sources/source_definitions.h"

namespace tumbrix {
namespace {

// Keeps a status bar part at the size the bar's layout gives it, so that a new
// text repaints the part only, without laying out the bar and measuring its
// texts again: the status changes several times a search. The size follows
// the bar's.
class PartOfFixedSize : public QObject {
  public:
    PartOfFixedSize(QStatusBar* bar, QWidget* part) : QObject(part), bar_(bar), part_(part) {
        bar->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == bar_ && event->type() == QEvent::Resize && bar_->layout()) {
            part_->setMinimumSize(0, 0);
            part_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            bar_->layout()->invalidate();
            bar_->layout()->activate();
            part_->setFixedSize(part_->size());
        }
        return false;
    }

  private:
    QStatusBar* bar_;
    QWidget* part_;
};

QGroupBox* group_box(const QString& name, QWidget* parent, QRect place) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}

QWebEngineView* browser_box(const QString& name, QWidget* parent, QRect place) {
    QWebEngineView* view = create_browser_box(parent);
    view->setObjectName(name);
    view->setGeometry(place);
    return view;
}

QPlainTextEdit* memo(const QString& name, QWidget* parent, QRect place) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->hide();
    return box;
}

}  // namespace

WindowWidgets build_window_widgets(QWidget* window) {
    using Kind = FlatToolbar::Kind;
    WindowWidgets w;

    // Top area.
    w.group_box2 = group_box(QStringLiteral(u"分组框2"), window, {0, 0, 544, 96});
    w.mode_bar =
        new FlatToolbar(QStringLiteral(u"工具条1"), {48, 48},
                        {{Kind::check, QStringLiteral(u"网盘搜索"), pictures::cloud_search(), true},
                         {Kind::check, QStringLiteral(u"种子搜索"), pictures::seed_search()},
                         {Kind::separator, {}, {}},
                         {Kind::plain, QStringLiteral(u"作者博客"), pictures::author_blog()}},
                        w.group_box2, QSize(56, 69));
    w.mode_bar->setGeometry(8, 16, 528, 69);
    QObject::connect(w.mode_bar, &FlatToolbar::button_clicked, window,
                     [](int i) { on_mode_button_clicked(i); });

    // The image buttons lie over the empty right-hand part of 工具条1.
    w.about_button = new QToolButton(w.group_box2);
    w.about_button->setObjectName(QStringLiteral(u"超级按钮2"));
    w.about_button->setAutoRaise(true);
    w.about_button->setFocusPolicy(Qt::NoFocus);
    w.about_button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    w.about_button->setIconSize({40, 40});
    w.about_button->setIcon(QIcon(pictures::about()));
    w.about_button->setText(QStringLiteral(u"关于作者"));
    w.about_button->setGeometry(184, 19, 56, 70);
    QObject::connect(w.about_button, &QToolButton::clicked, window, [] { on_about_clicked(); });

    w.advert_button = new ImageButton(QStringLiteral(u"超级按钮1"), w.group_box2);
    w.advert_button->set_picture(pictures::advert_placeholder());
    w.advert_button->setGeometry(248, 16, 288, 72);
    QObject::connect(w.advert_button, &ImageButton::clicked, window, [] { on_picture_ad_click(); });

    // Outside the group box's area, so it is never seen.
    w.popup_box = browser_box(QStringLiteral(u"超文本浏览框3"), w.group_box2, {488, 464, 32, 24});

    // Search area.
    w.group_box1 = group_box(QStringLiteral(u"分组框1"), window, {0, 96, 112, 328});
    // The designed buttons, then those of the sources a user's definitions
    // add and 全部来源.
    const SourceButtons sources = source_buttons(source_definitions());
    w.source_bar = new FlatToolbar(QStringLiteral(u"工具条2"), {15, 15}, sources.buttons, window);
    w.source_bar->setGeometry(16, 110, 80, 312);
    for (int i = 0; i < w.source_bar->button_count(); ++i) {
        const QString& description = sources.descriptions[static_cast<size_t>(i)];
        if (description.isEmpty()) continue;
        w.source_bar->button(i)->setAccessibleName(w.source_bar->button(i)->text());
        w.source_bar->button(i)->setAccessibleDescription(description);
    }
    QObject::connect(w.source_bar, &FlatToolbar::button_clicked, window,
                     [](int i) { on_source_button_clicked(i); });

    w.search_box = new QLineEdit(window);
    w.search_box->setObjectName(QStringLiteral(u"搜索框"));
    w.search_box->setGeometry(120, 104, 176, 26);
    w.search_box->setText(QStringLiteral(u"关键字"));
    QPalette dark_blue = w.search_box->palette();
    dark_blue.setColor(QPalette::Text, QColor(0, 0, 128));
    w.search_box->setPalette(dark_blue);
    w.search_box->installEventFilter(window);

    w.start_button = new QPushButton(QStringLiteral(u"开始搜索"), window);
    w.start_button->setObjectName(QStringLiteral(u"按钮1"));
    w.start_button->setGeometry(304, 104, 56, 24);
    QObject::connect(w.start_button, &QPushButton::clicked, window,
                     [] { on_start_button_clicked(); });

    w.results = new ResultsList(QStringLiteral(u"超级列表框1"), window);
    w.results->setGeometry(112, 136, 432, 288);
    w.results->rows().set_size_title(QStringLiteral(u"文件大小"));
    for (auto [title, width] :
         {std::pair{u"资源文件名称", 180}, {u"文件大小", 160}, {u"地址", 200}}) {
        const int column = w.results->rows().columnCount();
        w.results->rows().insert_column(column, QString::fromUtf16(title));
        w.results->setColumnWidth(column, width);
    }
    w.results->verticalHeader()->hide();
    w.results->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    w.results->verticalHeader()->setDefaultSectionSize(20);
    w.results->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    w.results->horizontalHeader()->setHighlightSections(false);
    w.results->setShowGrid(false);
    w.results->setWordWrap(false);
    w.results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The menu's "打开链接" hands the link over as a double-click does.
    w.results->set_link_opener([](const Text& link) { open_in_browser(link); });
    w.results->viewport()->installEventFilter(window);

    w.busy_picture = new BusyPicture(QStringLiteral(u"图片框1"), pictures::busy_frames(), window);
    w.busy_picture->setGeometry(264, 208, 96, 96);
    w.busy_picture->hide();

    // Bottom area.
    w.status_bar = new QStatusBar(window);
    w.status_bar->setObjectName(QStringLiteral(u"状态条1"));
    w.status_bar->setSizeGripEnabled(false);
    w.status_bar->setGeometry(0, 426, 200, 20);
    w.status_part0 = new QLabel(QStringLiteral(u"状态："), w.status_bar);
    w.status_part0->setObjectName(QStringLiteral(u"状态条1.0"));
    w.status_bar->addWidget(w.status_part0, 1);
    new PartOfFixedSize(w.status_bar, w.status_part0);
    // A part of its own beside the described one: the rows listed, and the
    // page while a search runs. The window places it at the bar's right end,
    // in the room part 0's text leaves (see MainWindow).
    w.status_count = new QLabel(w.status_bar);
    w.status_count->setObjectName(QStringLiteral(u"状态条1.行数"));
    w.status_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.status_count->hide();

    w.link_label = new HyperlinkLabel(QStringLiteral(u"超级链接框1"), window);
    w.link_label->setText(QStringLiteral(u"广告招租中.."));
    w.link_label->setGeometry(208, 424, 320, 24);

    w.web_advert = browser_box(QStringLiteral(u"超文本浏览框2"), window, {-8, 448, 664, 88});

    // Hidden and non-visual controls.
    w.reader_box = browser_box(QStringLiteral(u"超文本浏览框1"), window, {464, 72, 72, 16});
    w.reader_box->hide();
    w.memo1 = memo(QStringLiteral(u"编辑框1"), window, {312, 432, 24, 16});
    w.memo2 = memo(QStringLiteral(u"编辑框2"), window, {520, 72, 16, 16});

    w.text_ad_roll = new PeriodTimer(QStringLiteral(u"时钟1"), on_text_ad_roll_tick, window);
    w.next_text_ad = new PeriodTimer(QStringLiteral(u"时钟2"), on_next_text_ad_tick, window);
    w.spare_timer = new PeriodTimer(QStringLiteral(u"时钟3"), nullptr, window);
    w.picture_ad = new PeriodTimer(QStringLiteral(u"时钟4"), on_picture_ad_tick, w.group_box2);
    w.web_ad = new PeriodTimer(QStringLiteral(u"时钟5"), on_web_ad_tick, window);
    return w;
}

void follow_enlarged_window(WindowLayout& layout, const WindowWidgets& w) {
    using Follow = WindowLayout::Follow;
    layout.add(w.group_box2, Follow::grow_width);
    layout.add(w.group_box1, Follow::grow_height);
    layout.add(w.results, Follow::grow_both);
    layout.add(w.status_bar, Follow::move_down);
    layout.add(w.link_label, Follow::move_down);
    layout.add(w.memo1, Follow::move_down);
    layout.add(w.web_advert, Follow::move_down_wider);
    // The link, the longest text of a row, takes the list's extra width.
    layout.on_growth([list = w.results](QSize change) {
        const int link = list->rows().columnCount() - 1;
        if (link >= 0) list->setColumnWidth(link, list->columnWidth(link) + change.width());
    });
}

}  // namespace tumbrix
