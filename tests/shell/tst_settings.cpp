#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/localdates.h"
#include "shell/appstate.h"
#include "shell/menumain.h"
#include "shell/settingsfile.h"
#include "tests/spokencaption.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One run of the program's menu over a settings folder.
struct Run {
    AppState state;
    MenuMain menu{state, {}};
    explicit Run(const QString& folder)
    {
        state.configFolder = folder;
        state.calc.prePay.prePayMonth = 3;
        menu.load();
    }
    QLabel* myName() const { return menu.findChild<QLabel*>(QStringLiteral("MyName")); }
};

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void startWithoutFile();
    void readItems_data();
    void readItems();
    void personalize_data();
    void personalize();
    void enterChainEndsOnExit();
};

void TestSettings::startWithoutFile()
{
    QTemporaryDir folder;
    Run run(folder.path());
    QCOMPARE(run.state.settings.printerFont, 0);
    QCOMPARE(run.state.settings.userName, QString());
    QCOMPARE(run.state.settings.currencySymbol, QStringLiteral("$"));
    QCOMPARE(run.state.settings.defaultCompounding, 0);
    QVERIFY(run.myName()->isHidden());
    QCOMPARE(run.state.calc.prePay.prePayMonth, 12);
    QCOMPARE(LocalDates::parse(run.state.tables.firstPaymentDate), std::optional(QDate::currentDate()));
    QVERIFY(!QFile::exists(run.state.settingsPath()));
}

void TestSettings::readItems_data()
{
    QTest::addColumn<QByteArray>("file");   // empty: no file at all
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("font");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("period");
    // Before each read: font 0, name "Old", symbol "E", period 2.
    QTest::newRow("all four, comma in name") << QByteArray("1,\"Lee, Ann\",\"Fr\",3\r\n") << true << 1
                                             << QStringLiteral("Lee, Ann") << QStringLiteral("Fr") << 3;
    QTest::newRow("stops after the name") << QByteArray("1,\"Bob\"") << true << 1 << QStringLiteral("Bob")
                                          << QStringLiteral("E") << 2;
    QTest::newRow("empty symbol becomes $") << QByteArray("0,\"\",\"\",4\r\n") << true << 0 << QString()
                                            << QStringLiteral("$") << 4;
    QTest::newRow("leading blank kept") << QByteArray("0,\"\",\" $\",0\r\n") << true << 0 << QString()
                                        << QStringLiteral(" $") << 0;
    QTest::newRow("out of range kept") << QByteArray("7,\"\",\"$\",9\r\n") << true << 7 << QString()
                                       << QStringLiteral("$") << 9;
    QTest::newRow("not a number stops at once") << QByteArray("\"x\",\"Bob\"") << true << 0
                                                << QStringLiteral("Old") << QStringLiteral("E") << 2;
    QTest::newRow("no file") << QByteArray() << false << 0 << QStringLiteral("Old") << QStringLiteral("E") << 2;
}

void TestSettings::readItems()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, readable);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Personal.Mtg"));
    if (!file.isEmpty())
        writeFile(path, file);
    SettingsValues settings{0, QStringLiteral("Old"), QStringLiteral("E"), 2};

    QCOMPARE(SettingsFile::read(path, settings), readable);
    QTEST(settings.printerFont, "font");
    QTEST(settings.userName, "name");
    QTEST(settings.currencySymbol, "symbol");
    QTEST(settings.defaultCompounding, "period");
}

void TestSettings::personalize_data()
{
    QTest::addColumn<QByteArray>("before");      // the file at start-up; empty: none
    QTest::addColumn<int>("periodClick");        // -1: none
    QTest::addColumn<int>("fontClick");          // -1: none
    QTest::addColumn<QString>("symbolKeys");     // null: box not touched
    QTest::addColumn<QString>("nameKeys");       // null: box not touched
    QTest::addColumn<QByteArray>("after");       // the file written on exit
    QTest::addColumn<QString>("symbol");         // after a restart
    QTest::addColumn<QString>("name");           // after a restart

    QTest::newRow("defaults stored with a blank") << QByteArray() << -1 << -1 << QString() << QString()
        << QByteArray("0,\"\",\" $\",0\r\n") << QStringLiteral(" $") << QString();
    QTest::newRow("two characters as typed") << QByteArray() << 3 << 1 << QStringLiteral("kr") << QString()
        << QByteArray("1,\"\",\"kr\",3\r\n") << QStringLiteral("kr") << QString();
    QTest::newRow("third character refused") << QByteArray() << -1 << -1 << QStringLiteral("abc") << QString()
        << QByteArray("0,\"\",\"ab\",0\r\n") << QStringLiteral("ab") << QString();
    QTest::newRow("one character right-aligned") << QByteArray() << -1 << -1 << QStringLiteral("E") << QString()
        << QByteArray("0,\"\",\" E\",0\r\n") << QStringLiteral(" E") << QString();
    QTest::newRow("double quote ignored") << QByteArray() << -1 << -1 << QStringLiteral("\"L")
        << QStringLiteral("Ann \"A\" Lee") << QByteArray("0,\"Ann A Lee\",\" L\",0\r\n") << QStringLiteral(" L")
        << QStringLiteral("Ann A Lee");
    QTest::newRow("name with a comma") << QByteArray() << -1 << -1 << QString() << QStringLiteral("Lee, Ann")
        << QByteArray("0,\"Lee, Ann\",\" $\",0\r\n") << QStringLiteral(" $") << QStringLiteral("Lee, Ann");
    QTest::newRow("cleared name") << QByteArray("0,\"Bob\",\" $\",2\r\n") << -1 << -1 << QString() << QStringLiteral("")
        << QByteArray("0,\"\",\" $\",2\r\n") << QStringLiteral(" $") << QString();
    QTest::newRow("out-of-range choices kept") << QByteArray("5,\"Bob\",\"$\",9\r\n") << -1 << -1 << QString()
        << QString() << QByteArray("5,\"Bob\",\" $\",9\r\n") << QStringLiteral(" $") << QStringLiteral("Bob");
}

void TestSettings::personalize()
{
    QFETCH(QByteArray, before);
    QFETCH(int, periodClick);
    QFETCH(int, fontClick);
    QFETCH(QString, symbolKeys);
    QFETCH(QString, nameKeys);
    QFETCH(QByteArray, after);
    QFETCH(QString, symbol);
    QFETCH(QString, name);
    QTemporaryDir folder;
    if (!before.isEmpty())
        writeFile(folder.filePath(QStringLiteral("Personal.Mtg")), before);
    auto run = std::make_unique<Run>(folder.path());
    run->menu.show();
    QApplication::setActiveWindow(&run->menu);
    QVERIFY(QTest::qWaitForWindowActive(&run->menu));

    const int period = run->state.settings.defaultCompounding;
    const int font = run->state.settings.printerFont;
    run->state.ui.setAnswerer([&](QDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("CPeriod%1").arg(i))->isChecked(), i == period);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("PtrFt%1").arg(i))->isChecked(), i == font);
        if (periodClick >= 0)
            QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("CPeriod%1").arg(periodClick)),
                              Qt::LeftButton);
        if (fontClick >= 0)
            QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("PtrFt%1").arg(fontClick)),
                              Qt::LeftButton);
        auto* inSy = dialog.findChild<QLineEdit*>(QStringLiteral("InSy"));
        auto* inMyName = dialog.findChild<QLineEdit*>(QStringLiteral("InMyName"));
        auto* exitFonts = dialog.findChild<QPushButton*>(QStringLiteral("ExitFonts"));
        if (!symbolKeys.isNull()) {
            QTest::mouseClick(inSy, Qt::LeftButton);
            QCOMPARE(inSy->text(), QString());
            QTest::keyClicks(inSy, symbolKeys);
            QTest::keyClick(inSy, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), inMyName);
        }
        if (!nameKeys.isNull()) {
            inMyName->setFocus(Qt::TabFocusReason);
            QTest::keyClick(inMyName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(inMyName, Qt::Key_Backspace);
            QTest::keyClicks(inMyName, nameKeys);
            QTest::keyClick(inMyName, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), exitFonts);
        }
        QTest::mouseClick(exitFonts, Qt::LeftButton);
    });
    QTest::mouseClick(run->menu.findChild<QPushButton*>(QStringLiteral("PtrFnt")), Qt::LeftButton);

    QCOMPARE(run->state.ui.shown().size(), size_t(1));
    QCOMPARE(run->state.ui.shown()[0].name, QStringLiteral("ChangeFnt"));
    QCOMPARE(readFile(run->state.settingsPath()), after);
    QCOMPARE(run->myName()->isHidden(), name.isEmpty());
    if (!name.isEmpty())
        QCOMPARE(run->myName()->text(), name);

    run = std::make_unique<Run>(folder.path());
    QCOMPARE(run->state.settings.currencySymbol, symbol);
    QCOMPARE(run->state.settings.userName, name);
    QCOMPARE(run->myName()->isHidden(), name.isEmpty());
}

// Enter moves from the name to the exit button, and Enter there leaves.
void TestSettings::enterChainEndsOnExit()
{
    QTemporaryDir folder;
    Run run(folder.path());
    run.menu.show();
    QApplication::setActiveWindow(&run.menu);
    QVERIFY(QTest::qWaitForWindowActive(&run.menu));
    bool closedByEnter = false;
    run.state.ui.setAnswerer([&closedByEnter](QDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* inSy = dialog.findChild<QLineEdit*>(QStringLiteral("InSy"));
        auto* inMyName = dialog.findChild<QLineEdit*>(QStringLiteral("InMyName"));
        QCOMPARE(spokenCaption(QAccessible::queryAccessibleInterface(inSy)),
                 QStringLiteral("Change the currency symbol"));
        QCOMPARE(spokenCaption(QAccessible::queryAccessibleInterface(inMyName)), QStringLiteral("Type in your name"));
        inMyName->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(inMyName, QStringLiteral("Ann"));
        QTest::keyClick(inMyName, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ExitFonts"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closedByEnter = !dialog.isVisible();
    });
    QTest::mouseClick(run.menu.findChild<QPushButton*>(QStringLiteral("PtrFnt")), Qt::LeftButton);
    QVERIFY(closedByEnter);
    QCOMPARE(readFile(run.state.settingsPath()), QByteArray("0,\"Ann\",\" $\",0\r\n"));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
