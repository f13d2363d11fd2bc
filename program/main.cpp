// merrowin: the chess diagram program. Without --out or --batch it opens its main window;
// with them it writes diagrams on Qt's offscreen platform and needs no display.
#include <QApplication>
#include <cstdio>
#include <iostream>

#include "program/bgenutil.h"
#include "program/commandline.h"
#include "program/controllibrary.h"
#include "program/controlsetup.h"
#include "program/diagramjob.h"
#include "program/fmain.h"
#include "program/jobparts.h"
#include "program/prompts.h"

namespace {

using namespace merrowin;

// The folder of the running executable.
std::string executable_dir()
{
    std::string dir = QCoreApplication::applicationDirPath().toStdString();
    return dir.empty() ? "." : dir;
}

// On the command line Qt's notes about the environment (a missing runtime folder, plugins
// the offscreen platform lacks) are noise between the program's own messages; only
// Qt's critical messages get through there.
void quiet_qt_messages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "merrowin: " << message.toStdString() << "\n";
}

// Whether a window can be shown: a display server, or a Qt platform chosen by the user.
bool has_display()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The command line's job in this process: Qt on its offscreen platform, the settings, the
// control library, then the diagrams.
int run_job(const CommandLine& line, int argc, char** argv, JobOutput& output)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("merrowin");
    SetSettingsFile(line.settings.empty() ? DefaultSettingsFile() : line.settings);
    ControlLibrary library;
    std::string error;
    if (!library.Open(ControlLibrary::Candidates(executable_dir()), error)) {
        output.Messages() << "merrowin: " << error << "\n";
        return ExitNoControl;
    }
    SetSettingsWarning([&output](const std::string& why) { output.Messages() << "merrowin: warning: " << why << "\n"; });
    return RunDiagramJob(line, library.Entry(), output);
}

int run_window(const ControlEntryPoints& entry)
{
    fMain window(entry, FirstSaveDirectory());
    SetSettingsWarning([&window](const std::string& why) {
        Prompts::Message(&window, "The settings could not be saved (" + why + "). merrowin goes on without them.");
    });
    window.Board().Call(velmora::member::SetStartingPosition);
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), line, error)) {
        std::cerr << "merrowin: " << error << "\n";
        return ExitBadArguments;
    }
    if (line.help) {
        std::cout << UsageText();
        return ExitOk;
    }
    if (line.version) {
        std::cout << "merrowin " << MERROWIN_VERSION << "\n";
        return ExitOk;
    }
    if (line.IsJob()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quiet_qt_messages);
        const auto run = [&](const CommandLine& part, JobOutput& output) { return run_job(part, argc, argv, output); };
        if (line.scaled.jobs > 1)
            return RunJobInParts(line, run);
        ProgressOutput output;
        return run(line, output);
    }
    if (!has_display()) {
        std::cerr << "merrowin: no display to open the window on ($DISPLAY and $WAYLAND_DISPLAY are unset); "
                     "to write a diagram without one, use --out FILE (see merrowin --help)\n";
        return ExitBadArguments;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("merrowin");
    QApplication::setApplicationDisplayName("Tarnwick");

    SetSettingsFile(line.settings.empty() ? DefaultSettingsFile() : line.settings);
    ControlLibrary library;
    if (!library.Open(ControlLibrary::Candidates(executable_dir()), error)) {
        std::cerr << "merrowin: " << error << "\n";
        Prompts::Message(nullptr, "merrowin cannot start: " + error);
        return ExitNoControl;
    }
    return run_window(library.Entry());
}
