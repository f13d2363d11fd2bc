#pragma once
// The chess font chooser: the installed font families plus the built-in "Chess Cases"
// substitute, with a preview of the twelve men as the board would draw them.
#include <QDialog>
#include <string>

class QListWidget;

namespace merrowin {

// The name of the built-in chess font, and the men's characters in it (white k q r b n p,
// black l w t v m o).
inline constexpr const char* kChessCases = "Chess Cases";
inline constexpr const char* kChessCasesString = "kqrbnplwtvmo";

// The font string that suits a font: the chess font's own characters for "Chess Cases",
// the men's letters (white upper case, black lower case) for any text font.
std::string FontStringFor(const std::string& fontName);

class FontPreview;

class FontChooser : public QDialog {
    Q_OBJECT
public:
    explicit FontChooser(const std::string& current, QWidget* parent = nullptr);
    std::string Chosen() const;

private:
    QListWidget* m_list = nullptr;
    FontPreview* m_preview = nullptr;
};

}  // namespace merrowin
