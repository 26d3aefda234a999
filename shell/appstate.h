#pragma once
#include <QString>

#include "comparisons/comparisonvalues.h"
#include "dialogs/calcvalues.h"
#include "fincalc/fincalcvalues.h"
#include "graphs/graphvalues.h"
#include "planner/plannervalues.h"
#include "platform/uiseam.h"
#include "shell/settingsvalues.h"
#include "shell/shellvalues.h"
#include "shell/userguide.h"
#include "tables/tablesvalues.h"

class MDIContainer;

// Every program-wide value, grouped by the module that owns it. Windows get
// it when they are built; a test builds a fresh one.
struct AppState {
    ShellValues shell;
    SettingsValues settings;
    TablesValues tables;
    ComparisonValues comparisons;
    CalcValues calc;
    GraphValues graphs;
    FinCalcValues finCalc;
    PlannerValues planner;
    UiSeam ui;
    UserGuide guide;
    QString configFolder;              // where the settings file lives
    MDIContainer* container = nullptr; // set once the container exists

    QString settingsPath() const;
};
