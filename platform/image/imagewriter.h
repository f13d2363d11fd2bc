#pragma once
// Writes pictures as BMP, PNG and JPG files through Qt's image writers and as GIF files
// through giflib. Every writer reports failure with its reason, and every file is written
// through a temporary file and a rename, so a failed write leaves an old file whole.
#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>

#include "control/core/replacefile.h"

namespace velmora {

enum class ImageFormat { Bmp, Gif, Jpg, Png };

// The format an extension names ("bmp", "gif", "jpg", "png" in any case), else nullopt.
std::optional<ImageFormat> ImageFormatOfExtension(const std::string& extension);

// Encodes image in format into bytes; false with a reason when the encoder fails.
bool EncodeImage(const QImage& image, ImageFormat format, QByteArray& bytes, std::string& error);

// Encodes image and writes it to path.
WriteResult WriteImageFile(const QImage& image, const std::string& path, ImageFormat format);

// Writes bytes to path through a temporary file beside it and a rename (ReplaceFile).
WriteResult WriteFileAtomically(const std::string& path, const QByteArray& bytes);

}  // namespace velmora
