#include "app/result_rows.h"

namespace tumbrix {
namespace {

// The cells come from web pages: one that begins like a formula ("=", "+",
// "-", "@", tab, CR) gets a leading "'", so that a spreadsheet shows it as
// text instead of running it.
QString neutralised(QString cell) {
    static const QString formula_starts = QStringLiteral(u"=+-@\t\r");
    if (!cell.isEmpty() && formula_starts.contains(cell.front())) cell.prepend(u'\'');
    return cell;
}

QString tsv_cell(const QString& text) {
    QString cell = neutralised(text);
    for (QChar& c : cell) {
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    }
    return cell;
}

// Every cell quoted, so that no separator a spreadsheet may use (a comma, or
// the semicolon of many locales) splits it or leaves a formula open.
QString csv_cell(const QString& text) {
    QString cell = neutralised(text);
    cell.replace(QStringLiteral(u"\""), QStringLiteral(u"\"\""));
    return u'"' + cell + u'"';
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
