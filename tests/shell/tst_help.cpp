#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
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
    QVERIFY(help->toPlainText().contains(QStringLiteral("Using the calculator")));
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
    const QString text = help.toPlainText();
    for (const char* topic : {"Mortgage Tables", "Personal Loan Tables", "Mortgage Comparisons", "Mortgage Affordability",
                              "Additional payments", "Days in year", "kavanth-calc"})
        QVERIFY2(text.contains(QLatin1String(topic), Qt::CaseInsensitive), topic);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
