/*
 * Gives each test a new folder under the temp directory, named from the process id and the test's
 * name so that separate runs and separate tests do not share one, and points the settings store at
 * a merrowin.ini inside it. SetUp first removes any folder an earlier run left, and TearDown
 * removes the folder again. Put replaces the whole file and Text reads it back, both as raw bytes.
 */
#pragma once
// A fresh settings file for each test, in a folder of its own that goes at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "program/bgenutil.h"

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path()
                / ("merrowin_" + std::to_string(::getpid()) + "_"
                   + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        merrowin::SetSettingsFile((m_dir / "merrowin.ini").string());
        merrowin::ResetSettingsWarning();
        merrowin::SetSettingsWarning(nullptr);
    }
    void TearDown() override
    {
        // The callback is cleared before the folder goes, so a lambda that captured a finished
        // test's locals does not stay installed.
        merrowin::SetSettingsWarning(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    std::string Dir() const { return m_dir.string(); }
    std::string Ini() const { return merrowin::SettingsFile(); }
    void Put(const std::string& text) const { std::ofstream(Ini(), std::ios::binary) << text; }
    std::string Text() const
    {
        std::ifstream in(Ini(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path m_dir;
};
