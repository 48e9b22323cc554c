#pragma once
// What tests do to a results list that the program never does.
#include <QString>
#include <functional>

#include "app/results_list.h"

class QLabel;
class QLineEdit;

namespace tumbrix {

// Tests choose the export file instead of a dialog; an empty chooser restores
// the dialog. The chooser gets the suggested path and returns the chosen one,
// empty for none.
using ExportPathChooser = std::function<QString(const QString& suggested)>;
void set_export_path_chooser(ExportPathChooser chooser);

// The filter line over the bottom of the list, and its count of rows.
QLineEdit* filter_line(const ResultsList& list);
QLabel* filter_count(const ResultsList& list);
// The brief note over the list ("已复制"); hidden when it says nothing.
QLabel* note_label(const ResultsList& list);

}  // namespace tumbrix
