#include "cli/financetext.h"

#include <QRegularExpression>

#include "platform/numbermask.h"
#include "platform/rightalign.h"

namespace FinanceText {
namespace {

constexpr int kLabelWidth = 34;
constexpr int kFigureWidth = 16;

// The masks show no sign; a paid-out flow gets its minus in front.
QString signedFigure(double value, QStringView mask)
{
    const QString digits = NumberMask::format(std::abs(value), mask);
    return value < 0.0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")))
               ? u'-' + digits
               : digits;
}

} // namespace

QString line(const QString& label, const QString& figure)
{
    return label.leftJustified(kLabelWidth) + figure;
}

QString amount(double value)
{
    return RightAlignFigure(signedFigure(value, u"###,,##0.00"), kFigureWidth);
}

QString money(double value)
{
    return RightAlignFigure(QStringLiteral("$") + signedFigure(value, u"###,,##0.00"), kFigureWidth);
}

QString percent(double value)
{
    return RightAlignFigure(signedFigure(value, u"##0.0000"), kFigureWidth - 1) + u'%';
}

QString count(double value)
{
    return RightAlignFigure(signedFigure(value, u"###,,##0.####"), kFigureWidth);
}

std::string joined(const QStringList& lines)
{
    return (lines.join(u'\n') + u'\n').toStdString();
}

} // namespace FinanceText
