#pragma once
// A test that runs the real merrowin with its own settings file and folder.
#include <filesystem>

#include <QImage>
#include <gtest/gtest.h>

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
    // The PNG that merrowin draws with these options, as 32-bit RGB.
    QImage Png(std::vector<std::string> args, const std::string& name)
    {
        args.insert(args.begin(), {"--out", Path(name)});
        const ProgramRun run = Merrowin(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return QImage(QString::fromStdString(Path(name))).convertToFormat(QImage::Format_RGB32);
    }
};
