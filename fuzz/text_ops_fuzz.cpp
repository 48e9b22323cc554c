// The text operations over any bytes, with the properties their callers rely on.
#include "fuzz_input.h"
#include "text/char_search.h"
#include "text/text.h"

using namespace tumbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const int a = in.small_int();
    const int b = in.small_int();
    const bool flag = (in.byte() & 1) != 0;
    const Text find(in.piece());
    const Text text(in.rest());

    // A found position lies inside the text and holds `find`, which like
    // every text ends at its first NUL.
    const int at = text_find(text, find, a, flag);
    const Text found = bytes_to_text(find);
    fuzz::require(at == -1 || (at >= 1 && at - 1 + found.size() <= text.size()));
    if (at != -1 && !flag) fuzz::require(text.compare(at - 1, found.size(), found) == 0);

    // The pieces and the delimiters between them give the text back; only the
    // empty piece after a final delimiter is left out.
    const TextList pieces = text_split(text, find);
    if (!find.empty() && text.find('\0') == Text::npos && find.find('\0') == Text::npos) {
        Text joined;
        for (size_t i = 0; i < pieces.size(); ++i) joined += (i ? find : Text()) + pieces[i];
        fuzz::require(joined == text || joined + find == text);
    }

    // The byte-search cut and split give exactly what the character walk gives.
    fuzz::require(text_cut_all(text, find, flag) == text_replace(text, find, "", 1, -1, !flag));
    fuzz::require(text_split_at(text, find) == pieces);

    fuzz::require(left_bytes(text, a).size() <= text.size());
    fuzz::require(right_bytes(text, a).size() <= text.size());
    fuzz::require(mid_bytes(text, a, b).size() <= static_cast<size_t>(std::max(b, 0)));
    fuzz::require(text_replace(text, find, "", 1, -1, flag).size() <= text.size());
    text_replace(text, find, text, a, b, flag);
    text_replace_range(text, a, b, find);
    text_to_int(text);
    text_to_number(text);
    text_strip_spaces(text);
    text_lower(text);
    text_upper(text);
    full_width_fold(text);
    bytes_to_text(text);
    return 0;
}
