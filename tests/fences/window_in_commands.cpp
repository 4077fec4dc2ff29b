// Compiled against the commands without windows: the build must refuse it, as they link the
// areas' cores only.
#include "commands/ConsoleCommands.h"
#include "widgets/ReportWindow.h"
