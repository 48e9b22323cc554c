// The script of each kind of search. A newcomer reads here what a search of
// each kind does with its page; the page reading and the pass runner carry it
// out.
#include "sources/pass_script.h"

namespace tumbrix {
namespace {

// The engine pass (sources 2 to 7): add_title_row, set_row_link, set_row_size.
// Title in column 0, size in 1, link in 2. A page without the titles it
// expects adds no row, one without its links ends the search, one without
// its sizes lists them as unknown.
constexpr ScriptStep kEngineSteps[] = {
    {"title", &SourceDefinition::title, 0, OnMiss::nothing},
    {"link", &SourceDefinition::link, 2, OnMiss::end_search},
    {"size", &SourceDefinition::size, 1, OnMiss::unknown},
};
constexpr PassScript kEngine{SourceKind::engine,  true,        false, true, true,
                             RowsRule::hit_count, kEngineSteps};

// The BT pass: add_bt_title_row, set_bt_row_link. Title in column 0, link in
// 1; the page has no sizes.
constexpr ScriptStep kBtSteps[] = {
    {"title", &SourceDefinition::title, 0, OnMiss::nothing},
    {"link", &SourceDefinition::link, 1, OnMiss::end_search},
};
constexpr PassScript kBt{SourceKind::bt, true, false, false, true, RowsRule::hit_count, kBtSteps};

// The portal pass: add_portal_row, set_portal_size, set_portal_link, on ten
// rows a page; any step that falls short ends the search.
constexpr ScriptStep kPortalSteps[] = {
    {"title", &SourceDefinition::title, 0, OnMiss::end_search},
    {"size", &SourceDefinition::size, 1, OnMiss::end_search},
    {"link", &SourceDefinition::link, 2, OnMiss::end_search},
};
constexpr PassScript kPortal{SourceKind::portal, false,       true, false, false,
                             RowsRule::ten,      kPortalSteps};

}  // namespace

const PassScript& pass_script(SourceKind kind) {
    switch (kind) {
        case SourceKind::portal:
            return kPortal;
        case SourceKind::bt:
            return kBt;
        case SourceKind::engine:
            break;
    }
    return kEngine;
}

}  // namespace tumbrix
