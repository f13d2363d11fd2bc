#pragma once
// Runs merrowin as a user would and keeps what it said.
#include <QProcess>
#include <QProcessEnvironment>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& program = MERROWIN_EXE,
                      int timeout_ms = 120000)
{
    QProcess process;
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");  // the command line picks the offscreen platform itself
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString(program), list);
    process.waitForFinished(timeout_ms);
    ProgramRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// The lines of a text that are not Qt's own notes about the environment.
inline std::vector<std::string> OwnLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.rfind("merrowin", 0) == 0)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
