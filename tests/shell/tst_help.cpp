#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>

#include "shell/appstate.h"
#include "tests/guidefile.h"
#include "shell/helpwindow.h"
#include "shell/menumain.h"

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void opensGuideOnce();
    void missingGuideIsReported();
    void shippedGuideLoads();
    void closedWithoutAWindowManager_data();
    void closedWithoutAWindowManager();

private:
    static void clickHowUse(MenuMain& menu)
    {
        QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("HowUse")), Qt::LeftButton);
    }
};

void TestHelp::opensGuideOnce()
{
    const GuideFile guide("<html><body><h1>Using the calculator</h1></body></html>");
    QVERIFY(guide.written());

    AppState state;
    MenuMain menu(state, {});
    state.guide.setCandidates({guide.missing(), guide.path()});
    menu.show();
    clickHowUse(menu);
    HelpWindow* help = state.guide.window();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    QVERIFY(help->windowState() & Qt::WindowMaximized);
    QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Using the calculator")));
    QVERIFY2(menu.isEnabled() && !help->isModal(), "the menu stays usable beside the guide");

    help->close();
    clickHowUse(menu);
    QCOMPARE(state.guide.window(), help);
    QVERIFY(help->isVisible());
    QVERIFY(state.ui.shown().empty());
}

void TestHelp::missingGuideIsReported()
{
    AppState state;
    state.ui.setAnswerer([](QDialog& dialog) { dialog.accept(); });
    MenuMain menu(state, {});
    state.guide.setCandidates({QStringLiteral("/nonexistent/help/guide.html")});
    menu.show();
    clickHowUse(menu);
    QCOMPARE(state.ui.shown().size(), size_t(1));
    QCOMPARE(state.ui.shown()[0].name, QStringLiteral("QMessageBox"));
    QVERIFY(state.ui.shown()[0].text.contains(QStringLiteral("/nonexistent/help/guide.html")));
    QVERIFY(!state.guide.window() || !state.guide.window()->isVisible());
}

void TestHelp::shippedGuideLoads()
{
    HelpWindow help;
    QVERIFY(help.openGuide(QStringLiteral(KAVANTH_GUIDE)));
    const QString text = help.browser()->toPlainText();
    for (const char* topic : {"Mortgage Tables", "Personal Loan Tables", "Mortgage Comparisons", "Mortgage Affordability",
                              "Financial Calculator", "Additional payments", "Days in year", "kavanth-calc"})
        QVERIFY2(text.contains(QLatin1String(topic), Qt::CaseInsensitive), topic);
}

void TestHelp::closedWithoutAWindowManager_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Ctrl+W") << "Ctrl+W";
    QTest::newRow("Close button") << "click";
    QTest::newRow("Enter on Close") << "Enter";
}

// The keyboard or the window's own button closes the guide and gives the
// keys back to the window it was opened from; it is the same window when it
// opens again.
void TestHelp::closedWithoutAWindowManager()
{
    QFETCH(QString, how);
    const GuideFile guide("<html><body><h1>Using the calculator</h1></body></html>");
    QVERIFY(guide.written());
    AppState state;
    MenuMain menu(state, {});
    state.guide.setCandidates({guide.path()});
    menu.show();
    QApplication::setActiveWindow(&menu);
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    clickHowUse(menu);
    HelpWindow* help = state.guide.window();
    QVERIFY(help && help->isVisible());
    QApplication::setActiveWindow(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto* close = help->findChild<QPushButton*>(QStringLiteral("CloseGuide"));
    QVERIFY(close && close->isVisible());

    if (how == QLatin1String("Esc")) {
        QTest::keyClick(help->browser(), Qt::Key_Escape);
    } else if (how == QLatin1String("Ctrl+W")) {
        QTest::keyClick(help->browser(), Qt::Key_W, Qt::ControlModifier);
    } else if (how == QLatin1String("click")) {
        QTest::mouseClick(close, Qt::LeftButton);
    } else {
        close->setFocus(Qt::TabFocusReason);
        QTest::keyClick(close, Qt::Key_Return);
    }
    QVERIFY(!help->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &menu);

    clickHowUse(menu);
    QCOMPARE(state.guide.window(), help);
    QVERIFY(help->isVisible());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
