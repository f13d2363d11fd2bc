// Batches at scale: `merrowin --batch` of random positions with --jobs 2 against --jobs 1
// (seconds, speed-up, and whether every file is the same), and a database of random games
// to one diagram each with a name template (--all-games), again with one and two jobs.
//
//   build/bench_batch_scale [diagrams] [games]        (default 10000 and 2000)
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <map>
#include <sys/resource.h>

#include "bench/random_games.h"

namespace {

// Result of one merrowin run: wall-clock seconds, the CPU seconds it and its workers used, and its
// exit code, or -1 if it did not exit normally.
struct Run {
    double seconds = 0;
    double cpu = 0;  // user and system seconds of merrowin and its workers
    int status = -1;
};

// Total user and system CPU seconds of every child process this program has waited for, so a
// difference taken around one run gives that run's CPU. For example, 1 s 500000 µs user and 0 s
// 250000 µs system give 1.75.
double children_cpu()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs merrowin to the end with no time limit. Its standard error goes straight to this program's,
// so merrowin's own messages show beside the report.
Run merrowin(const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpu = children_cpu();
    QElapsedTimer clock;
    clock.start();
    process.start(MERROWIN_EXE, args);
    process.waitForFinished(-1);
    Run run;
    run.seconds = clock.nsecsElapsed() / 1e9;
    // The difference holds only after the process has been waited for, which waitForFinished has
    // done; runs happen one at a time, so no other child's time falls in between.
    run.cpu = children_cpu() - cpu;
    // A crash's exit code means nothing, so it is reported as -1.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// Every file of a folder by name, with a digest of its bytes.
std::map<QString, QByteArray> digests(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // Keying the map by file name means two folders compare equal only if they hold the same names
    // with the same bytes.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(folder + "/" + name);
        file.open(QIODevice::ReadOnly);
        files[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return files;
}

void report(const char* what, int count, const Run& one, const Run& two, const QString& a, const QString& b)
{
    const auto first = digests(a), second = digests(b);
    std::printf("%s\n", what);
    std::printf("  --jobs 1: %7.2f s  %7.1f diagrams/s  %6.1f diagrams per CPU second  (exit %d)\n", one.seconds,
                count / one.seconds, count / one.cpu, one.status);
    std::printf("  --jobs 2: %7.2f s  %7.1f diagrams/s  %6.1f diagrams per CPU second  (exit %d)\n", two.seconds,
                count / two.seconds, count / two.cpu, two.status);
    // Speed-up is one job's seconds over two jobs' seconds; for example, 20 s and 11 s give 1.82x.
    std::printf("  speed-up %.2fx; %zu and %zu files, %s\n", one.seconds / two.seconds, first.size(), second.size(),
                first == second ? "every one the same" : "NOT THE SAME");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A count below 10, or text that atoi reads as 0, becomes 10.
    const int diagrams = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const int games = argc > 2 ? std::max(10, std::atoi(argv[2])) : 2000;
    QTemporaryDir dir;
    const QString settings = dir.filePath("merrowin.ini");
    std::printf("cores available: %d\n", QThread::idealThreadCount());

    {
        std::ofstream list(dir.filePath("list.txt").toStdString());
        // The fixed seeds, 7 here and 11 for the games, give the same positions and games on every
        // run, so results can be compared across builds.
        for (const std::string& fen : random_fens(diagrams, 7))
            list << fen << "\n";
    }
    // Each job count writes into its own folder, with one file per diagram named by {n}, so the
    // two outputs can be compared file by file.
    QDir(dir.path()).mkdir("one");
    QDir(dir.path()).mkdir("two");
    const Run one = merrowin({"--batch", dir.filePath("list.txt"), "--out", dir.filePath("one/{n}.png"), "--settings", settings});
    const Run two = merrowin({"--batch", dir.filePath("list.txt"), "--out", dir.filePath("two/{n}.png"), "--jobs", "2",
                              "--settings", settings});
    report(qPrintable(QString("%1 random positions, --batch").arg(diagrams)), diagrams, one, two, dir.filePath("one"),
           dir.filePath("two"));

    {
        std::ofstream db(dir.filePath("games.pgn").toStdString());
        db << random_database(games, 11);
    }
    const QString names = "/{n}-{white}-{black}.png";
    const Run gamesOne = merrowin({"--pgn", dir.filePath("games.pgn"), "--all-games", "--out", dir.filePath("g1") + names,
                                   "--settings", settings});
    const Run gamesTwo = merrowin({"--pgn", dir.filePath("games.pgn"), "--all-games", "--out", dir.filePath("g2") + names,
                                   "--jobs", "2", "--settings", settings});
    report(qPrintable(QString("%1 random games, --all-games (last position, named {n}-{white}-{black}.png)").arg(games)),
           games, gamesOne, gamesTwo, dir.filePath("g1"), dir.filePath("g2"));
    // The first three names in sorted order, or fewer if fewer were written.
    const QStringList sample = QDir(dir.filePath("g1")).entryList(QDir::Files).mid(0, 3);
    std::printf("  names such as %s\n", qPrintable(sample.join(", ")));
    return 0;
}
