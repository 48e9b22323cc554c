#include "text/pattern.h"

#include <boost/regex.hpp>
#include <cstdint>
#include <optional>

#include "text/literal_pattern.h"

namespace tumbrix {
namespace {

// The work one search of a pattern outside the linear shape may do over one
// text: the states Boost's matcher visits and the bytes it compares, counted
// together. Fixed whatever the text and the pattern, so a hostile page or
// pattern costs a bounded fraction of a second, while a search of an ordinary
// page of results (some hundred kilobytes) spends about a hundredth of it.
constexpr std::int64_t kWorkBudget = std::int64_t{1} << 23;

// What a search from one place costs besides its states and bytes: setting up
// a matcher and keeping a match cost about as much as comparing this many bytes.
constexpr std::int64_t kSearchCost = 256;

struct OutOfBudget {};

// The budget of the search running on this thread, and the state counter of
// its matcher while one runs.
struct Budget {
    std::int64_t left = kWorkBudget;
    const std::ptrdiff_t* states = nullptr;
};
thread_local Budget* t_budget = nullptr;

// Boost's own traits for bytes, except that every byte the matcher compares is
// charged to the running search's budget.
struct BudgetTraits : boost::regex_traits<char> {
    static void charge() {
        if (t_budget && --t_budget->left < 0) throw OutOfBudget{};
    }
    char translate(char c) const {
        charge();
        return c;
    }
    char translate(char c, bool icase) const {
        charge();
        return icase ? translate_nocase(c) : c;
    }
};

using Expression = boost::basic_regex<char, BudgetTraits>;
using Results = boost::match_results<const char*>;
using Matcher =
    boost::BOOST_REGEX_DETAIL_NS::perl_matcher<const char*, Results::allocator_type, BudgetTraits>;

}  // namespace
}  // namespace tumbrix

// Boost sizes its matcher's state limit from the text and the pattern; ours
// is what is left of the search's budget. The matcher then gives up with
// boost::regex_error (error_complexity) once it has visited that many states.
namespace boost {
namespace BOOST_REGEX_DETAIL_NS {
template <>
void perl_matcher<const char*, tumbrix::Results::allocator_type, tumbrix::BudgetTraits>::
    estimate_max_state_count(std::random_access_iterator_tag*) {
    tumbrix::Budget* budget = tumbrix::t_budget;
    max_state_count = budget ? std::max<std::ptrdiff_t>(budget->left, 0) : 0;
    if (budget) budget->states = &state_count;
}
}  // namespace BOOST_REGEX_DETAIL_NS
}  // namespace boost

namespace tumbrix {

std::string protect_two_byte_chars(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 8);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const auto c = static_cast<unsigned char>(pattern[i]);
        out.push_back(pattern[i]);
        if (c >= 0x80 && i + 1 < pattern.size()) {
            const char trail = pattern[++i];
            switch (trail) {
                case '[':
                case '\\':
                case ']':
                case '^':
                case '{':
                case '|':
                case '}':
                    out.push_back('\\');
                    break;
                default:
                    break;
            }
            out.push_back(trail);
        }
    }
    return out;
}

namespace {

SearchResult to_result(const boost::match_results<const char*>& m, const char* base) {
    SearchResult r;
    for (size_t g = 0; g < m.size(); ++g) {
        SearchResult::Group group;
        group.matched = m[g].matched;
        if (group.matched) {
            group.offset = static_cast<size_t>(m[g].first - base);
            group.length = static_cast<size_t>(m[g].second - m[g].first);
        }
        r.groups().push_back(group);
    }
    return r;
}

}  // namespace

Text SearchResult::submatch_text(std::string_view text, size_t n) const {
    if (!matched() || n >= groups_.size() || !groups_[n].matched) return {};
    const Group& g = groups_[n];
    if (g.offset > text.size()) return {};
    return Text(text.substr(g.offset, g.length));
}

namespace {

// Runs `search` with a budget of its own; false when it ran out of it, or when
// Boost gave up on its own account (its stack of saved states is full).
template <typename Search>
bool within_budget(Search search) {
    Budget budget;
    Budget* const outer = t_budget;
    t_budget = &budget;
    bool done = true;
    try {
        search();
    } catch (const OutOfBudget&) {
        done = false;
    } catch (const std::exception&) {
        done = false;
    }
    t_budget = outer;
    return done;
}

// One search as boost::regex_search runs it, charged to the running budget.
bool find(const char* first, const char* last, Results& m, const Expression& e,
          boost::match_flag_type flags, const char* base) {
    if (e.flags() & boost::regex_constants::failbit) return false;
    Matcher matcher(first, last, m, e, flags, base);
    const bool found = matcher.find();
    // A search that found its match has not been checked against the budget.
    t_budget->left -= kSearchCost + *t_budget->states;
    if (t_budget->left < 0) throw OutOfBudget{};
    return found;
}

}  // namespace

// Patterns of literal text around lazy groups take the linear-time matcher;
// every other pattern goes to Boost, within its budget.
struct regex::Impl {
    std::optional<LiteralPattern> literal;
    Expression expression;
    bool valid = false;
};

regex::regex() : impl_(std::make_unique<Impl>()) {}
regex::~regex() = default;

bool regex::create(std::string_view pattern) {
    const std::string protected_pattern = protect_two_byte_chars(pattern);
    if (std::optional<LiteralPattern> literal = LiteralPattern::parse(protected_pattern)) {
        impl_->literal = std::move(literal);
        impl_->expression = Expression();
        impl_->valid = true;
        pattern_.assign(pattern);
        return true;
    }
    try {
        Expression compiled(protected_pattern, Expression::perl);
        impl_->expression.swap(compiled);
        impl_->literal.reset();
        impl_->valid = true;
        pattern_.assign(pattern);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool regex::matches_empty_text() const {
    if (!impl_->valid || impl_->literal) return false;
    Results m;
    bool found = false;
    within_budget([&] { found = find("", "", m, impl_->expression, boost::match_default, ""); });
    return found;
}

bool pattern_is_linear(std::string_view pattern) {
    return LiteralPattern::parse(protect_two_byte_chars(pattern)).has_value();
}

int pattern_group_count(std::string_view pattern) {
    try {
        const boost::regex compiled(protect_two_byte_chars(pattern), boost::regex::perl);
        return static_cast<int>(compiled.mark_count());
    } catch (const std::exception&) {
        return -1;
    }
}

SearchResult regex::search(std::string_view text, int start) const {
    const size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
    if (!impl_->valid || from > text.size()) return {};
    if (impl_->literal) return impl_->literal->search(text, from);
    const char* base = text.data();
    Results m;
    auto flags = boost::match_default;
    if (from > 0) flags |= boost::match_prev_avail;
    bool found = false;
    if (!within_budget([&] {
            found = find(base + from, base + text.size(), m, impl_->expression, flags, base + from);
        })) {
        SearchResult gave_up;
        gave_up.set_gave_up();
        return gave_up;
    }
    return found ? to_result(m, base) : SearchResult();
}

Matches regex::find_all(std::string_view text) const {
    Matches out;
    if (!impl_->valid || text.empty()) return out;
    if (impl_->literal) {
        out.results = impl_->literal->search_all(text);
        return out;
    }
    const char* base = text.data();
    const char* end = base + text.size();
    // As boost::cregex_iterator steps: each search starts where the last match
    // ended, and after an empty match it may not match empty there again.
    out.gave_up = !within_budget([&] {
        Results m;
        const char* start = base;
        auto flags = boost::match_default;
        while (find(start, end, m, impl_->expression, flags, base)) {
            out.results.push_back(to_result(m, base));
            start = m[0].second;
            flags = boost::match_default;
            if (m.length() == 0) flags |= boost::regex_constants::match_not_initial_null;
        }
    });
    if (out.gave_up) out.results.clear();
    return out;
}

std::vector<SearchResult> regex::search_all(std::string_view text) const {
    return find_all(text).results;
}

}  // namespace tumbrix
