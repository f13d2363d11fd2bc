#pragma once
// GIF encoding with giflib. A GIF holds at most 256 colours: a picture with no more than
// that keeps its colours exactly, any other is quantised to a 256-colour palette first.
#include <QByteArray>
#include <QImage>
#include <string>

namespace velmora {

bool EncodeGif(const QImage& image, QByteArray& bytes, std::string& error);

}  // namespace velmora
