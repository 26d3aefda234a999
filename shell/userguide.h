#pragma once
#include <memory>

#include <QString>
#include <QStringList>

class HelpWindow;
class QWidget;
class UiSeam;

// The program's user guide: one help window for the whole program, shown
// maximised beside the windows and never blocking them.
class UserGuide {
public:
    UserGuide();
    ~UserGuide();
    UserGuide(const UserGuide&) = delete;
    UserGuide& operator=(const UserGuide&) = delete;

    // Where the guide is looked for, first found first used.
    void setCandidates(QStringList candidates) { m_candidates = std::move(candidates); }
    const QStringList& candidates() const { return m_candidates; }

    // Shows the guide, at the anchor `section` when one is given. When it
    // cannot be read, says where it was looked for (through the seam) and
    // returns false; the program goes on.
    bool show(UiSeam& ui, QWidget* parent, const QString& section = {});
    void close();
    HelpWindow* window() const { return m_window.get(); }

private:
    QStringList m_candidates;
    std::unique_ptr<HelpWindow> m_window;
};
