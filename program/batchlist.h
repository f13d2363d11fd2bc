#pragma once
// A batch list: lines "FEN<TAB>output file", read one at a time; blank lines and lines
// that start with "#" are skipped. Before a batch writes anything its output files are
// resolved, so two lines that name one file in different spellings are found.
#include <fstream>
#include <string>
#include <vector>

namespace merrowin {

class BatchList {
public:
    struct Entry {
        int number = 0;      // the line's number in the list, from 1
        std::string where;   // "LIST:N: ", to put before a message about the line
        std::string fen;
        std::string out;
        bool wellFormed = false;  // false: the line has no tab, or nothing after it
    };

    // Opens the list; false with the reason when it is missing, a folder or unreadable.
    bool Open(const std::string& path, std::string& error);
    // The next line that is not skipped; false at the end of the list.
    bool Next(Entry& entry);
    // After the last Next: false with the reason when the list could not be read to its end.
    bool ReadToEnd(std::string& error) const;

private:
    std::string m_path;
    std::ifstream m_in;
    int m_number = 0;
};

// The lines of the list at path whose output file is one that an earlier line writes, in
// whatever spelling ("out/a.png", "out/./a.png", an absolute path, a link to it): one
// message for each, naming both lines. Empty when every output file is distinct.
std::vector<std::string> SharedOutputs(const std::string& path);

}  // namespace merrowin
