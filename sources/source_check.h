#pragma once
// The check of a source, as `tumbrix-sources check` and the window's
// "检查来源" run it: fetches the first result page of a source through
// Tumbrix's own HTTP layer or browser reader and reads it as the search does
// (page_reading.h): the verdict is what the search would do with the page,
// and each pattern's count is said against the rows it gives.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sources/source_definitions.h"
#include "text/text.h"

namespace tumbrix::source_check {

enum class Verdict { works, nothing_found, markup_changed, fetch_failed };

// What one pattern found against what the pass wants of it.
struct PatternCount {
    std::string name;  // "hits", "title", "link", "size"
    int64_t matches = 0;
    int32_t wanted = 0;
    MatchCount rule = MatchCount::exactly;
    bool enough = false;
    // Fell short, but the search still lists the rows, with "不详" in its column.
    bool unknown = false;
};

struct SourceCheck {
    std::string source;
    Text url;
    bool browser = false;
    int status = 0;  // the last HTTP status line's code; 0 when none was read
    size_t bytes = 0;
    std::chrono::milliseconds time{0};
    int32_t hits = -1;  // -1: the source reads no hit count
    std::vector<PatternCount> patterns;
    // The patterns whose search spent its budget on the page and gave up.
    std::vector<std::string> gave_up;
    Verdict verdict = Verdict::fetch_failed;
};

// What the fetch of a checked page brought: the body (for a page read through
// the browser, its markup in GBK; empty when nothing arrived) and the
// answer's header lines (none through the browser).
struct Fetched {
    Text body;
    Text headers;
};
// Fetches `url`, over HTTP or, when `browser`, through a browser box; the
// caller's own way, on its own thread.
using CheckFetch = std::function<Fetched(const Text& url, bool browser)>;

// Fetches and reads the page at offset 0 for `keyword` (GBK).
SourceCheck check_source(const SourceDefinition& source, const Text& keyword,
                         const CheckFetch& fetch);

// One line (UTF-8): the source, the verdict, the patterns that gave up, the
// URL, the fetch, the hit count and each pattern's count.
std::string check_line(const SourceCheck& check);

}  // namespace tumbrix::source_check
