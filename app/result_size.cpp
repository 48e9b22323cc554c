#include "app/result_size.h"

#include <QRegularExpression>
#include <QString>
#include <charconv>
#include <cmath>
#include <string>

namespace tumbrix {
namespace {

QString without_markup(QStringView cell) {
    static const QRegularExpression tag(QStringLiteral(u"<[^>]*>"));
    QString plain = cell.toString();
    plain.remove(tag);
    plain.replace(QStringLiteral(u"&nbsp;"), QStringLiteral(u" "), Qt::CaseInsensitive);
    return plain;
}

bool is_digit(QStringView s, qsizetype at) {
    return at < s.size() && s[at] >= u'0' && s[at] <= u'9';
}

// The power of 1024 a unit stands for: "" or "B"/"bytes"/"字节" 0, K 1 … P 5,
// with or without "B", "iB", "bytes", in any case; -1 for anything else.
int unit_power(QStringView unit) {
    if (unit.isEmpty() || unit == u"字节") return 0;
    static const QString letters = QStringLiteral(u"kmgtp");
    const qsizetype letter = letters.indexOf(unit.front().toLower());
    QStringView rest = letter >= 0 ? unit.mid(1) : unit;
    if (letter >= 0 && rest.startsWith(u'i', Qt::CaseInsensitive)) {
        rest = rest.mid(1);
        if (rest.isEmpty()) return -1;  // "Ki" alone is no unit
    }
    for (const char16_t* tail : {u"", u"b", u"byte", u"bytes"}) {
        if (rest.compare(QStringView(tail), Qt::CaseInsensitive) == 0) {
            if (letter < 0 && rest.isEmpty()) return -1;
            return letter < 0 ? 0 : static_cast<int>(letter) + 1;
        }
    }
    return -1;
}

}  // namespace

// A hand-written reading of the size a cell gives: it runs once for every
// size cell of a search, so it must cost far less than the row it sits in.
std::optional<double> size_in_bytes(QStringView cell) {
    QString plain;
    if (cell.contains(u'<') || cell.contains(u'&')) {
        plain = without_markup(cell);
        cell = plain;
    }
    const QStringView s = cell.trimmed();
    std::string number;
    qsizetype i = 0;
    while (is_digit(s, i)) number += static_cast<char>(s[i++].unicode());
    if (number.empty()) return std::nullopt;
    if (i < s.size() && s[i] == u',') {
        // Thousands: one to three digits, then groups of exactly three.
        if (i > 3) return std::nullopt;
        while (i < s.size() && s[i] == u',') {
            if (!is_digit(s, i + 1) || !is_digit(s, i + 2) || !is_digit(s, i + 3))
                return std::nullopt;
            for (qsizetype k = i + 1; k <= i + 3; ++k) number += static_cast<char>(s[k].unicode());
            i += 4;
        }
        if (is_digit(s, i)) return std::nullopt;
    }
    if (i < s.size() && s[i] == u'.') {
        number += '.';
        const qsizetype first = ++i;
        while (is_digit(s, i)) number += static_cast<char>(s[i++].unicode());
        if (i == first) return std::nullopt;
    }
    while (i < s.size() && s[i].isSpace()) ++i;
    const int power = unit_power(s.mid(i));
    if (power < 0) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return power == 0 ? value : value * std::pow(1024.0, power);
}

bool size_before(QStringView a, QStringView b) {
    const std::optional<double> x = size_in_bytes(a);
    const std::optional<double> y = size_in_bytes(b);
    if (x && y) return *x < *y;
    return x.has_value() && !y.has_value();
}

}  // namespace tumbrix
