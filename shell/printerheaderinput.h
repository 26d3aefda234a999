#pragma once
#include <optional>

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
struct AppState;

// The header dialog every printout opens first: one line the report prints
// at its top. The answer goes back through the shell's report header: the
// text as typed, or "1" when the user cancelled.
class PrinterHeaderInput : public QDialog {
    Q_OBJECT
public:
    explicit PrinterHeaderInput(AppState& state, QWidget* parent = nullptr);

    // Asks for the header in a fresh dialog (so the box starts empty).
    // Nothing when the printout is to be abandoned: cancelled, or "1" typed,
    // which cannot be told from cancelling.
    static std::optional<QString> ask(AppState& state, QWidget* parent);

public slots:
    // The header is the box's text, unchanged.
    void accept() override;
    // Cancel, Escape and closing the window all abandon the printout.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void aceptClicked();
    void nAceptClicked();

private:
    static constexpr const char* kCancelled = "1";

    AppState& m_state;
    QLabel* m_fName;
    QLineEdit* m_inFName;
    QPushButton* m_acept;
    QPushButton* m_nAcept;
};
