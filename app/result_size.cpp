#include "app/result_size.h"

#include <QRegularExpression>
#include <QString>
#include <cmath>

namespace tumbrix {
namespace {

QString without_markup(QStringView cell) {
    static const QRegularExpression tag(QStringLiteral(u"<[^>]*>"));
    QString plain = cell.toString();
    plain.remove(tag);
    plain.replace(QStringLiteral(u"&nbsp;"), QStringLiteral(u" "), Qt::CaseInsensitive);
    return plain.trimmed();
}

}  // namespace

std::optional<double> size_in_bytes(QStringView cell) {
    static const QRegularExpression size(
        QStringLiteral(u"^(\\d{1,3}(?:,\\d{3})+|\\d+)(\\.\\d+)?\\s*"
                       u"(?:([kmgtp])(?:i?b(?:ytes?)?)?|b(?:ytes?)?|字节)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = size.match(without_markup(cell));
    if (!match.hasMatch()) return std::nullopt;
    QString number = match.captured(1).remove(u',') + match.captured(2);
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    const QString unit = match.captured(3).toLower();
    if (unit.isEmpty()) return value;
    const auto power = static_cast<double>(QStringLiteral(u"kmgtp").indexOf(unit) + 1);
    return value * std::pow(1024.0, power);
}

bool size_before(QStringView a, QStringView b) {
    const std::optional<double> x = size_in_bytes(a);
    const std::optional<double> y = size_in_bytes(b);
    if (x && y) return *x < *y;
    return x.has_value() && !y.has_value();
}

}  // namespace tumbrix
