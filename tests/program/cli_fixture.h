#pragma once
// A test that runs the real merrowin with its own settings file and folder.
#include <filesystem>

#include "tests/program/process.h"
#include "tests/program/real_control.h"

class CliFixture : public RealControl {
protected:
    std::string Path(const std::string& name) const { return (std::filesystem::path(Dir()) / name).string(); }
    ProgramRun Merrowin(std::vector<std::string> args)
    {
        args.push_back("--settings");
        args.push_back(Ini());
        return RunProgram(args);
    }
};
