// merrowin's batch speed: diagrams per second through `merrowin --batch`, against PNG
// encodes per second of the same picture in this process; the time of one
// `merrowin --out` from start to exit; and the program's memory over a long batch.
//
//   build/bench_batch [diagrams]        (default 2000; 10000 shows the memory staying flat)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/image/imagewriter.h"
#include "bench/diagram_positions.h"

namespace {

// Set MERROWIN_BENCH_START_ONLY=1 for a control that loads no positions yet: every line is
// then the starting position, which the control sets up without its PGN loader.
const bool kStartOnly = qEnvironmentVariableIntValue("MERROWIN_BENCH_START_ONLY") == 1;

struct Timed {
    double seconds = 0;
    int status = -1;
    long peakKb = 0;
    std::vector<long> rssKb;  // sampled while it ran
};

long rss_kb(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

Timed run(const QStringList& args)
{
    QProcess p;
    QElapsedTimer clock;
    clock.start();
    p.start(MERROWIN_EXE, args);
    p.waitForStarted();
    Timed t;
    while (!p.waitForFinished(200))
        t.rssKb.push_back(rss_kb(p.processId()));
    t.seconds = clock.nsecsElapsed() / 1e9;
    t.status = p.exitCode();
    if (t.status != 0)
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
    return t;
}

QString write_list(const QTemporaryDir& dir, int count)
{
    const QString path = dir.filePath(QString("list%1.txt").arg(count));
    std::ofstream list(path.toStdString());
    // Each line its own file: a list that names one file twice is refused before anything is drawn.
    for (int i = 0; i < count; ++i)
        list << kDiagramFens[kStartOnly ? 0 : i % kDiagramFenCount] << "\t" << dir.filePath(QString("d%1.png").arg(i)).toStdString() << "\n";
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(100, std::atoi(argv[1])) : 2000;
    QTemporaryDir dir;
    const QString ini = dir.filePath("merrowin.ini");

    std::vector<double> singles;
    for (int i = 0; i < 10; ++i) {
        const Timed one = run({"--out", dir.filePath("one.png"), "--settings", ini});
        if (one.status != 0)
            return 1;
        singles.push_back(one.seconds);
    }
    std::sort(singles.begin(), singles.end());
    std::printf("merrowin --out d.png, start to exit: median %.1f ms, best %.1f ms (10 runs)\n",
                singles[5] * 1000, singles[0] * 1000);

    const Timed small = run({"--batch", write_list(dir, 10), "--settings", ini});
    const Timed big = run({"--batch", write_list(dir, count), "--settings", ini});
    if (small.status != 0 || big.status != 0)
        return 1;
    const double perDiagram = (big.seconds - small.seconds) / (count - 10);
    std::printf("batch: %d diagrams in %.2f s; %.0f diagrams/s after start-up (%.3f ms each)\n", count,
                big.seconds, 1 / perDiagram, perDiagram * 1000);
    if (big.rssKb.size() >= 4)
        std::printf("batch memory: %ld kB at a quarter of the run, %ld kB at the end\n",
                    big.rssKb[big.rssKb.size() / 4], big.rssKb.back());

    const QImage picture(dir.filePath("one.png"));
    QElapsedTimer clock;
    clock.start();
    int encodes = 0;
    QByteArray bytes;
    std::string error;
    while (clock.elapsed() < 2000 && velmora::EncodeImage(picture, velmora::ImageFormat::Png, bytes, error))
        ++encodes;
    const double perEncode = clock.nsecsElapsed() / 1e9 / encodes;
    clock.restart();
    int writes = 0;
    while (clock.elapsed() < 2000
           && velmora::WriteImageFile(picture, dir.filePath("w.png").toStdString(), velmora::ImageFormat::Png).ok)
        ++writes;
    const double perWrite = clock.nsecsElapsed() / 1e9 / writes;
    std::printf("PNG of the same %dx%d picture: %.0f encodes/s (%.3f ms), %.0f encode+file writes/s (%.3f ms)\n",
                picture.width(), picture.height(), 1 / perEncode, perEncode * 1000, 1 / perWrite, perWrite * 1000);
    std::printf("a batch diagram costs %.2f PNG encodes (%.2f encode+file writes)\n", perDiagram / perEncode,
                perDiagram / perWrite);
    return 0;
}
