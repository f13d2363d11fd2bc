#include "platform/image/imagewriter.h"

#include <QBuffer>
#include <QImageWriter>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/image/gifencoder.h"

namespace velmora {

namespace {

mode_t current_umask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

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
    // A temporary file beside the target and a rename: readers see the old file or the
    // new one, never half of one. No fsync: a batch of diagrams would wait on the disk for
    // each, and the rename alone keeps a failed write from touching the old file.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return {false, "cannot write " + path + ": " + std::strerror(errno)};
    struct stat old {};
    ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~current_umask()));
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        ok = n > 0;
        done += ok ? n : 0;
    }
    const int saved = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0)
        return {true, ""};
    const std::string why = std::strerror(ok ? errno : saved);
    ::unlink(temp.c_str());
    return {false, "cannot write " + path + ": " + why};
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
