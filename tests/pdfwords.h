#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What a PDF file shows, read back with pdftotext (poppler-utils): the words
// of every page with their boxes, in points from the page's top left corner.
struct PdfWord {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    QString text;
};

struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;

    // The words by line (words on one baseline), lines top to bottom, each
    // left to right.
    std::vector<std::vector<PdfWord>> wordLines() const
    {
        std::vector<PdfWord> sorted = words;
        std::sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::abs(a.yMin - b.yMin) > 1.0 ? a.yMin < b.yMin : a.xMin < b.xMin;
        });
        std::vector<std::vector<PdfWord>> lines;
        for (const PdfWord& word : sorted) {
            if (lines.empty() || std::abs(lines.back().front().yMin - word.yMin) > 1.0)
                lines.emplace_back();
            lines.back().push_back(word);
        }
        return lines;
    }

    // The same, by their texts.
    QList<QStringList> wordsByLine() const
    {
        QList<QStringList> lines;
        for (const std::vector<PdfWord>& onLine : wordLines()) {
            QStringList texts;
            for (const PdfWord& word : onLine)
                texts << word.text;
            lines << texts;
        }
        return lines;
    }

    // The page as lines of characters: each word at the character column
    // its left edge falls on, counting `columnWidth` points a column from
    // `left`.
    QStringList lines(double left, double columnWidth) const
    {
        QStringList result;
        for (const std::vector<PdfWord>& onLine : wordLines()) {
            QString line;
            for (const PdfWord& word : onLine) {
                const auto column = static_cast<qsizetype>(std::lround((word.xMin - left) / columnWidth));
                if (line.size() < column)
                    line += QString(column - line.size(), u' ');
                else if (!line.isEmpty())
                    line += u' ';
                line += word.text;
            }
            result << line;
        }
        return result;
    }
};

inline QString unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Empty when pdftotext cannot read the file.
inline std::vector<PdfPage> readPdfWords(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());

    static const QRegularExpression pageTag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    const QStringList parts = html.split(QStringLiteral("</page>"));
    for (const QString& part : parts) {
        const QRegularExpressionMatch page = pageTag.match(part);
        if (!page.hasMatch())
            continue;
        PdfPage read;
        read.width = page.captured(1).toDouble();
        read.height = page.captured(2).toDouble();
        for (auto it = wordTag.globalMatch(part); it.hasNext();) {
            const QRegularExpressionMatch word = it.next();
            read.words.push_back({word.captured(1).toDouble(), word.captured(2).toDouble(),
                                  word.captured(3).toDouble(), word.captured(4).toDouble(),
                                  // A proportional font's ligatures ("ﬁ") read as their letters.
                                  unescaped(word.captured(5)).normalized(QString::NormalizationForm_KC)});
        }
        pages.push_back(read);
    }
    return pages;
}
