// merrowin: the chess diagram program. Without --out, --batch or --serve it opens its main
// window; with them it writes diagrams, or answers HTTP requests for them, on Qt's
// offscreen platform and needs no display.
#include <QApplication>
#include <cstdio>
#include <functional>
#include <iostream>

#include "program/bgenutil.h"
#include "program/commandline.h"
#include "program/controllibrary.h"
#include "program/controlsetup.h"
#include "program/diagramjob.h"
#include "program/fmain.h"
#include "program/jobparts.h"
#include "program/prompts.h"
#include "program/servicerun.h"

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

// Starts Qt and opens the control library, then runs work with the control's entry
// points: the command line's job, or one worker of the service.
int with_control(const CommandLine& line, int argc, char** argv, std::ostream& err,
                 const std::function<int(const ControlEntryPoints&)>& work)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("merrowin");
    SetSettingsFile(line.settings.empty() ? DefaultSettingsFile() : line.settings);
    ControlLibrary library;
    std::string error;
    if (!library.Open(ControlLibrary::Candidates(executable_dir()), error)) {
        err << "merrowin: " << error << "\n";
        return ExitNoControl;
    }
    SetSettingsWarning([&err](const std::string& why) { err << "merrowin: warning: " << why << "\n"; });
    return work(library.Entry());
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
    if (line.IsJob() || line.scaled.IsService()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quiet_qt_messages);
    }
    if (line.scaled.IsService()) {
        // Qt's own event dispatcher, not GLib's: only it keeps socket events back while the
        // control lets paints and timers run in the middle of drawing an answer.
        qputenv("QT_NO_GLIB", "1");
        return RunService(line, [&](int fd) {
            return with_control(line, argc, argv, std::cerr, [&](const ControlEntryPoints& entry) {
                return ServeRequests(line, entry, fd);
            });
        });
    }
    if (line.IsJob()) {
        const auto run = [&](const CommandLine& part, JobOutput& output) {
            return with_control(part, argc, argv, output.Messages(), [&](const ControlEntryPoints& entry) {
                return RunDiagramJob(part, entry, output);
            });
        };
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
