#pragma once
// GIF encoding with giflib. A GIF holds at most 256 colours: a picture with no more than
// that keeps its colours exactly; any other keeps its flat colours exactly and maps its
// anti-aliased edges to their nearest palette colour (gifpalette.h).
#include <QByteArray>
#include <QImage>
#include <string>

namespace velmora {

bool EncodeGif(const QImage& image, QByteArray& bytes, std::string& error);

}  // namespace velmora
