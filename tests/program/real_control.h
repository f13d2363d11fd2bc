#pragma once
// The real board control, opened from the build as merrowin opens it. Tests that need it
// are skipped, saying why, while the library in the build has no control to give.
#include <gtest/gtest.h>

#include "program/controllibrary.h"
#include "tests/program/settings_fixture.h"

inline const merrowin::ControlLibrary* RealLibrary(std::string& why)
{
    static merrowin::ControlLibrary library;
    static std::string error;
    static const bool open = library.Open({VELMORA_LIBRARY}, error);
    why = error;
    return open ? &library : nullptr;
}

class RealControl : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        std::string why;
        const merrowin::ControlLibrary* library = RealLibrary(why);
        if (!library)
            GTEST_SKIP() << why;
        m_entry = library->Entry();
    }

    merrowin::ControlEntryPoints m_entry;
};
