#pragma once
// The sizes the result pages give ("12.5 MB", "700KB", "<b>1.1 GB</b>", "不详")
// as byte counts, so that the results list can order them.
#include <QStringView>
#include <optional>

namespace tumbrix {

// The byte count a size cell stands for, or nothing when it names none:
// markup is dropped, then a number (digits, "," between thousands, one ".")
// and a unit B, K, M, G, T or P, with or without "B"/"iB", in any case, or
// "字节"; a bare number counts bytes. A unit is 1024 of the one below.
std::optional<double> size_in_bytes(QStringView cell);

// Orders two size cells: byte counts ascending, cells without one after
// every cell with one. True when `a` goes before `b`.
bool size_before(QStringView a, QStringView b);

}  // namespace tumbrix
