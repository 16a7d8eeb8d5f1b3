#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace pantrio {

// One \pict group as it is read: its blip type, sizes and data. Only PNG and JPEG pictures are
// shown; metafiles and device-dependent bitmaps are left out.
class RtfPicture {
public:
    // Returns false for a word that is not a picture property.
    bool applyWord(const QByteArray& word, int param, bool hasParam);
    void addHex(QByteArrayView text);
    void addBinary(QByteArrayView bytes);

    bool isShowable() const { return !format_.isEmpty() && !data_.isEmpty(); }
    // The picture, or a null image when it cannot be read or would take more than maxPixels.
    QImage decode(qint64 maxPixels) const;
    // The size to show it at, in device-independent pixels, for a decoded image of imageSize.
    QSizeF displaySize(QSize imageSize) const;

private:
    QByteArray format_;
    QByteArray data_;
    int goalWidth_ = 0;  // twips
    int goalHeight_ = 0; // twips
    int scaleX_ = 100;   // percent
    int scaleY_ = 100;
    int pendingNibble_ = -1;
};

} // namespace pantrio
