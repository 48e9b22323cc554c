// Result sizes as byte counts, and rows as clipboard and CSV text.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/result_rows.h"
#include "app/result_size.h"

namespace tumbrix {
namespace {

// Builds a QString from a UTF-16 literal, so the Chinese cells below keep their exact characters
// whatever narrow encoding the source file is read in.
QString q(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Binary units: each step multiplies by 1024, so "12.5 MB" is expected as 12.5 * 1048576 =
// 13107200 bytes and "1.5 TB" as one more step of 1024 above kGB.
constexpr double kKB = 1024.0;
constexpr double kMB = kKB * 1024;
constexpr double kGB = kMB * 1024;

// Each case pairs a cell as a result page might write it with the byte count expected, or nullopt
// where no size can be read. The accepted cells show markup and entities stripped, units in any
// case with or without a space, thousands commas, and a bare number taken as bytes. A comma used
// as a decimal point, a minus sign, extra words, two points and an unknown unit all give nullopt.
TEST(ResultSize, ReadsTheSizesResultPagesGive) {
    const struct {
        const char16_t* cell;
        std::optional<double> bytes;
    } cases[] = {
        {u"12.5 MB", 12.5 * kMB},
        {u"700 KB", 700 * kKB},
        {u"1.1 GB", 1.1 * kGB},
        {u"<b>3.0 MB</b>", 3.0 * kMB},
        {u"378.8MB", 378.8 * kMB},
        {u"  2 gb ", 2 * kGB},
        {u"1,024 KB", 1024 * kKB},
        {u"5 KiB", 5 * kKB},
        {u"3M", 3 * kMB},
        {u"1.5 TB", 1.5 * kGB * 1024},
        {u"512 B", 512},
        {u"512 bytes", 512},
        {u"512字节", 512},
        {u"4096", 4096},
        {u"<font color=red>12&nbsp;KB</font>", 12 * kKB},
        {u"不详", std::nullopt},
        {u"", std::nullopt},
        {u"MB", std::nullopt},
        {u"12.5 XB", std::nullopt},
        {u"about 3 MB", std::nullopt},
        {u"1.2.3 MB", std::nullopt},
        {u"12,5 MB", std::nullopt},
        {u"-3 MB", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString cell = QString::fromUtf16(c.cell);
        SCOPED_TRACE(cell.toStdString());
        const std::optional<double> bytes = size_in_bytes(cell);
        // Presence is asserted before the value is compared, so a wrong nullopt stops the case
        // before the dereference below.
        ASSERT_EQ(bytes.has_value(), c.bytes.has_value());
        if (bytes) {
            // A near-equality check, since values such as 1.1 * kGB are products of floating-point
            // numbers.
            EXPECT_DOUBLE_EQ(*bytes, *c.bytes);
        }
    }
}

// The unreadable cells sort after every readable size. Because stable_sort keeps equal elements in
// input order, "不详" stays ahead of "garbage" as it was given.
TEST(ResultSize, MixedUnitsOrderByBytesAndUnknownSizesGoLast) {
    std::vector<QString> cells = {q(u"1.1 GB"),  q(u"不详"),    q(u"700 KB"), q(u"<b>3.0 MB</b>"),
                                  q(u"12.5 MB"), q(u"garbage"), q(u"900 KB")};
    std::stable_sort(cells.begin(), cells.end(),
                     [](const QString& a, const QString& b) { return size_before(a, b); });
    const std::vector<QString> expected = {q(u"700 KB"),  q(u"900 KB"), q(u"<b>3.0 MB</b>"),
                                           q(u"12.5 MB"), q(u"1.1 GB"), q(u"不详"),
                                           q(u"garbage")};
    EXPECT_EQ(cells, expected);
}

TEST(ResultRows, TabSeparatedTextKeepsEachCellInItsPlace) {
    // Rows are joined by a line feed with no trailing one. Inside a cell, a tab, a carriage return
    // and a line feed each become one space, so "two\tcells\r\nin one" gives "two cells  in one"
    // with two spaces. An empty cell leaves two tabs side by side.
    const QString text = rows_as_tsv({{q(u"网盘资料.rar"), q(u"12.5 MB"), q(u"http://a/1")},
                                      {q(u"two\tcells\r\nin one"), q(u""), q(u"http://a/2")}});
    EXPECT_EQ(text, q(u"网盘资料.rar\t12.5 MB\thttp://a/1\ntwo cells  in one\t\thttp://a/2"));
}

// The header row comes first and every row, the last included, ends in CR LF. A quote inside a
// cell is doubled, and a line feed inside a quoted cell is kept as it is.
TEST(ResultRows, CsvIsUtf8WithAByteOrderMarkAndEveryCellQuoted) {
    const QByteArray csv =
        rows_as_csv({q(u"资源文件名称"), q(u"文件大小"), q(u"地址")},
                    {{q(u"网盘\"精选\", 第1部"), q(u"12.5 MB"), q(u"http://a/1")},
                     {q(u"line\nbreak"), q(u""), q(u"http://a/2")}});
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "\"\xE8\xB5\x84\xE6\xBA\x90\xE6\x96\x87\xE4\xBB\xB6\xE5\x90\x8D\xE7\xA7\xB0\","  // 资源文件名称
        "\"\xE6\x96\x87\xE4\xBB\xB6\xE5\xA4\xA7\xE5\xB0\x8F\","         // 文件大小
        "\"\xE5\x9C\xB0\xE5\x9D\x80\"\r\n"                              // 地址
        "\"\xE7\xBD\x91\xE7\x9B\x98\"\"\xE7\xB2\xBE\xE9\x80\x89\"\", "  // "网盘""精选"",
        "\xE7\xAC\xAC"
        "1\xE9\x83\xA8\",\"12.5 MB\",\"http://a/1\"\r\n"  // 第1部"
        "\"line\nbreak\",\"\",\"http://a/2\"\r\n";
    EXPECT_EQ(csv, expected);
}

// Both the file and the clipboard go to spreadsheets: a cell that begins like
// a formula stays text, and a semicolon (the list separator of many locales)
// stays inside its quoted cell.
TEST(ResultRows, CellsThatLookLikeFormulasStayText) {
    // Cells that start with =, +, -, @ or a tab gain a leading apostrophe. A cell that only
    // contains such characters after its first one, such as "film;=1+2;x" or "plain=1", is left
    // alone.
    const QList<QStringList> rows = {{q(u"=HYPERLINK(\"http://x\")")},
                                     {q(u"+1")},
                                     {q(u"-2")},
                                     {q(u"@SUM(A1)")},
                                     {q(u"\t=1")},
                                     {q(u"film;=1+2;x")},
                                     {q(u"plain=1")}};
    EXPECT_EQ(rows_as_csv({q(u"a")}, rows),
              QByteArray("\xEF\xBB\xBF"
                         "\"a\"\r\n\"'=HYPERLINK(\"\"http://x\"\")\"\r\n\"'+1\"\r\n\"'-2\"\r\n"
                         "\"'@SUM(A1)\"\r\n\"'\t=1\"\r\n\"film;=1+2;x\"\r\n\"plain=1\"\r\n"));
    // In the tab-separated text the tab-led cell keeps its apostrophe, and its tab becomes a space
    // after it.
    EXPECT_EQ(rows_as_tsv(rows), q(u"'=HYPERLINK(\"http://x\")\n'+1\n'-2\n'@SUM(A1)\n' =1\n"
                                   u"film;=1+2;x\nplain=1"));
    // The check holds for every cell of a row, not just the first: the middle "-1" and the last
    // cell both gain the apostrophe.
    EXPECT_EQ(rows_as_tsv({{q(u"name"), q(u"-1"), q(u"=cmd|' /C calc'!A0")}}),
              q(u"name\t'-1\t'=cmd|' /C calc'!A0"));
}

}  // namespace
}  // namespace tumbrix
