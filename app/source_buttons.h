#pragma once
// The buttons of 工具条2: the seven of the window's design in their places
// (hotfile hidden), then a button for each source a user's definitions add,
// in the file's order, then "全部来源", the search of every source at once.
// A source switched off (`enabled = false`) keeps its index but its button is
// hidden. The buttons beyond the designed seven start searches held as values
// (all_sources_view.h); the designed ones keep their search.
#include <QString>
#include <vector>

#include "app/flat_toolbar.h"
#include "sources/source_definitions.h"

namespace tumbrix {

inline constexpr int kDesignedSourceButtons = 7;
inline constexpr const char16_t* kAllSourcesCaption = u"全部来源";

// The caption a source's button shows: the designed caption of a built-in
// source, the `name` of an added one.
QString source_caption(const SourceDefinition& source);

// The buttons of 工具条2 for the definitions in effect, with what a screen
// reader says of the buttons beyond the designed seven.
struct SourceButtons {
    std::vector<FlatToolbar::Button> buttons;
    std::vector<QString> descriptions;  // by index; empty for a designed button
};
SourceButtons source_buttons(const SourceDefinitions& definitions);

// What a button beyond the designed seven searches: the added source alone,
// or every source whose button is shown (全部来源). Empty for a designed
// button, a hidden one or an index out of range.
SourceDefinitions held_button_sources(int index, const SourceDefinitions& definitions);
bool is_all_sources_button(int index, const SourceDefinitions& definitions);

}  // namespace tumbrix
