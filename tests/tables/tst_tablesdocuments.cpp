#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>

#include "shell/mdicontainer.h"
#include "tables/tablesdocument.h"
#include "tablesfixture.h"
#include "tests/documentfolder.h"
#include "tests/ordinaryuser.h"

using kav::TablesMode;

namespace {

// Everything the window shows: inputs, captions, result boxes and the grid.
QStringList shown(const TablesFixture& f)
{
    QStringList texts;
    for (const char* name : {"InPrincipal", "InRate", "InTerm", "Comperiod", "FreqPmt", "MDateNumber", "Label1",
                             "Label3", "Label11", "InDays", "PeriodicR", "NumPmtsYear", "EndMortYear", "InMonthPI",
                             "AllPayments", "TotSavd"})
        texts << f.text(name);
    texts << QString::number(f.control<QRadioButton>("Option1")->isChecked());
    for (int column = 0; column < ScheduleGridModel::kColumns; ++column)
        texts << f.grid().headerText(column);
    for (int row = 1; row < f.grid().gridRows(); ++row)
        for (int column = 0; column < ScheduleGridModel::kColumns; ++column)
            texts << f.cell(row, column);
    return texts;
}

// The settings a document holds, as the program keeps them.
QStringList held(const AppState& s)
{
    QStringList values{QString::number(static_cast<int>(s.tables.tablesMode)),
                       QString::number(s.tables.loan.principal, 'g', 17),
                       QString::number(s.tables.loan.annualRate, 'g', 17),
                       QString::number(s.tables.loan.amortizationYears, 'g', 17),
                       s.tables.firstPaymentDate,
                       QString::number(s.tables.showDates),
                       QString::number(static_cast<int>(s.tables.displayMode)),
                       QString::number(s.calc.days.option),
                       QString::number(static_cast<double>(s.calc.days.days), 'g', 9),
                       QString::number(s.calc.days.twoWeekFactor, 'g', 17),
                       QString::number(s.calc.days.oneWeekFactor, 'g', 17),
                       QString::number(s.calc.prePay.prePayYears),
                       QString::number(s.calc.prePay.prePayCount),
                       QString::number(s.calc.prePay.prePayMonth)};
    for (int row = 1; row <= s.calc.prePay.prePayYears; ++row)
        values << QString::number(s.calc.prePay.table.at(row).year.units())
               << QString::number(s.calc.prePay.table.at(row).amount.units());
    return values;
}

// One valid mortgage document, with its fields to vary.
QByteArray document(const QByteArray& header, const QByteArray& rows = {})
{
    return header + "\r\n" + rows;
}

const QByteArray kGoodHeader =
    R"(150000,6.5,20,"    Quarterly","      Monthly","3/1/2024",0,1,1,2,1,1,365,"O",0)";

} // namespace

class TestTablesDocuments : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void defaultMortgageDocument();
    void earlierFormKeepsCurrentDays_data();
    void earlierFormKeepsCurrentDays();
    void monthOfPayments_data();
    void monthOfPayments();
    void otherLineEndsAndIsoDate();
    void documentOfOtherModeSwitchesWindow_data();
    void documentOfOtherModeSwitchesWindow();
    void datesToggleAfterOpening();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void failedSaveKeepsEarlierFile_data();
    void failedSaveKeepsEarlierFile();
    void fieldThatCannotReadBackIsNotSaved();
    void malformedDocuments_data();
    void malformedDocuments();
};

void TestTablesDocuments::roundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("principal");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("compounding");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<int>("daysOption");
    QTest::addColumn<double>("ownDays");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<bool>("allPayments");
    QTest::addColumn<QList<int>>("prePay");   // pairs: year, amount
    QTest::addColumn<int>("prePayMonth");     // the month code; 12 for month 1

    QTest::newRow("mortgage as it opens") << 1 << "100000" << "10.125" << "25" << "      Monthly"
                                          << "      Monthly" << 1 << 0.0 << false << false << QList<int>{} << 12;
    QTest::newRow("mortgage, dates, 365.25 days, every payment")
        << 1 << "250000.55" << "5.375" << "30" << "   Semiannual" << "      2 Weeks" << 0 << 0.0 << true << true
        << QList<int>{} << 12;
    QTest::newRow("mortgage, 364 days, additional payments")
        << 1 << "180000" << "7.25" << "20" << "    Quarterly" << " Biweekly(Acc)" << 2 << 0.0 << false << false
        << QList<int>{3, 1500, 7, 25000} << 12;
    // Calculated 22.77 years and $470,307.77; reopened in month 1, 22.73
    // years and $469,555.40.
    QTest::newRow("mortgage, additional payments in month 6")
        << 1 << "250000" << "6.5" << "30" << "   Semiannual" << " Biweekly(Acc)" << 0 << 0.0 << false << false
        << QList<int>{3, 5000, 7, 2500} << 5;
    QTest::newRow("loan of 37 months, 363 days, dates, payments in month 12")
        << 2 << "12500" << "11.9" << "37" << "       Annual" << "      1 Week" << 3 << 0.0 << true << true
        << QList<int>{2, 800} << 11;
    QTest::newRow("loan, other days, every payment")
        << 2 << "20000" << "10.125" << "48" << "    Bimonthly" << "   Weekly(Acc)" << 4 << 364.55 << false
        << true << QList<int>{1, 0, 4, 999} << 12;
}

// Every setting saved from one window and opened in a fresh one gives the
// same inputs, settings and schedule.
void TestTablesDocuments::roundTrip()
{
    QFETCH(int, mode);
    QFETCH(QString, principal);
    QFETCH(QString, rate);
    QFETCH(QString, term);
    QFETCH(QString, compounding);
    QFETCH(QString, frequency);
    QFETCH(int, daysOption);
    QFETCH(double, ownDays);
    QFETCH(bool, dates);
    QFETCH(bool, allPayments);
    QFETCH(QList<int>, prePay);
    QFETCH(int, prePayMonth);
    const DocumentFolder folder;
    const QString name = mode == 1 ? QStringLiteral("trip.kmd") : QStringLiteral("trip.kld");

    TablesFixture saving(static_cast<TablesMode>(mode));
    saving.type("InPrincipal", principal);
    saving.type("InRate", rate);
    saving.type("InTerm", term);
    saving.choose("Comperiod", compounding);
    saving.choose("FreqPmt", frequency);
    kav::setDaysOption(saving.state->calc.days, daysOption, static_cast<float>(ownDays));
    kav::AdditionalPayments& payments = saving.state->calc.prePay;
    payments.prePayYears = static_cast<int>(std::nearbyint(saving.state->tables.loan.amortizationYears));
    for (int row = 1; row <= payments.prePayYears; ++row)
        payments.table.at(row).year = kav::Currency::fromDouble(row);
    for (qsizetype i = 0; i + 1 < prePay.size(); i += 2)
        payments.table.at(prePay[i]).amount = kav::Currency::fromDouble(prePay[i + 1]);
    payments.prePayCount = payments.table.nonZeroCount(1, payments.prePayYears);
    payments.prePayMonth = prePayMonth;
    saving.state->tables.firstPaymentDate = QStringLiteral("3/31/2025");
    if (dates)
        saving.click("MDateNumber");
    if (allPayments)
        saving.click("Option1");
    saving.calculate();
    QVERIFY(saving.state->tables.resultRowCount > 0);
    answerFileDialog(saving, folder.dir.path(), name);
    saving.click("MSaveFile");
    QCOMPARE(saving.messages(), QList<int>{});
    QVERIFY(QFileInfo::exists(folder.path(name)));
    QCOMPARE(saving.state->tables.rememberedMortgageDocument, mode == 1 ? name : QString());
    QCOMPARE(saving.state->tables.rememberedLoanDocument, mode == 2 ? name : QString());

    TablesFixture opening(static_cast<TablesMode>(mode));
    answerFileDialog(opening, folder.dir.path(), name);
    opening.click("MLoadFile");
    QCOMPARE(opening.messages(), QList<int>{});
    QCOMPARE(held(*opening.state), held(*saving.state));
    QCOMPARE(shown(opening), shown(saving));
    QCOMPARE(opening.state->tables.resultRowCount, saving.state->tables.resultRowCount);
    QCOMPARE(mode == 1 ? opening.state->tables.rememberedMortgageDocument
                       : opening.state->tables.rememberedLoanDocument, name);
}

// The header keeps the list texts' leading blanks; no rows follow while the
// additional-payments table was never set up.
void TestTablesDocuments::defaultMortgageDocument()
{
    const DocumentFolder folder;
    TablesFixture f(TablesMode::Mortgage);
    f.calculate();
    answerFileDialog(f, folder.dir.path(), QStringLiteral("Default.KMD"));
    f.click("MSaveFile");
    QCOMPARE(folder.read(QStringLiteral("Default.KMD")),
             QByteArray(R"(100000,10.125,25,"      Monthly","      Monthly","1/15/2024",0,1,1,0,0,1,365,"O",0)"
                        "\r\n"));
}

void TestTablesDocuments::earlierFormKeepsCurrentDays_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<double>("twoWeekFactor");
    QTest::addColumn<float>("days");
    QTest::newRow("own days kept") << QByteArray(R"(150000,6.5,2,"    Quarterly","      2 Weeks","3/1/2024",0,4,1,2,1,1)")
                                   << 364.25 / 14 << 364.25f;
    QTest::newRow("fixed option set")
        << QByteArray(R"(150000,6.5,2,"    Quarterly","      2 Weeks","3/1/2024",0,2,1,2,1,1)") << 26.0 << 364.0f;
}

// A document of twelve header fields opens with the days in year in force.
void TestTablesDocuments::earlierFormKeepsCurrentDays()
{
    QFETCH(QByteArray, header);
    QFETCH(double, twoWeekFactor);
    QFETCH(float, days);
    const DocumentFolder folder;
    folder.write(QStringLiteral("old.kmd"), document(header, "1,0\r\n2,5000\r\n"));
    TablesFixture f(TablesMode::Mortgage);
    kav::setDaysOption(f.state->calc.days, 4, 364.25f);
    answerFileDialog(f, folder.dir.path(), QStringLiteral("old.kmd"));
    f.click("MLoadFile");
    QCOMPARE(f.messages(), QList<int>{});
    QCOMPARE(f.state->calc.days.days, days);
    QCOMPARE(f.state->calc.days.twoWeekFactor, twoWeekFactor);
    QCOMPARE(f.state->calc.prePay.table.at(2).amount, kav::Currency::fromDouble(5000));
    QCOMPARE(f.state->calc.prePay.prePayCount, 1);
    QCOMPARE(f.text("InTerm"), QStringLiteral("2").rightJustified(16));
    QVERIFY(f.state->tables.resultRowCount > 0);
}

void TestTablesDocuments::monthOfPayments_data()
{
    QTest::addColumn<QByteArray>("after");   // what follows the rows
    QTest::addColumn<int>("month");          // the month code after opening
    QTest::newRow("kept with the payments") << QByteArray("\"Month\",5\r\n") << 5;
    QTest::newRow("written before it was kept: the month in force") << QByteArray() << 3;
}

// The month moves the payments, so a document keeps it; one written before
// it was kept opens in the month in force, as it always did.
void TestTablesDocuments::monthOfPayments()
{
    QFETCH(QByteArray, after);
    QFETCH(int, month);
    const DocumentFolder folder;
    folder.write(QStringLiteral("plan.kmd"), document(kGoodHeader, "1,0\r\n2,100\r\n" + after));
    TablesFixture f(TablesMode::Mortgage);
    f.state->calc.prePay.prePayMonth = 3;
    answerFileDialog(f, folder.dir.path(), QStringLiteral("plan.kmd"));
    f.click("MLoadFile");
    QCOMPARE(f.messages(), QList<int>{});
    QCOMPARE(f.state->calc.prePay.prePayMonth, month);
    QStringList applied;
    for (int row = 1; row < f.grid().gridRows(); ++row) {
        if (f.cell(row, 1).startsWith(QStringLiteral(" Month ")))
            applied << f.cell(row, 1);
    }
    QCOMPARE(applied, QStringList{QStringLiteral(" Month %1 ").arg(month + 1, 3)});
}

void TestTablesDocuments::otherLineEndsAndIsoDate()
{
    const DocumentFolder folder;
    folder.write(QStringLiteral("unix.kmd"),
                 "150000,6.5,20,\"    Quarterly\",\"      Monthly\",\"2024-03-01\",1,1,2,2,1,1,365,\"O\",0\n"
                 "1,0\n2,2500.5\n");
    TablesFixture f(TablesMode::Mortgage);
    answerFileDialog(f, folder.dir.path(), QStringLiteral("unix.kmd"));
    f.click("MLoadFile");
    QCOMPARE(f.messages(), QList<int>{});
    QCOMPARE(f.state->tables.firstPaymentDate, QStringLiteral("3/1/2024"));
    QCOMPARE(f.state->calc.prePay.table.at(2).amount, kav::Currency::fromDouble(2500.5));
    QCOMPARE(f.text("InPrincipal"), QStringLiteral("$150,000.00").rightJustified(16));
    QCOMPARE(f.text("InRate"), QStringLiteral("         6.500%"));
    QCOMPARE(f.text("Comperiod"), QStringLiteral("    Quarterly"));
    QCOMPARE(f.cell(1, 0).trimmed(), QStringLiteral("3/1/2024"));
    QCOMPARE(f.cell(2, 0).trimmed(), QStringLiteral("4/1/2024"));
}

void TestTablesDocuments::documentOfOtherModeSwitchesWindow_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QStringList>("texts");   // pairs: control, text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("termList");

    QTest::newRow("loan document in the mortgage window")
        << 1 << "car.kmd" << QByteArray(R"(9000,8,3.08333333333333,"      Monthly","      Monthly","3/1/2024",0,1,1,0,0,2,365,"O",0)")
        << QStringList{"InTerm", QStringLiteral("37").rightJustified(16), "Label3", " Payback period of the         loan in months.",
                       "Label1", " Principal amount of the       loan.", "Label11", " No. months to final    payment.",
                       "EndMortYear", "       37.00"}
        << "Personal Loan Tables" << QStringList{"24", "36", "48", "60"};
    QTest::newRow("mortgage document in the loan window")
        << 2 << "house.kld" << QByteArray(R"(200000,6,30,"      Monthly","      Monthly","3/1/2024",0,1,1,0,0,1,365,"O",0)")
        << QStringList{"InTerm", QStringLiteral("30").rightJustified(16), "Label3", " Amortization period in          years.",
                       "Label1", " Principal amount of             mortgage.",
                       "Label11", " No. of years to          final payment.", "EndMortYear", "       30.00"}
        << "Mortgage Tables" << QStringList{"25", "30", "40"};
}

// Months are never shown under a caption that says years: the window turns
// to the document's mode in full.
void TestTablesDocuments::documentOfOtherModeSwitchesWindow()
{
    QFETCH(int, windowMode);
    QFETCH(QString, name);
    QFETCH(QByteArray, header);
    QFETCH(QStringList, texts);
    QFETCH(QString, caption);
    QFETCH(QStringList, termList);
    const DocumentFolder folder;
    folder.write(name, document(header));
    TablesFixture f(static_cast<TablesMode>(windowMode));
    MDIContainer container(*f.state);
    f.state->container = &container;
    container.show();
    container.openChild(f.window, QString::fromLatin1(MortgageCalc::kTag), f.window->caption());
    answerFileDialog(f, folder.dir.path(), name);
    f.click("MLoadFile");

    QCOMPARE(f.messages(), QList<int>{});
    QCOMPARE(static_cast<int>(f.state->tables.tablesMode), 3 - windowMode);
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2)
        QCOMPARE(f.text(qPrintable(texts[i])), texts[i + 1]);
    QStringList terms;
    for (int i = 0; i < f.control<QComboBox>("InTerm")->count(); ++i)
        terms << f.control<QComboBox>("InTerm")->itemText(i);
    QCOMPARE(terms, termList);
    QCOMPARE(f.window->caption(), caption);
    QCOMPARE(container.windowTitle(), caption);
    const QString& remembered = windowMode == 1 ? f.state->tables.rememberedLoanDocument
                                                : f.state->tables.rememberedMortgageDocument;
    QCOMPARE(remembered, name);
    f.state->container = nullptr;
}

// A document saved with dates shows them, and the button's next click goes
// back to payment numbers.
void TestTablesDocuments::datesToggleAfterOpening()
{
    const DocumentFolder folder;
    folder.write(QStringLiteral("dated.kmd"),
                 document(R"(100000,10.125,25,"      Monthly","      Monthly","1/31/2024",1,1,2,0,0,1,365,"O",0)"));
    TablesFixture f(TablesMode::Mortgage);
    answerFileDialog(f, folder.dir.path(), QStringLiteral("dated.kmd"));
    f.click("MLoadFile");
    QCOMPARE(f.text("MDateNumber"), QStringLiteral("&View Payment No."));
    QCOMPARE(f.grid().headerText(0), QStringLiteral(" Payment  Date"));
    QCOMPARE(f.cell(1, 0).trimmed(), QStringLiteral("1/31/2024"));
    QCOMPARE(f.cell(2, 0).trimmed(), QStringLiteral("2/29/2024"));

    f.click("MDateNumber");
    QCOMPARE(f.text("MDateNumber"), QStringLiteral("&View Payment dates"));
    QVERIFY(!f.state->tables.showDates);
    QCOMPARE(f.shownNames().count(QStringLiteral("MortDateInput")), 0);
    f.calculate();
    QCOMPARE(f.grid().headerText(0), QStringLiteral("  Payment   No.  Year"));
}

void TestTablesDocuments::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("open") << "MLoadFile";
    QTest::newRow("save") << "MSaveFile";
}

void TestTablesDocuments::cancelChangesNothing()
{
    QFETCH(QString, button);
    const DocumentFolder folder;
    folder.write(QStringLiteral("keep.kmd"), document(kGoodHeader, "1,0\r\n2,100\r\n"));
    TablesFixture f(TablesMode::Mortgage);
    f.calculate();
    f.state->tables.rememberedMortgageDocument = QStringLiteral("keep.kmd");
    f.state->shell.chosenDirectory = folder.dir.path() + QLatin1Char('/');
    const QStringList before = shown(f);
    const QStringList heldBefore = held(*f.state);
    f.answers[QStringLiteral("FileInfo")] = [](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("TextBox"));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("keep.kmd"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("DlgButton1")), Qt::LeftButton);
    };
    f.click(qPrintable(button));
    QCOMPARE(f.shownNames(), QStringList{"FileInfo"});
    QCOMPARE(shown(f), before);
    QCOMPARE(held(*f.state), heldBefore);
    QCOMPARE(folder.read(QStringLiteral("keep.kmd")), document(kGoodHeader, "1,0\r\n2,100\r\n"));
    QCOMPARE(f.state->tables.rememberedMortgageDocument, QStringLiteral("keep.kmd"));
    QCOMPARE(f.state->shell.dialogMode, 0);
}

// A name the file dialog would not take gets the window's message; a save
// the system refuses, a message box with the system's reason. Either way
// the folder stays as it was and no name is remembered.
void TestTablesDocuments::failedSaveKeepsEarlierFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<int>("message");     // 0: none
    QTest::addColumn<QString>("reason");  // the message box's, when no message
    QTest::newRow("read-only folder") << 1 << "keep.kmd" << true << 0 << "Permission denied";
    QTest::newRow("name of a folder") << 2 << "folder.kld" << false << 0 << "Is a directory";
    QTest::newRow("read-only document") << 1 << "kept.kmd" << false << 0 << "Read-only file";
    QTest::newRow("wildcard name") << 1 << "k*.kmd" << false << 14 << "";
    QTest::newRow("wildcard loan name") << 2 << "k?.kld" << false << 25 << "";
}

void TestTablesDocuments::failedSaveKeepsEarlierFile()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(bool, readOnlyFolder);
    QFETCH(int, message);
    QFETCH(QString, reason);
    const DocumentFolder folder;
    const QByteArray earlier = document(kGoodHeader, "1,0\r\n2,100\r\n");
    folder.write(QStringLiteral("keep.kmd"), earlier);
    folder.write(QStringLiteral("kept.kmd"), earlier);
    QVERIFY(QFile::setPermissions(folder.path(QStringLiteral("kept.kmd")), QFile::ReadOwner | QFile::ReadOther));
    QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("folder.kld")));
    const QStringList entries = QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    TablesFixture f(static_cast<TablesMode>(mode));
    f.calculate();
    answerFileDialog(f, folder.dir.path(), typed);
    if (readOnlyFolder) {
        QVERIFY(QFile::setPermissions(folder.dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const OrdinaryUser nobody;
        f.click("MSaveFile");
    } else {
        f.click("MSaveFile");
    }
    QFile::setPermissions(folder.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    if (message != 0) {
        QCOMPARE(f.messages(), QList<int>{message});
        QCOMPARE(f.shownNames(), (QStringList{"FileInfo", "AMsgbox"}));
    } else {
        QCOMPARE(f.messages(), QList<int>{});
        QCOMPARE(f.shownNames(), (QStringList{"FileInfo", "QMessageBox"}));
        QCOMPARE(f.state->ui.shown().back().text, QStringLiteral("The document could not be written to the file %1. %2.")
                                                      .arg(folder.path(typed), reason));
    }
    QCOMPARE(folder.read(QStringLiteral("keep.kmd")), earlier);
    QCOMPARE(folder.read(QStringLiteral("kept.kmd")), earlier);
    QVERIFY(QFileInfo(folder.path(QStringLiteral("folder.kld"))).isDir());
    QCOMPARE(QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
    QCOMPARE(f.state->tables.rememberedMortgageDocument, QString());
    QCOMPARE(f.state->tables.rememberedLoanDocument, QString());
}

// A text with a double quote would end its field early: the document is
// refused whole and the earlier file stays.
void TestTablesDocuments::fieldThatCannotReadBackIsNotSaved()
{
    const DocumentFolder folder;
    const QByteArray earlier = document(kGoodHeader, "1,0\r\n2,100\r\n");
    folder.write(QStringLiteral("keep.kmd"), earlier);
    kav::ScheduleRequest request;
    request.compounding = kav::CompoundingPeriod::Monthly;
    request.frequency = kav::PaymentFrequency::Monthly;
    const TablesDocument quoted = TablesDocument::fromRequest(request, QStringLiteral("1 \"Jan\" 2027"));

    QVERIFY(!quoted.toBytes().has_value());
    const SafeSave::Result saved = quoted.save(folder.path(QStringLiteral("keep.kmd")));
    QVERIFY(!saved.ok);
    QVERIFY(!saved.error.isEmpty());
    QCOMPARE(folder.read(QStringLiteral("keep.kmd")), earlier);
}

void TestTablesDocuments::malformedDocuments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("wellFormed");
    const QByteArray rows = "1,0\r\n2,100\r\n";
    QTest::newRow("the document the others vary, well formed") << document(kGoodHeader, rows) << true;
    const auto header = [](const char* from, const char* to) {
        QByteArray changed = kGoodHeader;
        const qsizetype at = changed.indexOf(from);
        return changed.replace(at, qstrlen(from), to);
    };
    QTest::newRow("quoted number") << document(header("150000", "\"150000\""), rows) << false;
    QTest::newRow("word for a number") << document(header("6.5", "six"), rows) << false;
    QTest::newRow("not a number") << document(header("6.5", "nan"), rows) << false;
    QTest::newRow("infinite") << document(header("6.5", "1e999"), rows) << false;
    QTest::newRow("negative principal") << document(header("150000", "-150000"), rows) << false;
    QTest::newRow("principal beyond any amount") << document(header("150000", "1e300"), rows) << false;
    QTest::newRow("period beyond 40 years") << document(header("6.5,20", "6.5,41"), rows) << false;
    QTest::newRow("no period") << document(header("6.5,20", "6.5,0"), rows) << false;
    QTest::newRow("a tenth of a year") << document(header("6.5,20", "6.5,0.1"), rows) << false;
    QTest::newRow("a ten-thousandth of a year") << document(header("6.5,20", "6.5,0.0001"), rows) << false;
    QTest::newRow("1e-300 years") << document(header("6.5,20", "6.5,1e-300"), rows) << false;
    QTest::newRow("mortgage of 20.5 years") << document(header("6.5,20", "6.5,20.5"), rows) << false;
    const auto loan = [&](const char* years) {
        return document(QByteArray(kGoodHeader).replace(",20,", years).replace(",1,365,", ",2,365,"), rows);
    };
    QTest::newRow("loan of 37 months") << loan(",3.08333333333333,") << true;
    QTest::newRow("loan of 480 months") << loan(",40,") << true;
    QTest::newRow("loan of 37.2 months") << loan(",3.1,") << false;
    QTest::newRow("loan of 481 months") << loan(",40.0833333333333,") << false;
    QTest::newRow("loan of half a month") << loan(",0.0416666666666667,") << false;
    QTest::newRow("unknown compounding") << document(header("    Quarterly", "Quarterly"), rows) << false;
    QTest::newRow("date that is no date") << document(header("3/1/2024", "soon"), rows) << false;
    QTest::newRow("show dates 2") << document(header("\",0,1,1,2", "\",2,1,1,2"), rows) << false;
    QTest::newRow("days option 5") << document(header("\",0,1,1,2", "\",0,5,1,2"), rows) << false;
    QTest::newRow("layout 3") << document(header("\",0,1,1,2", "\",0,1,3,2"), rows) << false;
    QTest::newRow("more rows than the table holds") << document(header(",1,1,2,1,", ",1,1,46,1,"), rows) << false;
    QTest::newRow("negative rows") << document(header(",1,1,2,1,", ",1,1,-1,1,"), rows) << false;
    QTest::newRow("fractional rows") << document(header(",1,1,2,1,", ",1,1,1.5,1,"), rows) << false;
    QTest::newRow("negative count") << document(header(",2,1,1,365", ",2,-1,1,365"), rows) << false;
    QTest::newRow("mode 3") << document(header(",1,365", ",3,365"), rows) << false;
    QTest::newRow("own days out of range") << document(header(",0,1,1,2,1,1,365", ",0,4,1,2,1,1,400"), rows) << false;
    QTest::newRow("unterminated quote") << document(header("\"O\"", "\"O"), rows) << false;
    QTest::newRow("rows missing") << document(kGoodHeader, "1,0\r\n") << false;
    QTest::newRow("fractional year number") << document(kGoodHeader, "1,0\r\n2.5,100\r\n") << false;
    QTest::newRow("negative amount") << document(kGoodHeader, "1,0\r\n2,-100\r\n") << false;
    QTest::newRow("fields after the rows") << document(kGoodHeader, rows + "3,100\r\n") << false;
    QTest::newRow("month of the payments") << document(kGoodHeader, rows + "\"Month\",5\r\n") << true;
    QTest::newRow("month code 13") << document(kGoodHeader, rows + "\"Month\",13\r\n") << false;
    QTest::newRow("month code 0") << document(kGoodHeader, rows + "\"Month\",0\r\n") << false;
    QTest::newRow("month with no payments counted")
        << document(header(",2,1,1,365", ",2,0,1,365"), rows + "\"Month\",5\r\n") << false;
    QTest::newRow("month under another name") << document(kGoodHeader, rows + "\"Mth\",5\r\n") << false;
    QTest::newRow("month in a document of the earlier form")
        << document(QByteArray(kGoodHeader).replace(",365,\"O\",0", ""), rows + "\"Month\",5\r\n") << false;
    // Every document ends its last record with a line end.
    QTest::newRow("cut inside the last amount") << document(kGoodHeader, rows).chopped(4) << false;
    QTest::newRow("last line end missing") << document(kGoodHeader, rows).chopped(2) << false;
    QTest::newRow("cut inside the month") << document(kGoodHeader, rows + "\"Month\",11\r\n").chopped(3) << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("far larger than a document") << document(kGoodHeader, rows + QByteArray(70000, '\n')) << false;
    QTest::newRow("binary") << QByteArray("\x00\xff\x01\"\x7f,,\r", 8) << false;
}

// Each is a wrong format: message 13, the window as it was, and the
// remembered names forgotten.
void TestTablesDocuments::malformedDocuments()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, wellFormed);
    const DocumentFolder folder;
    folder.write(QStringLiteral("bad.kmd"), bytes);
    TablesFixture f(TablesMode::Mortgage);
    f.calculate();
    f.state->tables.rememberedMortgageDocument = QStringLiteral("bad.kmd");
    f.state->tables.rememberedLoanDocument = QStringLiteral("car.kld");
    const QStringList before = shown(f);
    const QStringList heldBefore = held(*f.state);
    answerFileDialog(f, folder.dir.path(), QStringLiteral("bad.kmd"));
    f.click("MLoadFile");
    if (wellFormed) {
        QCOMPARE(f.messages(), QList<int>{});
        QCOMPARE(f.text("InPrincipal"), QStringLiteral("$150,000.00").rightJustified(16));
        return;
    }
    QCOMPARE(f.messages(), QList<int>{13});
    QCOMPARE(shown(f), before);
    QCOMPARE(held(*f.state), heldBefore);
    QCOMPARE(f.state->tables.rememberedMortgageDocument, QString());
    QCOMPARE(f.state->tables.rememberedLoanDocument, QString());
}

QTEST_MAIN(TestTablesDocuments)
#include "tst_tablesdocuments.moc"
