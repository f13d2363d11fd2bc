/*
 * Starts merrowin as an HTTP service for a test and stops it afterwards, learning the port the
 * system gave it from the service's stderr. SetUp runs CliFixture's setup first and starts a
 * service only if that setup did not skip the test. Start waits for the line that names the
 * listening address and keeps all stderr read so far in m_log, which Log() extends later. TearDown
 * stops the process before the base class tears down.
 */
#pragma once
// merrowin --serve running for a test: one worker on a port of the system's choosing,
// with the test's settings file and a short timeout; stopped at the end.
#include <QProcess>
#include <QProcessEnvironment>
#include <string>

#include "tests/program/cli_fixture.h"
#include "tests/program/http_client.h"

class ServiceFixture : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        if (!IsSkipped())
            Start({"--workers", "1", "--timeout", "2"});
    }
    void TearDown() override
    {
        Stop();
        CliFixture::TearDown();
    }

    // Binding to port 0 lets the system pick a free port, so the real one has to be read back from
    // stderr; extra arguments follow the fixed ones.
    void Start(const std::vector<std::string>& extra)
    {
        QStringList args{"--serve", "127.0.0.1:0", "--settings", QString::fromStdString(Ini())};
        for (const auto& a : extra)
            args << QString::fromStdString(a);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        m_server.setProcessEnvironment(env);
        // With stderr as the read channel, waitForReadyRead wakes when stderr output arrives,
        // which is where the address is announced.
        m_server.setReadChannel(QProcess::StandardError);
        m_server.start(MERROWIN_EXE, args);
        const std::string marker = "serving http://127.0.0.1:";
        while (m_port == 0 && m_server.waitForReadyRead(10000)) {
            m_log += m_server.readAllStandardError().toStdString();
            const auto at = m_log.find(marker);
            if (at != std::string::npos && m_log.find('/', at + marker.size()) != std::string::npos)
                m_port = std::stoi(m_log.substr(at + marker.size()));
        }
        // Each wait above is bounded at 10 s, so a service that never announces itself ends here
        // with its log instead of hanging the test.
        ASSERT_NE(m_port, 0) << "the service did not start: " << m_log;
    }
    void Stop()
    {
        // A process that never started or has already ended needs no terminate.
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
    // What the service said on stderr so far.
    std::string Log()
    {
        // Keeps draining until 300 ms pass with nothing new, then takes whatever is still
        // buffered.
        while (m_server.waitForReadyRead(300))
            m_log += m_server.readAllStandardError().toStdString();
        m_log += m_server.readAllStandardError().toStdString();
        return m_log;
    }
    int Port() const { return m_port; }

    QProcess m_server;
    std::string m_log;
    int m_port = 0;
};
