#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/reportcomposer.h"
#include "platform/reportprinter.h"
#include "platform/safesave.h"
#include "tests/pdfwords.h"
#include "tests/reportlines.h"

using LineTexts = std::vector<ReportText>;
Q_DECLARE_METATYPE(LineTexts)
Q_DECLARE_METATYPE(ReportFont)

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kLeftMargin = 15.0 * kPointsPerMm;
constexpr double kBottomMargin = 10.0 * kPointsPerMm;

// The one line these texts print as.
QString lineText(const LineTexts& texts)
{
    ReportComposer report(ReportFont::CourierNew11);
    report.print(texts);
    report.finishReport();
    return lineText(report.report().pages().front().line(0));
}

// A line as wide as the tables report's widest.
void printNumbered(ReportComposer& report, int number)
{
    report.print({{2, "Line " + std::to_string(number)}, {65, "100,000.00"}, {76, "76"}});
}

// A report of one page holding `count` lines as wide as the tables report.
ComposedReport pageOfLines(int count, ReportFont font)
{
    ReportComposer report(font);
    report.startReportPage();
    for (int line = 2; line <= count; ++line)
        printNumbered(report, line);
    report.finishReport();
    return report.report();
}

// The font a page is drawn in, as the printer measures it.
QFontMetricsF printerMetrics(ReportFont font, QPrinter& printer)
{
    return QFontMetricsF(font == ReportFont::CourierNew11 ? ReportPrinter::courierNew11() : QFont(), &printer);
}

} // namespace

// Reports as pages of lines at tab columns, and those pages on paper.
class ReportingTest : public QObject {
    Q_OBJECT

private slots:
    void placedColumns_data()
    {
        QTest::addColumn<LineTexts>("line");
        QTest::addColumn<QString>("text");

        QTest::newRow("texts at their columns") << LineTexts{{2, "ab"}, {10, "cd"}} << " ab      cd";
        QTest::newRow("a text ending just before the next column") << LineTexts{{1, "abc"}, {4, "d"}} << "abcd";
        QTest::newRow("a text reaching past the next column") << LineTexts{{1, "abcde"}, {3, "x"}} << "abcde x";
        QTest::newRow("column 0 is column 1") << LineTexts{{0, "a"}} << "a";
        QTest::newRow("no text") << LineTexts{} << "";
        QTest::newRow("an empty text leaves no blanks") << LineTexts{{2, ""}} << "";
        QTest::newRow("an empty text still counts where it starts")
            << LineTexts{{1, "abc"}, {2, ""}, {5, "x"}, {6, ""}, {7, "y"}} << "abc x y";
        // Columns count characters, not the bytes of their UTF-8.
        QTest::newRow("characters of several bytes") << LineTexts{{1, "€5"}, {4, "x"}} << "€5 x";
        QTest::newRow("a character of two UTF-16 units counts two")
            << LineTexts{{1, "\U0001F600"}, {3, "x"}, {6, "y"}} << "\U0001F600x  y";
    }
    void placedColumns()
    {
        QFETCH(LineTexts, line);
        QFETCH(QString, text);
        QCOMPARE(lineText(line), text);
    }

    void lineBreaksInsideTexts()
    {
        ReportComposer report(ReportFont::CourierNew11);
        report.print({{2, "a\r\nb\nc\r\n"}, {10, "d"}});
        QCOMPARE(linesOf(report.report().pages().front()), QStringList({" a", "b", "c", "         d"}));
        // A lone CR is no line break.
        ReportComposer lone(ReportFont::CourierNew11);
        lone.print({{1, "a\rb\r\r\nc"}});
        QCOMPARE(linesOf(lone.report().pages().front()), QStringList({"a\rb\r", "c"}));
    }

    void pagesAndLinesPerPage_data()
    {
        QTest::addColumn<ReportFont>("font");
        QTest::addColumn<int>("linesPerPage");
        QTest::newRow("Courier New 11 point") << ReportFont::CourierNew11 << 58;
        QTest::newRow("the printer's own font") << ReportFont::PrinterDefault << 53;
    }
    void pagesAndLinesPerPage()
    {
        QFETCH(ReportFont, font);
        QFETCH(int, linesPerPage);
        ReportComposer report(font);
        QCOMPARE(report.page(), 1);
        report.startReportPage();
        QCOMPARE(report.linesPerPage(), linesPerPage);
        report.print({{2, "header"}});
        report.newPage();
        report.startReportPage();
        QCOMPARE(report.page(), 2);
        report.print({{40, "end"}});
        report.finishReport();

        const ComposedReport& composed = report.report();
        QCOMPARE(composed.font, font);
        QCOMPARE(composed.linesPerPage, linesPerPage);
        QCOMPARE(composed.pages().size(), std::size_t(2));
        QCOMPARE(linesOf(composed.pages()[0]), QStringList({"", " header"}));
        QCOMPARE(std::string(composed.plainText()), "\n header\n\f\n" + std::string(39, ' ') + "end\n");
    }

    void nothingPrintedHasNoPage()
    {
        ReportComposer report(ReportFont::CourierNew11);
        report.finishReport();
        QVERIFY(report.report().pages().empty());
    }

    void acceptedFont_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<ReportFont>("font");
        QTest::newRow("standard printer font") << 0 << ReportFont::PrinterDefault;
        QTest::newRow("Courier New 11 point font") << 1 << ReportFont::CourierNew11;
        QTest::newRow("a setting the file should not hold") << 7 << ReportFont::PrinterDefault;
    }
    void acceptedFont()
    {
        QFETCH(int, setting);
        QFETCH(ReportFont, font);
        QTemporaryDir folder;
        ReportPrinter printer(QStringLiteral("Report"));
        printer.printToPdfFile(folder.filePath("report.pdf"));
        QCOMPARE(printer.acceptedFont(setting), font);
    }

    // Courier New is not installed here: its metric twin takes its place.
    void courierResolvesToAFixedPitchTwin()
    {
        const QFontInfo info(ReportPrinter::courierNew11());
        QVERIFY2(info.family() == "Courier New" || info.family() == "Liberation Mono", qPrintable(info.family()));
        QVERIFY(info.fixedPitch());
        QCOMPARE(info.pointSize(), 11);
    }

    void fitsThePage_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<int>("lines");
        QTest::newRow("Letter, 58 lines") << QPageSize::Letter << 58;
        QTest::newRow("A4, 58 lines") << QPageSize::A4 << 58;
        // The tables report's first page with its page-number line and the
        // totals before it.
        QTest::newRow("Letter, 63 lines") << QPageSize::Letter << 63;
        QTest::newRow("A4, 63 lines") << QPageSize::A4 << 63;
    }
    void fitsThePage()
    {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(int, lines);
        QTemporaryDir folder;
        const QString path = folder.filePath("page.pdf");
        ReportPrinter printer(QStringLiteral("Report"));
        printer.printToPdfFile(path);
        QVERIFY(printer.printer().setPageSize(QPageSize(paper)));
        const ComposedReport report = pageOfLines(lines, ReportFont::CourierNew11);
        QCOMPARE(printer.print(report), QString());

        const std::vector<PdfPage> pages = readPdfWords(path);
        QCOMPARE(pages.size(), std::size_t(1));
        const PdfPage& page = pages.front();
        const QStringList shown = page.lines(kLeftMargin, 0.6 * 11);
        QCOMPARE(shown.size(), lines - 1);   // the first line is empty
        QCOMPARE(shown.last(), lineText(report.pages().front().line(static_cast<std::size_t>(lines - 1))));
        for (const PdfWord& word : page.words) {
            QVERIFY2(word.yMax <= page.height - kBottomMargin + 0.5, qPrintable(word.text));
            QVERIFY2(word.xMax <= page.width - kLeftMargin + 0.5, qPrintable(word.text));
        }
    }

    // A column is one character of the report font; with the printer's own
    // font, its average character.
    void columnsByCharacterWidth_data()
    {
        QTest::addColumn<ReportFont>("font");
        QTest::newRow("Courier New 11 point") << ReportFont::CourierNew11;
        QTest::newRow("the printer's own font") << ReportFont::PrinterDefault;
    }
    void columnsByCharacterWidth()
    {
        QFETCH(ReportFont, font);
        QTemporaryDir folder;
        const QString path = folder.filePath("columns.pdf");
        ReportPrinter printer(QStringLiteral("Report"));
        printer.printToPdfFile(path);
        ReportComposer report(font);
        report.print({{1, "one"}, {20, "twenty"}, {40, "forty"}});
        report.finishReport();
        QCOMPARE(printer.print(report.report()), QString());

        const QFontMetricsF metrics = printerMetrics(font, printer.printer());
        const double column = (font == ReportFont::CourierNew11 ? metrics.horizontalAdvance(u'0')
                                                                : metrics.averageCharWidth())
                              * 72.0 / printer.printer().resolution();
        const std::vector<PdfPage> pages = readPdfWords(path);
        QCOMPARE(pages.size(), std::size_t(1));
        QCOMPARE(pages.front().words.size(), std::size_t(3));
        const int columns[] = {1, 20, 40};
        for (std::size_t i = 0; i < 3; ++i)
            QVERIFY(std::abs(pages.front().words[i].xMin - (kLeftMargin + (columns[i] - 1) * column)) < 1.0);

        QProcess fonts;
        fonts.start("pdffonts", {path});
        QVERIFY(fonts.waitForFinished(30000));
        const bool courier = QString::fromUtf8(fonts.readAllStandardOutput()).contains(
            QRegularExpression("CourierNew|LiberationMono"));
        QCOMPARE(courier, font == ReportFont::CourierNew11);
    }

    void fileThatCannotBeWritten()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("no such folder/report.pdf");
        ReportPrinter printer(QStringLiteral("Report"));
        printer.printToPdfFile(path);
        const QString failure = printer.print(pageOfLines(3, ReportFont::CourierNew11));
        QCOMPARE(failure, QStringLiteral("The report could not be written to the file %1. No such file or directory.")
                              .arg(path));
        QVERIFY(!QFile::exists(path));
    }

    // A disk that fills while the PDF is written: the job is reported as
    // failed and the earlier file at that name stays as it was.
    void fullDiskKeepsEarlierPdf()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("report.pdf");
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
        earlier.close();

        const pid_t child = ::fork();
        if (child == 0) {
            SafeSave::reportWritesPastSizeLimit();   // as the programs start
            const rlimit bound{200, 200};
            ::setrlimit(RLIMIT_FSIZE, &bound);
            ReportPrinter printer(QStringLiteral("Report"));
            printer.printToPdfFile(path);
            ::_exit(printer.print(pageOfLines(3, ReportFont::CourierNew11)).startsWith(
                        QStringLiteral("The report could not be written")) ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    }
};

QTEST_MAIN(ReportingTest)
#include "tst_reporting.moc"
