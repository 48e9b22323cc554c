#include "app/result_rows.h"

namespace tumbrix {
namespace {

QString tsv_cell(QString cell) {
    for (QChar& c : cell) {
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    }
    return cell;
}

QString csv_cell(QString cell) {
    static const QString formula_starts = QStringLiteral(u"=+-@\t\r");
    if (!cell.isEmpty() && formula_starts.contains(cell.front())) cell.prepend(u'\'');
    if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') ||
        cell.contains(u'\r')) {
        cell.replace(QStringLiteral(u"\""), QStringLiteral(u"\"\""));
        cell = u'"' + cell + u'"';
    }
    return cell;
}

QString csv_line(const QStringList& cells) {
    QStringList quoted;
    for (const QString& cell : cells) quoted << csv_cell(cell);
    return quoted.join(u',') + QStringLiteral(u"\r\n");
}

}  // namespace

QString rows_as_tsv(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row) cells << tsv_cell(cell);
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

QByteArray rows_as_csv(const QStringList& header, const QList<QStringList>& rows) {
    QString text = csv_line(header);
    for (const QStringList& row : rows) text += csv_line(row);
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace tumbrix
