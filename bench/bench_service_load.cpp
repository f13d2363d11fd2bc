// The diagram service under load: wrk for 30 s at 16 connections on /board.png (four
// positions in turn), with requests per second, latency at the 50th and 99th percentile,
// errors and the service's memory at the start and the end; against the batch's diagrams
// per second of the same pictures. "Per core" figures divide by the CPU seconds the
// service (or the batch) used, so other work on the machine does not count against it.
//
//   build/bench_service_load [seconds] [workers]       (default 30 s, one worker per core)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sys/resource.h>

#include "bench/service_process.h"
#include "bench/diagram_positions.h"

namespace {


std::string in_url(std::string fen)
{
    for (char& c : fen)
        if (c == ' ')
            c = '_';
    return fen;
}

double children_cpu()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string figure(const std::string& text, const std::string& pattern)
{
    std::smatch found;
    return std::regex_search(text, found, std::regex(pattern)) ? found[1].str() : "?";
}

// The batch's diagrams per second and per CPU second of the same four pictures.
std::pair<double, double> batch_rate(const QTemporaryDir& dir, const QString& settings, int count)
{
    const QString list = dir.filePath("list.txt");
    {
        std::ofstream out(list.toStdString());
        for (int i = 0; i < count; ++i)
            out << kDiagramFens[i % kDiagramFenCount] << "\t" << dir.filePath(QString("d%1.png").arg(i)).toStdString() << "\n";
    }
    QProcess batch;
    const double cpu = children_cpu();
    QElapsedTimer clock;
    clock.start();
    batch.start(MERROWIN_EXE, {"--batch", list, "--no-captured", "--settings", settings});
    batch.waitForFinished(-1);
    if (batch.exitCode() != 0)
        std::fprintf(stderr, "the batch failed: %s\n", batch.readAllStandardError().constData());
    return {count / (clock.nsecsElapsed() / 1e9), count / (children_cpu() - cpu)};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int workers = argc > 2 ? std::max(1, std::atoi(argv[2])) : QThread::idealThreadCount();
    QTemporaryDir dir;
    const QString settings = dir.filePath("merrowin.ini");

    const auto [batchRate, batchPerCpu] = batch_rate(dir, settings, 2000);
    std::printf("batch: %.1f diagrams/s, %.1f diagrams per CPU second (2000 diagrams, one process)\n", batchRate, batchPerCpu);

    ServiceProcess service({"--workers", QString::number(workers)}, settings);
    if (!service.Port()) {
        std::fprintf(stderr, "the service did not start: %s\n", service.Log().c_str());
        return 1;
    }
    const QString script = dir.filePath("rotate.lua");
    {
        std::ofstream lua(script.toStdString());
        lua << "local paths = {";
        for (const char* fen : kDiagramFens)
            lua << "\"/board.png?fen=" << in_url(fen) << "\", ";
        lua << "}\nlocal i = 0\nrequest = function()\n  i = i % #paths + 1\n  return wrk.format(\"GET\", paths[i])\nend\n";
    }
    const QString url = QString("http://127.0.0.1:%1").arg(service.Port());
    QProcess warm;
    warm.start("wrk", {"-t1", "-c4", "-d2s", "-s", script, url});
    warm.waitForFinished(-1);
    const long memoryStart = service.MemoryKb();
    const double cpuStart = service.CpuSeconds();

    QProcess wrk;
    wrk.start("wrk", {"-t2", "-c16", QString("-d%1s").arg(seconds), "--latency", "-s", script, url});
    if (!wrk.waitForStarted()) {
        std::fprintf(stderr, "wrk is not installed (Debian: apt-get install wrk)\n");
        return 1;
    }
    wrk.waitForFinished(-1);
    const std::string out = wrk.readAllStandardOutput().toStdString();
    const double cpu = service.CpuSeconds() - cpuStart;
    const long memoryEnd = service.MemoryKb();

    const double rate = std::atof(figure(out, R"(Requests/sec:\s+([0-9.]+))").c_str());
    const double total = std::atof(figure(out, R"((\d+) requests in)").c_str());
    std::printf("service: %d workers, wrk %d s at 16 connections on /board.png\n", workers, seconds);
    std::printf("  %.1f requests/s, %.1f per worker, %.1f per CPU second of the service (%.1f CPU s)\n", rate,
                rate / workers, total / cpu, cpu);
    std::printf("  latency p50 %s, p99 %s\n", figure(out, R"(50%\s+(\S+))").c_str(), figure(out, R"(99%\s+(\S+))").c_str());
    std::printf("  errors: %s socket errors, %s non-2xx answers\n",
                out.find("Socket errors") == std::string::npos ? "no" : figure(out, R"(Socket errors: ([^\n]+))").c_str(),
                out.find("Non-2xx") == std::string::npos ? "no" : figure(out, R"(Non-2xx or 3xx responses: (\d+))").c_str());
    std::printf("  memory of the service: %ld KiB at the start, %ld KiB at the end\n", memoryStart, memoryEnd);
    std::printf("  per CPU second, service against batch: %.2fx (aim >= 0.8)\n", (total / cpu) / batchPerCpu);
    return 0;
}
