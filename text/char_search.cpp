#include "text/char_search.h"

#include <string.h>  // memmem

namespace tumbrix {
namespace {

constexpr size_t npos = std::string_view::npos;

std::string_view as_text(std::string_view s) {
    const auto nul = s.find('\0');
    return nul == npos ? s : s.substr(0, nul);
}

bool is_lead(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Finds one text in another where the character walk would.
class CharFinder {
  public:
    CharFinder(std::string_view text, std::string_view find, bool ignore_case)
        : t_(text), f_(find), ignore_case_(ignore_case) {
        choose_anchor();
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
    // As the walk compares: a two-byte character of `find` exactly, a single
    // byte folded when case is ignored (a trail byte of the text may fold).
    bool matches_at(size_t i) const {
        if (f_.size() > t_.size() - i) return false;
        for (size_t k = 0; k < f_.size();) {
            const char f = f_[k];
            if (is_lead(f) && k + 1 < f_.size()) {
                if (t_[i + k] != f || t_[i + k + 1] != f_[k + 1]) return false;
                k += 2;
            } else {
                if (ignore_case_ ? fold(t_[i + k]) != fold(f) : t_[i + k] != f) return false;
                ++k;
            }
        }
        return true;
    }

    // The longest stretch of `find` whose bytes compare exactly: the bytes of
    // its two-byte characters, and single bytes that are no letters or when
    // case matters. The byte search looks for that stretch.
    void choose_anchor() {
        size_t run_at = 0;
        size_t run_length = 0;
        for (size_t k = 0; k < f_.size();) {
            const size_t width = is_lead(f_[k]) && k + 1 < f_.size() ? 2 : 1;
            const bool exact = width == 2 || !ignore_case_ || !is_letter(f_[k]);
            if (!exact) {
                run_length = 0;
            } else {
                if (run_length == 0) run_at = k;
                run_length += width;
                if (run_length > anchor_length_) {
                    anchor_at_ = run_at;
                    anchor_length_ = run_length;
                }
            }
            k += width;
        }
    }

    // The first position at or after `from` where `find` stands, boundary or not.
    size_t candidate(size_t from) const {
        if (from >= t_.size() || f_.size() > t_.size() - from) return npos;
        if (anchor_length_ == 0) {
            // Letters only, case ignored: a byte at a time.
            for (size_t p = from; p + f_.size() <= t_.size(); ++p)
                if (fold(t_[p]) == fold(f_[0]) && matches_at(p)) return p;
            return npos;
        }
        const char* const begin = t_.data();
        const char* const end = begin + t_.size();
        const char* const anchor = f_.data() + anchor_at_;
        for (const char* at = begin + from + anchor_at_;;) {
            const void* hit = memmem(at, static_cast<size_t>(end - at), anchor, anchor_length_);
            if (!hit) return npos;
            const auto p = static_cast<size_t>(static_cast<const char*>(hit) - begin) - anchor_at_;
            if (anchor_length_ == f_.size() || matches_at(p)) return p;
            at = static_cast<const char*>(hit) + 1;
        }
    }

    std::string_view t_;
    std::string_view f_;
    bool ignore_case_;
    size_t anchor_at_ = 0;
    size_t anchor_length_ = 0;
};

}  // namespace

Text text_cut_all(Text text, std::string_view find, bool ignore_case) {
    const size_t nul = text.find('\0');
    if (nul != npos) text.resize(nul);
    const std::string_view f = as_text(find);
    if (text.empty() || f.empty()) return text;
    const CharFinder finder(text, f, ignore_case);
    size_t at = finder.find(0, 0);
    if (at == npos) return text;
    Text out;
    out.reserve(text.size());
    size_t copied = 0;
    for (; at != npos; at = finder.find(copied, at)) {
        out.append(text, copied, at - copied);
        copied = at + f.size();
    }
    out.append(text, copied);
    return out;
}

TextList text_split_at(std::string_view text, std::string_view delimiter) {
    const std::string_view t = as_text(text);
    const std::string_view d = as_text(delimiter);
    TextList pieces;
    if (t.empty()) return pieces;
    if (d.empty()) return {Text(t)};
    const CharFinder finder(t, d, false);
    size_t begin = 0;
    for (size_t at = finder.find(0, 0); at != npos; at = finder.find(begin, at)) {
        pieces.emplace_back(t.substr(begin, at - begin));
        begin = at + d.size();
    }
    if (begin < t.size()) pieces.emplace_back(t.substr(begin));
    return pieces;
}

}  // namespace tumbrix
