#include "text/char_search.h"

#include <cstdint>
#include <cstring>

#include "text/char_rules.h"

namespace tumbrix {
namespace {

constexpr size_t npos = std::string_view::npos;

using char_rules::as_text;
using char_rules::fold;
using char_rules::is_lead;

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Finds one text in another where the character walk would.
class CharFinder {
  public:
    CharFinder(std::string_view text, std::string_view find, bool ignore_case)
        : t_(text), f_(find), ignore_case_(ignore_case) {
        choose_probes();
    }

    // The first match at or after `from` that begins on a character boundary;
    // `walk` is a boundary at or before `from` (0, or an earlier match). npos
    // when there is none.
    size_t find(size_t from, size_t walk) const {
        size_t known = walk;  // a boundary at or before every candidate still to come
        for (size_t p = candidate(from); p != npos; p = candidate(p + 1)) {
            size_t run = p;
            while (run > known && is_lead(t_[run - 1])) --run;
            if ((p - run) % 2 == 1) {
                // p is the trail of the character at p - 1.
                known = p + 1;
                continue;
            }
            // A lead byte with nothing after it ends the walk before p.
            if (is_lead(t_[p]) && p + 1 == t_.size()) return npos;
            return p;
        }
        return npos;
    }

  private:
    // As the walk compares.
    bool matches_at(size_t i) const { return char_rules::matches_at(t_, i, f_, ignore_case_); }

    // The bytes that may stand where byte `at` of `find` stands: one, or a
    // letter in either case when case is ignored and the byte is no half of a
    // two-byte character.
    struct Probe {
        size_t at = 0;
        char a = 0;
        char b = 0;
        bool exact() const { return a == b; }
        bool accepts(char c) const { return c == a || c == b; }
    };
    Probe probe_at(size_t k) const {
        bool in_pair = false;
        for (size_t i = 0; i <= k;) {
            const size_t width = is_lead(f_[i]) && i + 1 < f_.size() ? 2 : 1;
            if (i + width > k) {
                in_pair = width == 2;
                break;
            }
            i += width;
        }
        const char c = f_[k];
        if (in_pair || !ignore_case_ || !is_letter(c)) return {k, c, c};
        return {k, fold(c), static_cast<char>(fold(c) - ('a' - 'A'))};
    }
    // Two bytes of `find` as far apart as may be: its first and last byte, or
    // when case is ignored, its first and last byte that compare exactly, which
    // take one comparison each instead of two.
    void choose_probes() {
        first_ = probe_at(0);
        last_ = probe_at(f_.size() - 1);
        if (first_.exact() && last_.exact()) return;
        Probe exact_first;
        Probe exact_last;
        bool seen = false;
        for (size_t k = 0; k < f_.size(); ++k) {
            const Probe probe = probe_at(k);
            if (!probe.exact()) continue;
            if (!seen) exact_first = probe;
            exact_last = probe;
            seen = true;
        }
        if (seen && exact_first.at != exact_last.at) {
            first_ = exact_first;
            last_ = exact_last;
        }
    }

    // Sixteen positions at once: 0xFF for each where both probes fit.
    using Block = unsigned char __attribute__((vector_size(16)));
    static Block load(const char* at) {
        Block block;
        std::memcpy(&block, at, sizeof block);
        return block;
    }
    template <bool Fold>
    static Block accepted(const Block& block, const Probe& probe) {
        const Block a = static_cast<Block>(block == static_cast<unsigned char>(probe.a));
        if constexpr (!Fold) return a;
        return a | static_cast<Block>(block == static_cast<unsigned char>(probe.b));
    }
    template <bool Fold>
    Block fitting(size_t p) const {
        return accepted<Fold>(load(t_.data() + p + first_.at), first_) &
               accepted<Fold>(load(t_.data() + p + last_.at), last_);
    }

    // The first position at or after `from` where `find` stands, boundary or
    // not. Candidates are the positions where both probes fit, sixteen at a
    // time and four such blocks before a test; each is then compared whole.
    size_t candidate(size_t from) const {
        return first_.exact() && last_.exact() ? candidate<false>(from) : candidate<true>(from);
    }
    template <bool Fold>
    size_t candidate(size_t from) const {
        const size_t m = f_.size();
        if (from >= t_.size() || m > t_.size() - from) return npos;
        const size_t last_start = t_.size() - m;  // the last position a match can begin at
        size_t p = from;
        constexpr size_t n = sizeof(Block);
        constexpr size_t kStride = 4 * n;
        for (; p <= last_start && last_start - p >= kStride - 1; p += kStride) {
            const Block blocks[4] = {fitting<Fold>(p), fitting<Fold>(p + n),
                                     fitting<Fold>(p + 2 * n), fitting<Fold>(p + 3 * n)};
            const Block any = blocks[0] | blocks[1] | blocks[2] | blocks[3];
            uint64_t words[n / 8];
            std::memcpy(words, &any, sizeof words);
            uint64_t fit = 0;
            for (const uint64_t word : words) fit |= word;
            if (fit == 0) continue;
            unsigned char marks[kStride];
            std::memcpy(marks, blocks, sizeof marks);
            for (size_t i = 0; i < kStride; ++i)
                if (marks[i] != 0 && matches_at(p + i)) return p + i;
        }
        for (; p <= last_start; ++p)
            if (first_.accepts(t_[p + first_.at]) && last_.accepts(t_[p + last_.at]) &&
                matches_at(p))
                return p;
        return npos;
    }

    std::string_view t_;
    std::string_view f_;
    bool ignore_case_;
    Probe first_;
    Probe last_;
};

}  // namespace

void text_cut_all_into(Text& out, std::string_view text, std::string_view find, bool ignore_case) {
    const std::string_view t = as_text(text);
    const std::string_view f = as_text(find);
    out.clear();
    if (t.empty() || f.empty()) {
        out.append(t);
        return;
    }
    const CharFinder finder(t, f, ignore_case);
    out.reserve(t.size());
    size_t copied = 0;
    for (size_t at = finder.find(0, 0); at != npos; at = finder.find(copied, at)) {
        out.append(t.substr(copied, at - copied));
        copied = at + f.size();
    }
    out.append(t.substr(copied));
}

void text_split_at_into(TextList& pieces, std::string_view text, std::string_view delimiter) {
    const std::string_view t = as_text(text);
    const std::string_view d = as_text(delimiter);
    size_t count = 0;
    auto put = [&](std::string_view piece) {
        if (count < pieces.size()) {
            pieces[count].assign(piece);
        } else {
            pieces.emplace_back(piece);
        }
        ++count;
    };
    if (!t.empty() && d.empty()) put(t);
    if (!t.empty() && !d.empty()) {
        const CharFinder finder(t, d, false);
        size_t begin = 0;
        for (size_t at = finder.find(0, 0); at != npos; at = finder.find(begin, at)) {
            put(t.substr(begin, at - begin));
            begin = at + d.size();
        }
        if (begin < t.size()) put(t.substr(begin));
    }
    pieces.resize(count);
}

Text text_cut_all(std::string_view text, std::string_view find, bool ignore_case) {
    Text out;
    text_cut_all_into(out, text, find, ignore_case);
    return out;
}

TextList text_split_at(std::string_view text, std::string_view delimiter) {
    TextList pieces;
    text_split_at_into(pieces, text, delimiter);
    return pieces;
}

}  // namespace tumbrix
