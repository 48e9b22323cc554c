/*
 * Checks one source by fetching its first result page for a keyword and testing the source's
 * patterns against that page, then turns the outcome into one line of text. check_source fetches
 * either through a browser reader box or through an HTTP request. It returns before any verdict is
 * set when nothing usable came back, and returns nothing_found when the source's nothing-found
 * test matches. Otherwise it counts hits, title, link and size matches against how many rows the
 * page should hold. check_line reads only the SourceCheck that check_source filled.
 */
#include "tools/sources/source_check.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"
#include "sources/extraction.h"
#include "sources/source_page.h"
#include "web/browser_page.h"
#include "web/timed_web_request.h"

namespace tumbrix::source_check {
namespace {

// The most rows a result page is taken to hold: a portal always expects this many, and other kinds
// expect at most this many.
constexpr int32_t kRowsPerPage = 10;

// The code of the last status line: after redirects, the page's own.
int status_of(const Text& headers) {
    int status = 0;
    // Each "HTTP/" at a line start restarts the reading, so the last status line wins: "HTTP/1.1
    // 302 Found\r\n...\r\nHTTP/1.1 200 OK" gives 200, and 0 stays when no status line is found.
    for (size_t at = headers.find("HTTP/"); at != Text::npos; at = headers.find("HTTP/", at + 1)) {
        // An "HTTP/" inside a header value, not at the start of a line, is skipped.
        if (at != 0 && headers[at - 1] != '\n') continue;
        const size_t space = headers.find(' ', at);
        if (space == Text::npos) break;
        status = text_to_int(std::string_view(headers).substr(space + 1, 4));
    }
    return status;
}

// The step's matches on the page, counted as the passes count them.
PatternCount count_step(const std::string& name, const StepDefinition& step, const PageTexts& texts,
                        int32_t wanted) {
    // A step is enough only when rows were wanted and its count rule holds; with wanted 0, every
    // step falls short.
    const int64_t matches = count_step_matches(step, texts);
    return {name, matches, wanted, step.count,
            wanted > 0 && meets_count_rule(step.count, matches, wanted)};
}

// Any verdict other than the three named, including whatever a failed fetch leaves, prints as
// "fetch failed".
const char* verdict_text(Verdict verdict) {
    switch (verdict) {
        case Verdict::works:
            return "works";
        case Verdict::nothing_found:
            return "nothing found";
        case Verdict::markup_changed:
            return "markup changed";
        default:
            return "fetch failed";
    }
}

}  // namespace

SourceCheck check_source(const SourceDefinition& source, const Text& keyword,
                         std::chrono::milliseconds limit, QWebEngineView* reader_box) {
    SourceCheck check;
    check.source = source.name;
    check.url = route_url(source.route, keyword, 0);
    // Only an engine source fetched through the browser uses the reader box; portal, BT and HTTP
    // engine sources take the request path.
    check.browser = source.kind == SourceKind::engine && source.fetch == PageFetch::browser;

    // The page as the pass of the source's kind keeps it: a browser page and
    // the portal's are never split, so their segment 2 is empty, as it is when
    // a search starts.
    const auto start = std::chrono::steady_clock::now();
    Identified<Text> page;
    Identified<TextList> segments;
    bool fetched = false;
    if (check.browser) {
        const Text markup = read_browser_page(reader_box, check.url, limit);
        check.bytes = markup.size();
        fetched = !markup.empty();
        page = browser_page_text(source, markup);
    } else {
        Text headers;
        RequestOptions options;
        options.response_headers = &headers;
        // The limit in whole seconds, rounded up and at least 1: 90000 ms gives 90, 1500 ms gives
        // 2, 0 ms gives 1.
        options.timeout_seconds =
            static_cast<int32_t>(std::max<int64_t>(1, (limit.count() + 999) / 1000));
        const Bytes body = timed_web_request(check.url, options);
        check.status = status_of(headers);
        check.bytes = body.size();
        // A body counts only with a 2xx status or with no status line at all (status 0), so a 404
        // page with a body is still a failed fetch.
        fetched =
            !body.empty() && (check.status == 0 || (check.status >= 200 && check.status < 300));
        if (source.kind == SourceKind::portal)
            page = http_page_text(source, body);
        else
            store_prepared_page(source, body, page, segments);
    }
    // The time covers the fetch alone, not the pattern counting below.
    check.time = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // An unfetched page returns with URL, bytes, status and time filled but with no verdict or
    // patterns.
    if (!fetched) return check;

    regex compiler;
    if (says_nothing_found(compiler, source, page.get())) {
        check.verdict = Verdict::nothing_found;
        return check;
    }
    int32_t wanted = kRowsPerPage;
    if (source.kind != SourceKind::portal) {
        check.hits = read_page_hits(compiler, source, page.get());
        // Rows expected per step: the hit count capped at 10, so 3 hits want 3 titles and 25 hits
        // want 10; 0 hits make every step, and the hits pattern, fall short.
        wanted = std::clamp(check.hits, 0, kRowsPerPage);
        check.patterns.push_back({"hits", check.hits, 1, MatchCount::at_least, check.hits >= 1});
    }
    // Only the portal pass cleans its page; the engine and BT passes search
    // the page itself as their cleaned page.
    const Text cleaned = source.kind == SourceKind::portal
                             ? apply_removals(page.get(), source.cleaning)
                             : page.get();
    // Texts without an identity: the checked page is searched afresh.
    const PageTexts texts{{page.get(), 0}, {segment_2(segments.get()), 0}, {cleaned, 0}};
    auto count = [&](const char* name, const StepDefinition& step) {
        check.patterns.push_back(count_step(name, step, texts, wanted));
    };
    // The steps run in an order set by kind (portal: title, size, link; engine: title, link, size;
    // others: title, link), and check_line lists them in that order.
    count("title", source.title);
    if (source.kind == SourceKind::portal) count("size", source.size);
    count("link", source.link);
    if (source.kind == SourceKind::engine) count("size", source.size);

    const bool all_enough = std::all_of(check.patterns.begin(), check.patterns.end(),
                                        [](const PatternCount& p) { return p.enough; });
    // Any pattern that fell short, hits included, makes the verdict markup_changed.
    check.verdict = all_enough ? Verdict::works : Verdict::markup_changed;
    return check;
}

// Gives, e.g., "name: markup changed (title fell short) | URL | HTTP 200, 5120 bytes, 1.25 s |
// hits 3 | title 2 of exactly 3"; hits is shown once, in its own field.
std::string check_line(const SourceCheck& check) {
    std::string line = check.source + ": " + verdict_text(check.verdict);
    if (check.verdict == Verdict::markup_changed) {
        std::string fell_short;
        for (const PatternCount& p : check.patterns)
            if (!p.enough) fell_short += (fell_short.empty() ? "" : ", ") + p.name;
        line += " (" + fell_short + " fell short)";
    }
    line += " | " + codepage::gbk_to_utf8(check.url) + " | ";
    if (check.browser)
        line += "browser";
    else
        line += "HTTP " + (check.status ? std::to_string(check.status) : std::string("-"));
    char timing[64];
    std::snprintf(timing, sizeof timing, ", %zu bytes, %.2f s", check.bytes,
                  static_cast<double>(check.time.count()) / 1000.0);
    line += timing;
    // Hits are printed only when the count is not negative.
    if (check.hits >= 0) line += " | hits " + std::to_string(check.hits);
    for (const PatternCount& p : check.patterns) {
        if (p.name == "hits") continue;
        line += " | " + p.name + " " + std::to_string(p.matches) +
                (p.rule == MatchCount::exactly ? " of exactly " : " of at least ") +
                std::to_string(p.wanted);
    }
    return line;
}

}  // namespace tumbrix::source_check
