// The script of each kind of search. A newcomer reads here what a search of
// each kind does with its page; the page reading and the pass runner carry it
// out.
#include "sources/pass_script.h"

namespace tumbrix {
namespace {

// The engine pass (sources 2 to 7). The nothing-found page ends the search;
// a page gives min(hit count, 10) rows. add_title_row, set_row_link,
// set_row_size: title in column 0, size in 1, link in 2. A page without the
// titles it expects adds no row, one without its links ends the search, one
// without its sizes lists them as "不详". The list reaching the hit count
// ends the search.
constexpr ScriptStep kEngineSteps[] = {
    {"title", &SourceDefinition::title, 0, OnMiss::nothing},
    {"link", &SourceDefinition::link, 2, OnMiss::end_search},
    {"size", &SourceDefinition::size, 1, OnMiss::unknown},
};
constexpr Ending kEngineComplete{kEngineEndMoves, kCompleteStatus};
constexpr Ending kEngineNothingFound{kEngineEndMoves, kNothingFoundStatus};
constexpr PassScript kEngine{
    .kind = SearchKind::engine,
    .splits_page = true,
    .cleans_page = false,
    .tests_nothing_found = true,
    .reads_hits = true,
    .rows = RowsRule::hit_count,
    .steps = kEngineSteps,
    .nothing_found = &kEngineNothingFound,
    .no_hits_first_page = nullptr,
    .no_hits_later_page = nullptr,
    .hit_count_reached = &kEngineComplete,
    .fell_short = &kEngineComplete,
};

// The BT pass. A page that arrived without a hit count ends the search: on
// the first page nothing was found, on a later one the results have run out.
// A page gives min(hit count, 10) rows. add_bt_title_row, set_bt_row_link:
// title in column 0, link in 1; the page has no sizes. The list reaching the
// hit count ends the search with the message "搜索完毕！".
constexpr ScriptStep kBtSteps[] = {
    {"title", &SourceDefinition::title, 0, OnMiss::nothing},
    {"link", &SourceDefinition::link, 1, OnMiss::end_search},
};
constexpr Ending kBtComplete{kBtEndMoves, kCompleteStatus};
constexpr Ending kBtNothingFound{kBtEndMoves, kNothingFoundStatus};
constexpr Ending kBtHitCountReached{kBtMessageEndMoves, "搜索完毕！"};
constexpr PassScript kBt{
    .kind = SearchKind::bt,
    .splits_page = true,
    .cleans_page = false,
    .tests_nothing_found = false,
    .reads_hits = true,
    .rows = RowsRule::hit_count,
    .steps = kBtSteps,
    .nothing_found = nullptr,
    .no_hits_first_page = &kBtNothingFound,
    .no_hits_later_page = &kBtComplete,
    .hit_count_reached = &kBtHitCountReached,
    .fell_short = &kBtComplete,
};

// The portal pass: ten rows a page. add_portal_row, set_portal_size,
// set_portal_link: description in column 0, size in 1, link in 2; any step
// that falls short ends the search, unless the user has stopped it meanwhile.
constexpr ScriptStep kPortalSteps[] = {
    {"title", &SourceDefinition::title, 0, OnMiss::end_search},
    {"size", &SourceDefinition::size, 1, OnMiss::end_search},
    {"link", &SourceDefinition::link, 2, OnMiss::end_search},
};
constexpr Ending kPortalComplete{kPortalEndMoves, kCompleteStatus, true};
constexpr PassScript kPortal{
    .kind = SearchKind::portal,
    .splits_page = false,
    .cleans_page = true,
    .tests_nothing_found = false,
    .reads_hits = false,
    .rows = RowsRule::ten,
    .steps = kPortalSteps,
    .nothing_found = nullptr,
    .no_hits_first_page = nullptr,
    .no_hits_later_page = nullptr,
    .hit_count_reached = nullptr,
    .fell_short = &kPortalComplete,
};

}  // namespace

const PassScript& pass_script(SearchKind kind) {
    switch (kind) {
        case SearchKind::portal:
            return kPortal;
        case SearchKind::bt:
            return kBt;
        case SearchKind::engine:
            break;
    }
    return kEngine;
}

}  // namespace tumbrix
