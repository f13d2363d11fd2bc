#pragma once
// merrowin --serve run by a benchmark: started on a free port, its workers found through
// /proc, their memory and CPU time read, and stopped at the end.
#include <QDir>
#include <QProcess>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

class ServiceProcess {
public:
    ServiceProcess(const QStringList& extra, const QString& settings)
    {
        QStringList args{"--serve", "127.0.0.1:0", "--settings", settings};
        args << extra;
        m_process.setReadChannel(QProcess::StandardError);
        m_process.start(MERROWIN_EXE, args);
        const std::string marker = "serving http://127.0.0.1:";
        while (m_port == 0 && m_process.waitForReadyRead(10000)) {
            m_log += m_process.readAllStandardError().toStdString();
            const auto at = m_log.find(marker);
            if (at != std::string::npos && m_log.find('/', at + marker.size()) != std::string::npos)
                m_port = std::stoi(m_log.substr(at + marker.size()));
        }
    }
    ~ServiceProcess()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }

    int Port() const { return m_port; }
    // Everything the service said on stderr so far.
    const std::string& Log()
    {
        m_process.waitForReadyRead(50);
        m_log += m_process.readAllStandardError().toStdString();
        return m_log;
    }

    // The supervisor and its workers.
    std::vector<long> Pids() const
    {
        std::vector<long> pids{static_cast<long>(m_process.processId())};
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
            bool number = false;
            const long pid = entry.toLong(&number);
            if (number && field(pid, 4) == pids.front())
                pids.push_back(pid);
        }
        return pids;
    }
    // Resident memory of the supervisor and its workers, in KiB.
    long MemoryKb() const
    {
        long total = 0;
        for (long pid : Pids()) {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("VmRSS:", 0) == 0)
                    total += std::stol(line.substr(6));
        }
        return total;
    }
    // CPU seconds (user and system) of the processes alive now.
    double CpuSeconds() const
    {
        double ticks = 0;
        for (long pid : Pids())
            ticks += field(pid, 14) + field(pid, 15);
        return ticks / sysconf(_SC_CLK_TCK);
    }

private:
    // Field n (1 for the first) of /proc/pid/stat, after the command's parentheses.
    static long field(long pid, int n)
    {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto close = text.rfind(')');
        if (close == std::string::npos)
            return -1;
        std::istringstream rest(text.substr(close + 2));
        std::string value;
        for (int i = 3; i <= n && rest >> value; ++i) {
        }
        return std::atol(value.c_str());
    }

    QProcess m_process;
    std::string m_log;
    int m_port = 0;
};
