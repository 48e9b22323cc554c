/*
 * Checks one source the way its search would read it. The first page for a keyword is fetched
 * through the given fetch, and its last HTTP status and its size are taken. A usable page is kept
 * as the kind's pass keeps it and read with a fresh memo. check_line then turns the result into
 * one line giving the verdict, the short patterns, the URL, the transport, the timing and the
 * counts.
 */
#include "sources/source_check.h"

#include <cstdio>

#include "platform/codepage.h"
#include "sources/page_reading.h"
#include "sources/source_page.h"
#include "sources/source_search.h"

namespace tumbrix::source_check {
namespace {

// The code of the last status line: after redirects, the page's own.
int status_of(const Text& headers) {
    int status = 0;
    // Only an "HTTP/" at the start of the headers or of a line counts, and each later one
    // overwrites the code. "HTTP/1.1 301 ..." followed by "HTTP/1.1 200 OK" gives 200, and headers
    // with no status line leave 0.
    for (size_t at = headers.find("HTTP/"); at != Text::npos; at = headers.find("HTTP/", at + 1)) {
        if (at != 0 && headers[at - 1] != '\n') continue;
        const size_t space = headers.find(' ', at);
        // A status line without a space stops the scan, keeping the code read so far.
        if (space == Text::npos) break;
        status = text_to_int(std::string_view(headers).substr(space + 1, 4));
    }
    return status;
}

Verdict verdict_of(PageVerdict verdict) {
    switch (verdict) {
        case PageVerdict::works:
            return Verdict::works;
        case PageVerdict::nothing_found:
            return Verdict::nothing_found;
        case PageVerdict::markup_changed:
            break;
    }
    return Verdict::markup_changed;
}

// What the search makes of the page, pattern by pattern.
void take_reading(const PageReading& reading, SourceCheck& check) {
    check.verdict = verdict_of(reading.verdict);
    check.gave_up = reading.gave_up;
    // A nothing-found page gets its verdict but no pattern counts.
    if (reading.nothing_found) return;
    if (reading.hits >= 0) {
        check.hits = reading.hits;
        check.patterns.push_back(
            {"hits", reading.hits, 1, MatchCount::at_least, reading.hits >= 1, false});
    }
    // Each step is measured against the page's expected rows. unknown marks a short step whose
    // miss writes "不详", and check_line does not name such a step as fell short.
    for (const StepReading& s : reading.steps)
        check.patterns.push_back({s.step->name, s.matches, reading.rows, s.rule, s.enough,
                                  !s.enough && s.step->on_miss == OnMiss::unknown});
}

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
                         const CheckFetch& fetch) {
    SourceCheck check;
    check.source = source.name;
    check.url = route_url(source.route, keyword, 0);
    check.browser = reads_through_browser(source);

    // The page as the pass of the source's kind keeps it: a browser page is
    // never split, so its segment 2 is empty, as it is when a search starts.
    const PassScript& script = pass_script(source.kind);
    // The time covers the fetch alone, not the reading.
    const auto start = std::chrono::steady_clock::now();
    const Fetched fetched = fetch(check.url, check.browser);
    const Text& arrived = fetched.body;
    check.status = status_of(fetched.headers);
    check.bytes = arrived.size();
    // Status 0, meaning no status line was found, counts as usable just like any 2xx; an empty
    // body never does.
    const bool usable =
        !arrived.empty() && (check.status == 0 || (check.status >= 200 && check.status < 300));
    check.time = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // An unusable page returns before any reading, so no verdict or pattern is set here.
    if (!usable) return check;

    const PageAsKept page = keep_page(source, script, arrived);
    MatchMemo memo;
    take_reading(read_page(source, script, page.texts(), memo), check);
    return check;
}

std::string check_line(const SourceCheck& check) {
    std::string line = check.source + ": " + verdict_text(check.verdict);
    if (check.verdict == Verdict::markup_changed) {
        std::string fell_short;
        for (const PatternCount& p : check.patterns)
            if (!p.enough && !p.unknown) fell_short += (fell_short.empty() ? "" : ", ") + p.name;
        line += " (" + fell_short + " fell short)";
    }
    if (!check.gave_up.empty()) {
        line += " | pattern gave up:";
        for (const std::string& name : check.gave_up) line += " " + name;
    }
    line += " | " + codepage::gbk_to_utf8(check.url) + " | ";
    if (check.browser)
        line += "browser";
    else
        line += "HTTP " + (check.status ? std::to_string(check.status) : std::string("-"));
    // The milliseconds are shown as seconds with two decimals: 1534 ms reads 1.53 s.
    char timing[64];
    std::snprintf(timing, sizeof timing, ", %zu bytes, %.2f s", check.bytes,
                  static_cast<double>(check.time.count()) / 1000.0);
    line += timing;
    if (check.hits >= 0) line += " | hits " + std::to_string(check.hits);
    for (const PatternCount& p : check.patterns) {
        // The hit count was already written above, so its pattern is not repeated.
        if (p.name == "hits") continue;
        // A title step with 7 matches against 10 rows under the exactly rule reads "title 7 of
        // exactly 10".
        line += " | " + p.name + " " + std::to_string(p.matches);
        // A step the search lists as "不详" when it falls short.
        if (p.unknown)
            line += " of " + std::to_string(p.wanted) + ": " + p.name + "s unknown";
        else
            line += (p.rule == MatchCount::exactly ? " of exactly " : " of at least ") +
                    std::to_string(p.wanted);
    }
    return line;
}

}  // namespace tumbrix::source_check
