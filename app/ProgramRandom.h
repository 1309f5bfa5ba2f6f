#pragma once
// The program's pseudo-random generator: it picks the tip shown at start and
// the letters of temporary preview file names. The main window seeds it from
// the clock when it is shown.

#include <QRandomGenerator>

QRandomGenerator& ProgramRandom();
