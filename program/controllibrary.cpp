/*
 * Builds the ordered list of places where the board control library may be found, opens the first
 * one that loads, and resolves its entry points with dlsym. Candidates feeds Open. Open records
 * the path it loaded in m_path and the resolved functions in m_entry, which Entry and Path expose.
 * A file that exists but fails to load ends the search with the loader's reason; a bare name that
 * fails only adds the search path to the list of places looked in.
 */
#include "program/controllibrary.h"

#include <dlfcn.h>
#include <filesystem>

namespace merrowin {

namespace {

constexpr const char* kLibrary = "libvelmora.so";

// A name without a slash goes to dlopen as it is, so the loader searches its own path; only names
// with a directory are first checked for existence.
bool is_bare_name(const std::string& candidate)
{
    return candidate.find('/') == std::string::npos;
}

std::string dl_error()
{
    // dlerror gives null when no error is pending, so the message still gets a reason.
    const char* why = dlerror();
    return why ? why : "unknown reason";
}

}  // namespace

std::vector<std::string> ControlLibrary::Candidates(const std::string& executableDir)
{
    namespace fs = std::filesystem;
    const fs::path dir(executableDir);
    // Example: for executableDir "/opt/m/bin", the second place is "/opt/m/lib/libvelmora.so" once
    // lexically_normal has removed "bin/..".
    std::vector<std::string> places{(dir / kLibrary).string(), (dir / ".." / "lib" / kLibrary).lexically_normal().string()};
#ifdef MERROWIN_LIB_FROM_BIN
    const std::string installed = (dir / MERROWIN_LIB_FROM_BIN / kLibrary).lexically_normal().string();
    // The installed place is added only when it differs from both earlier places, so no file is
    // tried twice.
    if (installed != places.back() && installed != places.front())
        places.push_back(installed);
#endif
    // The bare name comes last, so a copy on the search path never wins over one beside the
    // program.
    places.push_back(kLibrary);
    return places;
}

bool ControlLibrary::Open(const std::vector<std::string>& candidates, std::string& error)
{
    void* handle = nullptr;
    std::string looked;
    for (const std::string& candidate : candidates) {
        if (!is_bare_name(candidate) && !std::filesystem::exists(candidate)) {
            looked += (looked.empty() ? "" : ", ") + candidate;
            continue;
        }
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            m_path = candidate;
            break;
        }
        if (!is_bare_name(candidate)) {
            error = "cannot load the board control " + candidate + ": " + dl_error();
            return false;
        }
        looked += (looked.empty() ? "" : ", ") + std::string("the library search path");
    }
    if (!handle) {
        error = std::string("cannot find the board control ") + kLibrary + " (looked in " + looked + ")";
        return false;
    }
    // loadPgn and loadReport may stay null here; only create and control are required.
    m_entry.create = reinterpret_cast<velmora_create_fn>(dlsym(handle, "velmora_create"));
    m_entry.control = reinterpret_cast<velmora_control_fn>(dlsym(handle, "velmora_control"));
    m_entry.loadPgn = reinterpret_cast<velmora_load_pgn_fn>(dlsym(handle, "velmora_load_pgn"));
    m_entry.loadReport = reinterpret_cast<velmora_load_report_fn>(dlsym(handle, "velmora_load_report"));
    if (!m_entry.create || !m_entry.control) {
        error = m_path + " is not the velmora board control: it has no "
                + (m_entry.create ? "velmora_control" : "velmora_create") + " entry point";
        m_entry = {};
        return false;
    }
    // The library stays loaded for the life of the process: its widgets may outlive any owner.
    return true;
}

}  // namespace merrowin
