/*
 * Fills the system clipboard through Qt with three things: the diagram as image data, as PNG bytes
 * and, when LocatePicture finds the picture in the widget, as an SVG drawing; the FEN of the
 * position on show as text; and it reads text back for pasting.
 */
#include "program/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include "program/diagramwriter.h"

namespace merrowin {

namespace member = velmora::member;

bool CopyDiagram(BoardControl& board, std::string& error)
{
    const QImage picture = board.BoardPicture(board.Bool(member::ShowCapturedMen));
    if (picture.isNull()) {
        error = board.LastError();
        return false;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // setMimeData takes ownership of data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setImageData(picture);
    data->setData("image/png", png);
    if (const auto rect = LocatePicture(board.Widget(), picture))
        data->setData("image/svg+xml", SvgOf(board.Widget(), *rect));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void CopyFen(BoardControl& board)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(board.Text(member::FEN)));
}

std::string ClipboardText()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

}  // namespace merrowin
