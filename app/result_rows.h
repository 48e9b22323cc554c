#pragma once
// Rows of the results list as text for other programs: tab-separated for the
// clipboard, CSV for a file a spreadsheet opens.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tumbrix {

// Both forms are read by spreadsheets, and the cells come from web pages: a
// cell that begins like a formula ("=", "+", "-", "@", tab, CR) gets a leading
// "'" so that a spreadsheet shows it as text instead of running it.

// One line per row, cells separated by tabs, lines by "\n". A tab or line
// break inside a cell becomes a space, so a cell never splits when pasted.
QString rows_as_tsv(const QList<QStringList>& rows);

// A CSV file: a UTF-8 byte-order mark (spreadsheet programs then read the
// Chinese as UTF-8), the header line, then one line per row, lines ended by
// CR LF. Every cell is quoted, its quotes doubled.
QByteArray rows_as_csv(const QStringList& header, const QList<QStringList>& rows);

}  // namespace tumbrix
