#pragma once
#include <set>

#include <QString>

#include "cli/arguments.h"
#include "cli/scheduleoptions.h"

// The graph command: where the image goes, which view in which style, and
// the schedule whose balance it draws.
struct GraphOptions {
    ScheduleOptions schedule;
    QString imagePath;
    bool threeD = false;
    bool colour = false;

    // The schedule command's options but --format, and the graph's own.
    static const std::set<QString>& optionNames();
    // Throws UsageError for options it cannot read.
    static GraphOptions fromArguments(const Arguments& arguments);
};
