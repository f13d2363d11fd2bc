#pragma once
// Which font draws the men and which character of it stands for each man. Characters are
// UTF-8 text; a character written by its code as "((code))" is a Windows-1252 character.
#include <cstdint>
#include <string>

namespace velmora {

class cchessfont {
public:
    cchessfont();

    std::string FontName() const;
    void FontName(const std::string& name);
    // The characters for the men of ManString, position by position. Stored with every
    // "((code))" replaced by its character; reading never gives back the escape form.
    std::string FontString() const;
    void FontString(const std::string& text);
    std::string ManString() const;  // "KQRBNPkqrbnp"
    // Gets the font character of a man letter (blanks around it are ignored, only the first
    // letter counts); "" for an empty square, an unknown letter or a short font string.
    std::string FontCharacter(const std::string& man) const;

    std::string Module() const { return "cchessfont"; }
    void SetTrace();

private:
    std::string translate_asc_to_chr(const std::string& text) const;

    std::string m_fontName = "Courier New";
    std::string m_fontString;
    bool m_trace = false;
};

}  // namespace velmora
