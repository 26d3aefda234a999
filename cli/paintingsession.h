#pragma once
#include <memory>

#include <QApplication>

// Fonts, painting and charts need an application object. The command line
// shows no window, so while one of these lives it runs on the offscreen
// platform and needs no display; Qt's own notes about the platform and the
// painter stay out of the calculator's messages, which a script reads.
class PaintingSession {
public:
    PaintingSession();
    ~PaintingSession();
    PaintingSession(const PaintingSession&) = delete;
    PaintingSession& operator=(const PaintingSession&) = delete;

private:
    char m_name[13] = "kavanth-calc";
    char m_platformOption[10] = "-platform";
    char m_platform[10] = "offscreen";
    char* m_argv[4] = {m_name, m_platformOption, m_platform, nullptr};
    int m_argc = 3;
    QtMessageHandler m_previousHandler;
    std::unique_ptr<QApplication> m_application;
};
