#include "cli/comparereport.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <vector>

#include <QRegularExpression>
#include <QStringList>

#include "cli/jsonobject.h"
#include "platform/numbermask.h"
#include "platform/rightalign.h"

namespace {

// Columns 0 to 6 are centred in the grid, the amounts right-aligned.
constexpr int kFirstAmountColumn = 7;

QString fixed4(kav::Currency value)
{
    return QString::fromStdString(value.toFixed4());
}

// A single-precision value in its shortest form ("18.538462").
QString shortest(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

QString centred(const QString& text, int width)
{
    const qsizetype left = (width - text.size()) / 2;
    return (QString(left, u' ') + text).leftJustified(width);
}

// A header's words in lines no wider than `width` (a longer word stands
// alone on its line).
QStringList wrapped(const QString& header, int width)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList lines;
    for (const QString& word : header.split(blanks, Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && lines.last().size() + 1 + word.size() <= width)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    return lines;
}

QString appliedText(const std::vector<RowFigures::Applied>& applied)
{
    QStringList entries;
    for (const RowFigures::Applied& payment : applied)
        entries << QStringLiteral("%1:%2:%3").arg(payment.year).arg(payment.month).arg(fixed4(payment.amount));
    return entries.join(u';');
}

} // namespace

QString CompareReport::text() const
{
    const Comparison& comparison = m_run.document.comparison;
    const int rows = comparison.rowCount;
    std::vector<int> widths(Comparison::kColumns);
    std::vector<QStringList> headers(Comparison::kColumns);
    qsizetype headerLines = 0;
    for (int column = 0; column < Comparison::kColumns; ++column) {
        int width = 0;
        for (int row = 1; row <= rows; ++row)
            width = std::max(width, static_cast<int>(comparison.cell(row, column).size()));
        for (const QString& word : wrapped(Comparison::headerText(column), 0))
            width = std::max(width, static_cast<int>(word.size()));
        widths[static_cast<std::size_t>(column)] = width;
        headers[static_cast<std::size_t>(column)] = wrapped(Comparison::headerText(column), width);
        headerLines = std::max(headerLines, headers[static_cast<std::size_t>(column)].size());
    }
    const auto line = [&](const std::function<QString(int)>& textOf) {
        QStringList cells;
        for (int column = 0; column < Comparison::kColumns; ++column) {
            const int width = widths[static_cast<std::size_t>(column)];
            const QString text = textOf(column);
            cells << (column >= kFirstAmountColumn ? RightAlignFigure(text, width) : centred(text, width));
        }
        return cells.join(QStringLiteral("  "));
    };
    QStringList lines;
    for (qsizetype headerLine = 0; headerLine < headerLines; ++headerLine) {
        lines << line([&](int column) {
            const QStringList& words = headers[static_cast<std::size_t>(column)];
            // Header words sit at the foot of their column's heading.
            const qsizetype at = headerLine - (headerLines - words.size());
            return at >= 0 ? words[at] : QString();
        });
    }
    for (int row = 1; row <= rows; ++row)
        lines << line([&](int column) { return comparison.cell(row, column); });
    for (QString& text : lines) {
        while (text.endsWith(u' '))
            text.chop(1);
    }
    return lines.join(u'\n') + u'\n' + paymentsText();
}

// Each row that applied additional payments, with the year, month and
// amount of each.
QString CompareReport::paymentsText() const
{
    QStringList lines;
    for (const RowFigures& figures : m_run.figures) {
        QString label = QStringLiteral("Row %1").arg(figures.row, 2, 10, QLatin1Char('0'));
        for (const RowFigures::Applied& payment : figures.applied) {
            lines << QStringLiteral("%1  Year %2  Month %3  %4")
                         .arg(label.leftJustified(6))
                         .arg(payment.year, 2)
                         .arg(payment.month, 2)
                         .arg(RightAlignFigure(NumberMask::format(payment.amount, u"###,###.00"), 12));
            label.clear();
        }
    }
    if (lines.isEmpty())
        return {};
    return QStringLiteral("\n* Additional Payments Applied\n\n") + lines.join(u'\n') + u'\n';
}

QString CompareReport::csv() const
{
    QStringList lines{QStringLiteral("row,days,compounding,frequency,years,yearsToFinal,marked,paymentsPerYear,"
                                     "principal,rate,payment,periodicRate,totalInterest,applied")};
    for (const RowFigures& figures : m_run.figures) {
        lines << QStringList{QString::number(figures.row),
                             figures.days,
                             figures.compounding,
                             figures.frequency,
                             QString::number(figures.years, 'g', 17),
                             shortest(figures.yearsToFinal),
                             figures.marked ? QStringLiteral("true") : QStringLiteral("false"),
                             QString::number(figures.paymentsPerYear),
                             fixed4(figures.principal),
                             QString::number(figures.rate, 'g', 17),
                             fixed4(figures.payment),
                             figures.periodicRate ? QString::number(*figures.periodicRate, 'g', 17) : QString(),
                             fixed4(figures.totalInterest),
                             appliedText(figures.applied)}
                     .join(u',');
    }
    return lines.join(u'\n') + u'\n';
}

QString CompareReport::json() const
{
    QStringList rows;
    for (const RowFigures& figures : m_run.figures) {
        QStringList applied;
        for (const RowFigures::Applied& payment : figures.applied) {
            applied << JsonObject()
                           .integer(QStringLiteral("year"), payment.year)
                           .integer(QStringLiteral("month"), payment.month)
                           .string(QStringLiteral("amount"), fixed4(payment.amount))
                           .text(false);
        }
        JsonObject row;
        row.integer(QStringLiteral("row"), figures.row)
            .string(QStringLiteral("days"), figures.days)
            .string(QStringLiteral("compounding"), figures.compounding)
            .string(QStringLiteral("frequency"), figures.frequency)
            .number(QStringLiteral("years"), figures.years)
            .number(QStringLiteral("yearsToFinal"), figures.yearsToFinal)
            .raw(QStringLiteral("marked"), figures.marked ? QStringLiteral("true") : QStringLiteral("false"))
            .integer(QStringLiteral("paymentsPerYear"), figures.paymentsPerYear)
            .string(QStringLiteral("principal"), fixed4(figures.principal))
            .number(QStringLiteral("rate"), figures.rate)
            .string(QStringLiteral("payment"), fixed4(figures.payment));
        if (figures.periodicRate)
            row.number(QStringLiteral("periodicRate"), *figures.periodicRate);
        else
            row.null(QStringLiteral("periodicRate"));
        row.string(QStringLiteral("totalInterest"), fixed4(figures.totalInterest))
            .raw(QStringLiteral("applied"), JsonObject::array(applied, false));
        rows << row.text(false);
    }
    return JsonObject().raw(QStringLiteral("rows"), JsonObject::array(rows, true, 2)).text(true) + u'\n';
}
