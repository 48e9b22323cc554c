#pragma once
// Cutting and splitting a long text at a found text, with exactly the answers
// of the character walk in text.h (text_replace with an empty replacement, and
// text_split), at the speed of a byte search.
//
// The walk only lets a match begin on a character boundary. Here a byte search
// proposes candidates and each is confirmed without walking from the start:
// the byte before a boundary-or-trail position decides. A byte below 0x80 is
// either a one-byte character or the trail of a two-byte one, so the position
// after it is always a boundary; from there, bytes of 0x80 and above pair up.
// A candidate is therefore a boundary exactly when the run of bytes >= 0x80
// just before it (back to the last known boundary) has an even length.
#include <string_view>

#include "text/text.h"

namespace tumbrix {

// `text` up to its first NUL, with every `find` cut out: text_replace(text,
// find, "", 1, -1, !ignore_case).
Text text_cut_all(std::string_view text, std::string_view find, bool ignore_case);

// The pieces between successive delimiters: text_split(text, delimiter).
TextList text_split_at(std::string_view text, std::string_view delimiter);

// The same, written over `out` and `pieces`, whose storage is used again: a
// page of about the size of the one before needs no new memory. `text` must
// not lie in what is written over.
void text_cut_all_into(Text& out, std::string_view text, std::string_view find, bool ignore_case);
void text_split_at_into(TextList& pieces, std::string_view text, std::string_view delimiter);

}  // namespace tumbrix
