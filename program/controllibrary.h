#pragma once
// Opens libvelmora.so at run time and finds its entry points. The program never links the
// library: it looks beside its own executable, then in ../lib (and the installed library
// folder when that differs), then on the loader's search path.
#include <string>
#include <vector>

#include "control/shell/dispatch.h"

namespace merrowin {

struct ControlEntryPoints {
    velmora_create_fn create = nullptr;
    velmora_control_fn control = nullptr;
    velmora_load_pgn_fn loadPgn = nullptr;  // optional: a library may lack it
    velmora_load_report_fn loadReport = nullptr;  // optional too
};

class ControlLibrary {
public:
    // The places to look, in order, for a program in executableDir.
    static std::vector<std::string> Candidates(const std::string& executableDir);

    // Opens the first candidate that exists (a bare file name goes to the loader's search
    // path). False with a message naming what was missing when there is no usable library.
    bool Open(const std::vector<std::string>& candidates, std::string& error);

    const ControlEntryPoints& Entry() const { return m_entry; }
    const std::string& Path() const { return m_path; }

private:
    ControlEntryPoints m_entry;
    std::string m_path;
};

}  // namespace merrowin
