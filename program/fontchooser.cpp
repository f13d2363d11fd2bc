/*
 * Provides the chess font chooser dialog and the font string that goes with a chosen font. The
 * dialog lists the built-in name first and then each installed family; a change of current item
 * redraws the preview, and Chosen reads the current item back after the dialog closes.
 */
#include "program/fontchooser.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace merrowin {

std::string FontStringFor(const std::string& fontName)
{
    // Any name other than the built-in one gets the letter string, so an unknown or empty name is
    // treated as a text font.
    return fontName == kChessCases ? kChessCasesString : "KQRBNPkqrbnp";
}

// Draws the twelve men in a font: the chess glyphs for the built-in substitute, the
// letters of the font string for a text font.
class FontPreview : public QWidget {
public:
    explicit FontPreview(QWidget* parent) : QWidget(parent) { setMinimumSize(360, 56); }

    void Show(const QString& family)
    {
        m_family = family;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(192, 192, 192));
        // The substitute is drawn only when the built-in name is chosen and no installed family
        // has that name; an installed font of that name is drawn with kChessCasesString like any
        // other font.
        const bool substitute = m_family == kChessCases && !QFontDatabase::families().contains(kChessCases);
        QString men;
        QFont font(m_family, 22);
        if (substitute) {
            // U+2654 to U+265F are the twelve Unicode chess symbols, white king to black pawn.
            for (char16_t c = 0x2654; c <= 0x265F; ++c)
                men += QChar(c);
            font = QFont(QFontDatabase::families().contains("FreeSerif") ? "FreeSerif" : "DejaVu Sans", 24);
        } else {
            men = QString::fromStdString(FontStringFor(m_family.toStdString()));
        }
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, men);
    }

private:
    QString m_family;
};

FontChooser::FontChooser(const std::string& current, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Chess Font");
    m_list = new QListWidget(this);
    m_list->setObjectName("kFontList");
    m_list->addItem(kChessCases);
    // The built-in name is skipped here so it appears once, at the top, even when a font of that
    // name is installed.
    for (const QString& family : QFontDatabase::families())
        if (family != kChessCases)
            m_list->addItem(family);
    m_preview = new FontPreview(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_preview);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentTextChanged, m_preview, &FontPreview::Show);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // MatchFixedString ignores case; with no match the built-in entry is selected, which also
    // draws the first preview.
    const auto matches = m_list->findItems(QString::fromStdString(current), Qt::MatchFixedString);
    m_list->setCurrentItem(matches.isEmpty() ? m_list->item(0) : matches.first());
    resize(420, 420);
}

std::string FontChooser::Chosen() const
{
    // With no current item the built-in name is returned.
    return m_list->currentItem() ? m_list->currentItem()->text().toStdString() : kChessCases;
}

}  // namespace merrowin
