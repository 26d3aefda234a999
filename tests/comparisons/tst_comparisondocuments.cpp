#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "comparisonfixture.h"
#include "comparisons/comparisondocument.h"
#include "tests/documentfolder.h"

namespace {

// What a comparison holds besides its grids: the inputs, the days and the
// additional payments, as the program keeps them.
QStringList held(const AppState& s)
{
    QStringList values{QString::number(s.tables.loan.principal, 'g', 17),
                       QString::number(s.tables.loan.annualRate, 'g', 17),
                       QString::number(s.tables.loan.amortizationYears, 'g', 17),
                       QString::number(s.calc.days.option),
                       QString::number(static_cast<double>(s.calc.days.days), 'g', 9),
                       QString::number(s.calc.days.twoWeekFactor, 'g', 17),
                       QString::number(s.calc.prePay.prePayYears),
                       QString::number(s.calc.prePay.prePayCount),
                       QString::number(s.calc.prePay.prePayMonth),
                       QString::number(s.comparisons.compRowCount)};
    for (int row = 1; row <= kav::PrePayTable::kLastRow; ++row)
        values << QString::number(s.calc.prePay.table.at(row).year.units())
               << QString::number(s.calc.prePay.table.at(row).amount.units());
    return values;
}

// A well-formed document of two rows, the second with additional payments
// in years 3 and 7, for the malformed ones to vary.
QByteArray wellFormed()
{
    ComparisonDocument document;
    document.loan = {150000.0, 6.5, 25.0};
    document.compoundingText = QStringLiteral("   Semiannual");
    document.frequencyText = QStringLiteral(" Biweekly(Acc)");
    ComparisonInputs inputs{document.loan, document.compoundingText, document.frequencyText, {}, {}, QStringLiteral("$")};
    kav::Schedule work;
    document.comparison.addRow(inputs, work);
    inputs.prePay.prePayYears = 25;
    for (int year = 1; year <= 25; ++year)
        inputs.prePay.table.at(year).year = kav::Currency::fromUnits(year * kav::Currency::kScale);
    inputs.prePay.table.at(3).amount = kav::Currency::fromUnits(50000000);
    inputs.prePay.table.at(7).amount = kav::Currency::fromUnits(25000000);
    inputs.prePay.prePayCount = 2;
    document.comparison.addRow(inputs, work);
    document.prePay = inputs.prePay;
    return document.toBytes().value_or(QByteArray());
}

// The well-formed document with fields of its first line (numbered from 1)
// replaced.
QByteArray withFields(const QList<std::pair<int, QByteArray>>& replaced)
{
    QByteArray bytes = wellFormed();
    const qsizetype end = bytes.indexOf("\r\n");
    QList<QByteArray> fields = bytes.left(end).split(',');
    for (const auto& [number, value] : replaced)
        fields[number - 1] = value;
    return fields.join(',') + bytes.mid(end);
}

QByteArray withField(int number, const QByteArray& value)
{
    return withFields({{number, value}});
}

} // namespace

class TestComparisonDocuments : public QObject {
    Q_OBJECT
private slots:
    void roundTrip();
    void ownDaysKept_data();
    void ownDaysKept();
    void nothingToSave();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void failedSaveKeepsEarlierFile_data();
    void failedSaveKeepsEarlierFile();
    void malformedDocuments_data();
    void malformedDocuments();
};

// Two rows with additional payments, saved and opened in a fresh window,
// come back exactly; the next calculation is row 03.
void TestComparisonDocuments::roundTrip()
{
    const DocumentFolder folder;
    ComparisonFixture saving;
    saving.type("InPrincipal", QStringLiteral("180000"));
    saving.type("InTerm", QStringLiteral("20"));
    saving.choose("ComPeriod", QStringLiteral("    Quarterly"));
    saving.enterPrePayments({{3, QStringLiteral("5000")}, {12, QStringLiteral("1250.55")}});
    saving.state->calc.prePay.prePayMonth = 5;
    saving.chooseDays(0);
    saving.calculate();
    saving.choose("FreqPmt", QStringLiteral(" Biweekly(Acc)"));
    // Left by the mouse, not through the period box, which would end the
    // additional payments.
    saving.type("InRate", QStringLiteral("7.25"), false);
    saving.calculate();
    QVERIFY(saving.cell(1, 5).startsWith(u'*') && saving.cell(2, 5).startsWith(u'*'));
    answerFileDialog(saving, folder.dir.path(), QStringLiteral("trip.kcd"));
    saving.click("CSaveFile");
    QCOMPARE(saving.messages(), QList<int>{});
    QCOMPARE(saving.state->comparisons.rememberedDocument, QStringLiteral("trip.kcd"));
    QCOMPARE(saving.state->graphs.graphTitle, QStringLiteral("Total mortgage interest paid"));

    ComparisonFixture opening;
    answerFileDialog(opening, folder.dir.path(), QStringLiteral("trip.kcd"));
    opening.click("CLoadFile");
    QCOMPARE(opening.messages(), QList<int>{});
    QCOMPARE(opening.gridTexts(), saving.gridTexts());
    QVERIFY(opening.window->comparison() == saving.window->comparison());
    QCOMPARE(held(*opening.state), held(*saving.state));
    for (const char* box : {"InPrincipal", "InTerm", "ComPeriod", "FreqPmt"})
        QCOMPARE(opening.text(box), saving.text(box));
    QCOMPARE(opening.text("InRate"), QStringLiteral("7.250").rightJustified(14) + u'%');
    QCOMPARE(opening.text("InDays"), QString());
    QCOMPARE(opening.state->comparisons.rememberedDocument, QStringLiteral("trip.kcd"));

    // Every input the rows were calculated from came back: the next row is
    // the one the saving window calculates, figure for figure.
    opening.activate();
    opening.calculate();
    saving.calculate();
    QCOMPARE(opening.cell(3, 0), QStringLiteral("03"));
    QCOMPARE(opening.cell(3, 7), QStringLiteral("$180,000.00"));
    QCOMPARE(opening.lowerCell(0, 5), QStringLiteral(" Row     3"));
    QCOMPARE(opening.lowerCell(1, 4), QStringLiteral(" 3    6"));
    QCOMPARE(opening.state->comparisons.compRowCount, 3);
    QCOMPARE(opening.gridTexts(), saving.gridTexts());
    QVERIFY(opening.window->comparison() == saving.window->comparison());
    QCOMPARE(opening.text("InDays"), saving.text("InDays"));
    QCOMPARE(opening.text("PeriodicR"), saving.text("PeriodicR"));
}

void TestComparisonDocuments::ownDaysKept_data()
{
    QTest::addColumn<bool>("savedWithDays");
    QTest::addColumn<QString>("daysBox");
    QTest::newRow("own days kept in the document") << true << "364.5";
    QTest::newRow("earlier document without them: the days in force") << false << "365";
}

// "Other:" days go with the document, so new rows are calculated with them;
// a document without them takes the days in force when it is opened.
void TestComparisonDocuments::ownDaysKept()
{
    QFETCH(bool, savedWithDays);
    QFETCH(QString, daysBox);
    const DocumentFolder folder;
    ComparisonFixture saving;
    kav::setDaysOption(saving.state->calc.days, 4, 364.5f);
    saving.calculate();
    answerFileDialog(saving, folder.dir.path(), QStringLiteral("days.kcd"));
    saving.click("CSaveFile");
    QByteArray bytes = folder.read(QStringLiteral("days.kcd"));
    QVERIFY(bytes.left(bytes.indexOf("\r\n")).endsWith(",\"O\",364.5"));
    if (!savedWithDays) {
        bytes.replace(",\"O\",364.5\r\n", ",\"O\",0\r\n");
        folder.write(QStringLiteral("days.kcd"), bytes);
    }

    ComparisonFixture opening;
    answerFileDialog(opening, folder.dir.path(), QStringLiteral("days.kcd"));
    opening.click("CLoadFile");
    QCOMPARE(opening.messages(), QList<int>{});
    QCOMPARE(opening.state->calc.days.option, 4);
    opening.activate();
    opening.choose("FreqPmt", QStringLiteral(" Biweekly(Acc)"));
    opening.calculate();
    QCOMPARE(opening.text("InDays"), daysBox);
    QCOMPARE(opening.state->calc.days.twoWeekFactor, daysBox.toDouble() / 14.0);
}

void TestComparisonDocuments::nothingToSave()
{
    ComparisonFixture f;
    f.click("CSaveFile");
    QCOMPARE(f.messages(), QList<int>{kav::Msg::NoRecordsToSave});
    QVERIFY(!f.shownNames().contains(QStringLiteral("FileInfo")));
}

void TestComparisonDocuments::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("open") << "CLoadFile";
    QTest::newRow("save") << "CSaveFile";
}

void TestComparisonDocuments::cancelChangesNothing()
{
    QFETCH(QString, button);
    const DocumentFolder folder;
    folder.write(QStringLiteral("keep.kcd"), wellFormed());
    ComparisonFixture f;
    f.calculate();
    f.state->comparisons.rememberedDocument = QStringLiteral("keep.kcd");
    f.state->shell.chosenDirectory = folder.dir.path() + QLatin1Char('/');
    const QStringList before = f.gridTexts();
    const QStringList heldBefore = held(*f.state);
    f.answers[QStringLiteral("FileInfo")] = [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("DlgButton1")), Qt::LeftButton);
    };
    f.click(qPrintable(button));
    QCOMPARE(f.shownNames(), QStringList{"FileInfo"});
    QCOMPARE(f.gridTexts(), before);
    QCOMPARE(held(*f.state), heldBefore);
    QCOMPARE(folder.read(QStringLiteral("keep.kcd")), wellFormed());
    QCOMPARE(f.state->comparisons.rememberedDocument, QStringLiteral("keep.kcd"));
    QCOMPARE(f.state->shell.dialogMode, 0);
}

// A name the file dialog would not take gets the window's message; a save
// the system refuses, a message box with its reason. The folder stays as it
// was.
void TestComparisonDocuments::failedSaveKeepsEarlierFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("message");      // 0: none
    QTest::addColumn<QString>("reason");   // the message box's, when no message
    QTest::newRow("name of a folder") << "folder.kcd" << 0 << "Is a directory";
    QTest::newRow("wildcard name") << "f*.kcd" << kav::Msg::BadComparisonFileName << "";
}

void TestComparisonDocuments::failedSaveKeepsEarlierFile()
{
    QFETCH(QString, typed);
    QFETCH(int, message);
    QFETCH(QString, reason);
    const DocumentFolder folder;
    QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("folder.kcd")));
    const QStringList entries = QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    ComparisonFixture f;
    f.calculate();
    answerFileDialog(f, folder.dir.path(), typed);
    f.click("CSaveFile");
    if (message != 0) {
        QCOMPARE(f.messages(), QList<int>{message});
    } else {
        QCOMPARE(f.messages(), QList<int>{});
        QCOMPARE(f.shownNames().last(), QStringLiteral("QMessageBox"));
        QCOMPARE(f.state->ui.shown().back().text, QStringLiteral("The document could not be written to the file %1. %2.")
                                                      .arg(folder.path(typed), reason));
    }
    QVERIFY(QFileInfo(folder.path(QStringLiteral("folder.kcd"))).isDir());
    QCOMPARE(QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
    QCOMPARE(f.state->comparisons.rememberedDocument, QString());
}

void TestComparisonDocuments::malformedDocuments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    const QByteArray good = wellFormed();
    QTest::newRow("the document the others vary, well formed") << good << true;
    QTest::newRow("nine rows") << withField(10, "9") << false;
    QTest::newRow("rows counted twice, differently") << withField(21, "1") << false;
    QTest::newRow("fractional row count") << withField(10, "1.5") << false;
    QTest::newRow("lower grid taller than its print rows") << withField(11, "43") << false;
    QTest::newRow("lower grid wider than its pairs") << withField(12, "25") << false;
    QTest::newRow("lower grid too small for its pair") << withField(12, "1") << false;
    QTest::newRow("more pairs than rows") << withField(14, "3") << false;
    QTest::newRow("next column not after the pairs") << withField(15, "4") << false;
    QTest::newRow("more entries than print rows") << withField(16, "41") << false;
    QTest::newRow("depth above 40") << withField(17, "41") << false;
    QTest::newRow("highest pair not used") << withField(20, "1") << false;
    QTest::newRow("days option 5") << withField(6, "5") << false;
    QTest::newRow("days option -1") << withField(6, "-1") << false;
    QTest::newRow("own days out of range") << withFields({{6, "4"}, {24, "400"}}) << false;
    QTest::newRow("layout 1") << withField(7, "1") << false;
    QTest::newRow("46 rows of additional payments") << withField(8, "46") << false;
    QTest::newRow("month code 13") << withField(22, "13") << false;
    QTest::newRow("unknown compounding") << withField(4, "\"Semiannual\"") << false;
    QTest::newRow("quoted number") << withField(1, "\"150000\"") << false;
    QTest::newRow("period beyond 40 years") << withField(3, "41") << false;
    QTest::newRow("fractional year number")
        << QByteArray(good).replace("\r\n3,5000\r\n", "\r\n2.5,5000\r\n") << false;
    QTest::newRow("negative amount") << QByteArray(good).replace("\r\n3,5000\r\n", "\r\n3,-5000\r\n") << false;
    QTest::newRow("a text holding a double quote")
        << QByteArray(good).replace("\r\n\"01\"\r\n", "\r\n0\"1\r\n") << false;
    QTest::newRow("print texts cut short") << good.left(good.lastIndexOf("\"\",\"\"")) << false;
    QTest::newRow("last line end missing") << good.chopped(2) << false;
    QTest::newRow("fractional period") << withField(3, "25.5") << false;
    QTest::newRow("compounding \"nan\"") << withField(4, "\"nan\"") << false;
    // Each row as a calculation composes it, and the row table beside it.
    const auto changed = [&good](const QByteArray& from, const QByteArray& to) {
        QByteArray bytes = good;
        return bytes.replace(bytes.indexOf(from), from.size(), to);
    };
    QTest::newRow("negative total interest") << changed("\"Row  2\",", "\"Row  2\",-") << false;
    QTest::newRow("total interest the row does not show") << changed("\"Row  2\",", "\"Row  2\",1") << false;
    QTest::newRow("rows labelled out of order") << changed("\"Row  2\"", "\"Row  3\"") << false;
    QTest::newRow("row numbered out of order") << changed("\r\n\"02\"\r\n", "\r\n\"03\"\r\n") << false;
    QTest::newRow("compounding cell \"nan\"") << changed("\r\n\"Semiannual\"\r\n", "\r\n\"nan\"\r\n") << false;
    QTest::newRow("frequency cell of no list") << changed("\r\n\"Biweekly(Acc)\"\r\n", "\r\n\"Daily\"\r\n")
                                               << false;
    QTest::newRow("principal cell \"nan\"") << changed("\"$150,000.00\"", "\"$nan\"") << false;
    QTest::newRow("negative payment cell") << changed("\"$502.37\"", "\"$-502.37\"") << false;
    QTest::newRow("amounts in two currencies") << changed("\"$502.37\"", "\"kr502.37\"") << false;
    QTest::newRow("report text of other figures") << changed(" 01  365.00", " 01  364.00") << false;
    QTest::newRow("marked row without its pair") << changed("\r\n\"*19.08\"\r\n", "\r\n\"19.08\"\r\n") << false;
    QTest::newRow("pair of another row") << changed("\" Row     2\"", "\" Row     1\"") << false;
    QTest::newRow("fields after the print texts") << good + "\"x\"\r\n" << false;
    QTest::newRow("unterminated quote") << good + "\"x" << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("far larger than a document") << good + QByteArray(300000, '\n') << false;
}

// Each is a wrong format: message 13, the window as it was, and the
// remembered name forgotten.
void TestComparisonDocuments::malformedDocuments()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    const DocumentFolder folder;
    folder.write(QStringLiteral("bad.kcd"), bytes);
    ComparisonFixture f;
    f.calculate();
    f.state->comparisons.rememberedDocument = QStringLiteral("bad.kcd");
    const QStringList before = f.gridTexts();
    const QStringList heldBefore = held(*f.state);
    answerFileDialog(f, folder.dir.path(), QStringLiteral("bad.kcd"));
    f.click("CLoadFile");
    if (readable) {
        QCOMPARE(f.messages(), QList<int>{});
        QCOMPARE(f.cell(2, 7), QStringLiteral("$150,000.00"));
        QCOMPARE(f.lowerCell(2, 0), QStringLiteral(" 7    1"));
        return;
    }
    QCOMPARE(f.messages(), QList<int>{kav::Msg::FileNotFound});
    QCOMPARE(f.gridTexts(), before);
    QCOMPARE(held(*f.state), heldBefore);
    QCOMPARE(f.state->comparisons.rememberedDocument, QString());
}

QTEST_MAIN(TestComparisonDocuments)
#include "tst_comparisondocuments.moc"
