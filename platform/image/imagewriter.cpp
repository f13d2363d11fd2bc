#include "platform/image/imagewriter.h"

#include <QBuffer>
#include <QImageWriter>

#include "platform/image/gifencoder.h"

namespace velmora {

std::optional<ImageFormat> ImageFormatOfExtension(const std::string& extension)
{
    const QString ext = QString::fromStdString(extension).toUpper();
    if (ext == "BMP")
        return ImageFormat::Bmp;
    if (ext == "GIF")
        return ImageFormat::Gif;
    if (ext == "JPG")
        return ImageFormat::Jpg;
    if (ext == "PNG")
        return ImageFormat::Png;
    return std::nullopt;
}

bool EncodeImage(const QImage& image, ImageFormat format, QByteArray& bytes, std::string& error)
{
    if (format == ImageFormat::Gif)
        return EncodeGif(image, bytes, error);
    if (image.isNull()) {
        error = "there is no picture to write";
        return false;
    }
    const char* name = format == ImageFormat::Bmp ? "bmp" : format == ImageFormat::Jpg ? "jpg" : "png";
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    if (format == ImageFormat::Jpg)
        writer.setQuality(90);
    // A diagram is opaque: BMP and JPG have no alpha, and PNG needs none.
    if (writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return true;
    error = name + std::string(" encoder: ") + writer.errorString().toStdString();
    return false;
}

WriteResult WriteFileAtomically(const std::string& path, const QByteArray& bytes)
{
    // No fsync: a batch of diagrams would wait on the disk for each, and the rename alone
    // keeps a failed write from touching the old file.
    return ReplaceFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), FileSync::No);
}

WriteResult WriteImageFile(const QImage& image, const std::string& path, ImageFormat format)
{
    QByteArray bytes;
    std::string error;
    if (!EncodeImage(image, format, bytes, error))
        return {false, error};
    return WriteFileAtomically(path, bytes);
}

}  // namespace velmora
