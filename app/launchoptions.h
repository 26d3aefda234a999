#pragma once
#include <QString>
#include <QStringList>

// What the command line asks of the windowed program.
struct LaunchOptions {
    bool help = false;
    QString configDir;   // empty: the user's configuration folder
    QString error;       // a bad command line, said in one line
    QStringList documents;   // the words that are not options: documents to open
};

LaunchOptions parseLaunchOptions(const QStringList& arguments);
QString launchUsage();
// True when there is no screen to open windows on and no platform was chosen.
bool noDisplay();
