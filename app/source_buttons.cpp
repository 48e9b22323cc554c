/*
 * Builds the buttons of 工具条2 from the source definitions and maps a clicked index back to the
 * sources it searches. Indices run through the designed captions first, one per kSourceOfButton
 * entry, then the added sources (ids from kFirstAddedSourceId on) in definition order, then 全部来源.
 * held_button_sources and is_all_sources_button work out that layout again from the definitions
 * they are given.
 */
#include "app/source_buttons.h"

#include "app/pictures.h"
#include "app/qt_text.h"
#include "app/search_control.h"
#include "sources/source_search.h"

namespace tumbrix {
namespace {

constexpr const char16_t* kDesignedCaptions[kDesignedSourceButtons] = {
    u"讯6", u"115网盘", u"纳米盘", u"新浪爱问", u"rayfile", u"千脑", u"hotfile"};
// Index of the designed button that stays hidden whatever the definitions say.
constexpr int kHotfileButton = 6;

// Keeps the definitions' order, which is the order the added buttons take after the designed
// seven.
SourceDefinitions added_sources(const SourceDefinitions& definitions) {
    SourceDefinitions added;
    for (const SourceDefinition& d : definitions)
        if (d.id >= kFirstAddedSourceId) added.push_back(d);
    return added;
}

// An id with no definition counts as switched on, so a designed button is shown unless a
// definition switches it off.
bool switched_off(int32_t id, const SourceDefinitions& definitions) {
    for (const SourceDefinition& d : definitions)
        if (d.id == id) return !d.enabled;
    return false;
}

// Switched-off added sources count as well, since they keep their index while hidden: with two
// added sources, 全部来源 sits at 7 + 2 = 9.
int all_sources_index(const SourceDefinitions& definitions) {
    return kDesignedSourceButtons + static_cast<int>(added_sources(definitions).size());
}

}  // namespace

// A designed source is found by matching its id against kSourceOfButton; an added source shows its
// caption, or its name when the caption is empty.
QString source_caption(const SourceDefinition& source) {
    for (int i = 0; i < kDesignedSourceButtons; ++i)
        if (kSourceOfButton[i] == source.id) return QString::fromUtf16(kDesignedCaptions[i]);
    return to_qstring(source.caption.empty() ? source.name : source.caption);
}

SourceButtons source_buttons(const SourceDefinitions& definitions) {
    using Kind = FlatToolbar::Kind;
    SourceButtons b;
    for (int i = 0; i < kDesignedSourceButtons; ++i) {
        b.buttons.push_back(
            {Kind::check, QString::fromUtf16(kDesignedCaptions[i]), pictures::source()});
        b.buttons.back().hidden =
            i == kHotfileButton || switched_off(kSourceOfButton[i], definitions);
        b.descriptions.emplace_back();
    }
    // The first designed button starts checked; its entry in kSourceOfButton is kStartSource.
    b.buttons.front().checked = true;
    for (const SourceDefinition& d : added_sources(definitions)) {
        b.buttons.push_back({Kind::check, source_caption(d), pictures::source()});
        b.buttons.back().hidden = !d.enabled;
        b.descriptions.push_back(QStringLiteral(u"自己添加的来源"));
    }
    b.buttons.push_back(
        {Kind::check, QString::fromUtf16(kAllSourcesCaption), pictures::all_sources()});
    b.descriptions.push_back(QStringLiteral(u"同时搜索每个来源"));
    return b;
}

// With two added sources, index 8 gives k = 1 and picks the second added source; a switched-off or
// out-of-range one gives an empty list.
SourceDefinitions held_button_sources(int index, const SourceDefinitions& definitions) {
    if (index < kDesignedSourceButtons) return {};
    if (index == all_sources_index(definitions)) return all_search_sources(definitions);
    const SourceDefinitions added = added_sources(definitions);
    const auto k = static_cast<size_t>(index - kDesignedSourceButtons);
    if (k >= added.size() || !added[k].enabled) return {};
    return {added[k]};
}

bool is_all_sources_button(int index, const SourceDefinitions& definitions) {
    return index == all_sources_index(definitions);
}

}  // namespace tumbrix
