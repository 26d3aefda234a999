#pragma once
#include <array>

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QuoteFreeText;
struct AppState;

// The Personalize dialog: compound period, printer font, currency symbol and
// the user's name. Choices change the settings at once; the exit button also
// writes them to the settings file.
class ChangeFnt : public QDialog {
    Q_OBJECT
public:
    explicit ChangeFnt(AppState& state, QWidget* parent = nullptr);

signals:
    // The dialog was left by its exit button: the name on the menu must follow.
    void exitedToMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cPeriodClicked(int index);
    void ptrFtClicked(int index);
    void exitFontsClicked();

private:
    void load();
    bool inSyEvent(QEvent* event);
    bool inMyNameEvent(QEvent* event);
    void inSyLeave();
    void inMyNameLeave();
    void showNotSaved(const QString& reason);

    AppState& m_state;
    QGroupBox* m_frame1;
    std::array<QRadioButton*, 5> m_cPeriod{};
    QGroupBox* m_frame2;
    std::array<QRadioButton*, 2> m_ptrFt{};
    QLabel* m_label3;
    QLineEdit* m_inSy;
    QuoteFreeText* m_symbolFilter;
    QLabel* m_label2;
    QLineEdit* m_inMyName;
    QPushButton* m_exitFonts;
    bool m_inSyEditing = false;  // the symbol box was emptied for a new entry
};
