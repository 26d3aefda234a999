#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
struct AppState;

// The one message window: shows the catalogue text of the message number
// stored in the shell values. The text cannot be typed over.
class AMsgbox : public QDialog {
    Q_OBJECT
public:
    explicit AMsgbox(AppState& state, QWidget* parent = nullptr);

    QString shownText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void aMsgExitClicked();

private:
    void load();

    AppState& m_state;
    QPlainTextEdit* m_textMsg;
    QPushButton* m_aMsgExit;
    QString m_messageText;
};
