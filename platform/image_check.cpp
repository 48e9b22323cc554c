#include "platform/image_check.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace tumbrix::images {

bool decodes_as_picture(std::string_view bytes) {
    if (bytes.empty()) return false;
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    QImageReader reader(&buffer);
    // The size a picture claims is read first: one that claims a vast canvas
    // is refused before anything is allocated for it.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return false;
    QImage image;
    return reader.read(&image) && !image.isNull();
}

}  // namespace tumbrix::images
