#pragma once
// The plain Qt program the results list is measured against: what a
// competent Qt developer writes first for a list of results that sorts and
// filters, a QTableView over a QSortFilterProxyModel over a
// QStandardItemModel. Each size cell carries its byte count for sorting; the
// filter is a fixed string over every column, letters in any case. The window
// holds what Tumbrix's window shows around its list while a search runs: a
// search box, a start button, a status text and a row count, with the list
// at the place, size, columns, row height and font of Tumbrix's.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QTableView>
#include <QWidget>
#include <string_view>

#include "app/qt_text.h"
#include "app/result_size.h"

namespace bench {

class PlainQtList : public QWidget {
  public:
    PlainQtList() {
        resize(554, 562);
        search_box.setParent(this);
        search_box.setGeometry(120, 104, 176, 26);
        button.setParent(this);
        button.setText(QStringLiteral(u"开始搜索"));
        button.setGeometry(304, 104, 56, 24);
        status.setParent(this);
        status.setText(QStringLiteral(u"状态："));
        status.setGeometry(0, 426, 140, 20);
        count.setParent(this);
        count.setGeometry(140, 426, 60, 20);
        filter.setParent(this);
        filter.setGeometry(112, 424 - 24, 432, 24);
        filter.hide();

        model.setColumnCount(3);
        model.setHorizontalHeaderLabels({QStringLiteral(u"资源文件名称"),
                                         QStringLiteral(u"文件大小"), QStringLiteral(u"地址")});
        proxy.setSourceModel(&model);
        proxy.setSortRole(Qt::UserRole);
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        QObject::connect(&filter, &QLineEdit::textChanged, &proxy,
                         &QSortFilterProxyModel::setFilterFixedString);

        view.setParent(this);
        view.setGeometry(112, 136, 432, 288);
        view.setModel(&proxy);
        view.setSortingEnabled(true);
        view.sortByColumn(-1, Qt::AscendingOrder);
        view.setColumnWidth(0, 180);
        view.setColumnWidth(1, 160);
        view.setColumnWidth(2, 200);
        view.verticalHeader()->hide();
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(20);
        view.setShowGrid(false);
        view.setWordWrap(false);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    // One row from the page's GBK bytes.
    void append_row(std::string_view name, std::string_view size, std::string_view link) {
        auto* size_item = new QStandardItem(decode(size));
        size_item->setData(
            static_cast<qlonglong>(tumbrix::size_in_bytes(size_item->text()).value_or(-1)),
            Qt::UserRole);
        model.appendRow(
            {new QStandardItem(decode(name)), size_item, new QStandardItem(decode(link))});
    }

    void clear() { model.removeRows(0, model.rowCount()); }

    QString decode(std::string_view gbk) {
        if (!gbk_.isValid()) return tumbrix::to_qstring(gbk);
        return gbk_.decode(QByteArrayView(gbk.data(), static_cast<qsizetype>(gbk.size())));
    }

    QLineEdit search_box;
    QPushButton button;
    QLabel status;
    QLabel count;
    QLineEdit filter;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTableView view;

  private:
    QStringDecoder gbk_{"GBK"};
};

}  // namespace bench
