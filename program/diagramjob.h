#pragma once
// The command line's work: one control on an offscreen window, set up as the main window
// sets up its own, writing one diagram (--out) or a list of them (--batch).
#include <ostream>

#include "program/commandline.h"
#include "program/controllibrary.h"

namespace merrowin {

// Writes the diagrams the command line asks for; messages go to err. Returns the exit status.
int RunDiagramJob(const CommandLine& line, const ControlEntryPoints& entry, std::ostream& err);

// Runs the objects whose deletion was deferred (deleteLater). Without an event loop they
// would otherwise stay alive until the program ends, one set per diagram.
void DeleteDeferredObjects();

}  // namespace merrowin
