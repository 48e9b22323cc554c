// The results header measures its titles again only when they or their look
// change, and then measures them as a plain header does.
#include "app/results_header.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QTableWidget>
#include <functional>
#include <vector>

namespace tumbrix {
namespace {

// A plain QHeaderView on the same model serves as the reference size. Model changes reach both
// headers through that shared model.
TEST(ResultsHeader, HasThePlainHeadersSizeAfterEveryChange) {
    QTableWidget table(0, 3);
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(table.model());
    auto* header = new ResultsHeader(&table);
    table.setHorizontalHeader(header);
    table.setHorizontalHeaderLabels(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes build on one another, each starting from the state the previous ones left. A
    // measurement kept from any earlier step would then show as a size mismatch at a later one.
    const std::vector<Change> changes = {
        {"rows and cells",
         [&] {
             table.insertRow(0);
             table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("x\ny\nz")));
         }},
        {"a title of two lines",
         [&] { table.horizontalHeaderItem(1)->setText(QStringLiteral("two\nlines")); }},
        {"a title's own font",
         [&] {
             QFont big = table.font();
             big.setPointSize(big.pointSize() * 3);
             table.horizontalHeaderItem(0)->setFont(big);
         }},
        {"the header's font",
         [&] {
             // Font, hidden sections and the sort indicator belong to each view, so these steps
             // apply them to both headers alike.
             QFont font = header->font();
             font.setPointSize(font.pointSize() * 4);
             header->setFont(font);
             plain.setFont(font);
         }},
        {"a column hidden",
         [&] {
             header->hideSection(0);
             plain.hideSection(0);
         }},
        {"the sort indicator",
         [&] {
             header->setSortIndicatorShown(true);
             plain.setSortIndicatorShown(true);
         }},
        {"a column added", [&] { table.insertColumn(3); }},
    };
    for (const Change& change : changes) {
        change.make();
        // The streamed name tells which change left the sizes apart.
        EXPECT_EQ(header->sizeHint(), plain.sizeHint()) << change.what;
    }
}

}  // namespace
}  // namespace tumbrix
