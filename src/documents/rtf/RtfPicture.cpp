/*
 * Collects the properties and data of one RTF picture and turns them into an image and a display
 * size. The data may arrive as hex text in pieces or as raw bytes, both appended to one buffer.
 * Decoding comes after all data is in.
 */
#include "rtf/RtfPicture.h"

#include "rtf/RtfTokenizer.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace pantrio {

namespace {

constexpr double twipsPerPixel = 15.0;
// A picture larger than a few screens is a broken size, not a picture.
constexpr double maxDisplayPixels = 8000.0;

} // namespace

bool RtfPicture::applyWord(const QByteArray& word, int param, bool hasParam) {
    if (word == "pngblip")
        format_ = "png";
    else if (word == "jpegblip")
        format_ = "jpeg";
    else if (word == "picwgoal")
        goalWidth_ = param;
    else if (word == "pichgoal")
        goalHeight_ = param;
    else if (word == "picscalex")
        scaleX_ = hasParam ? param : 100;
    else if (word == "picscaley")
        scaleY_ = hasParam ? param : 100;
    else
        return false;
    return true;
}

// Anything that is not a hex digit is passed over, and an unpaired digit waits in pendingNibble_
// for the next call. "8" and then "9" in separate runs still give 0x89.
void RtfPicture::addHex(QByteArrayView text) {
    for (const char c : text) {
        const int value = RtfTokenizer::hexDigit(c);
        if (value < 0)
            continue;
        if (pendingNibble_ < 0) {
            pendingNibble_ = value;
        } else {
            data_.append(char(pendingNibble_ * 16 + value));
            pendingNibble_ = -1;
        }
    }
}

void RtfPicture::addBinary(QByteArrayView bytes) {
    data_.append(bytes);
}

QImage RtfPicture::decode(qint64 maxPixels) const {
    const bool signed_ = format_ == "png" ? data_.startsWith("\x89PNG") : data_.startsWith("\xFF\xD8");
    if (!signed_)
        return {};
    QBuffer buffer;
    buffer.setData(data_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format_);
    // The size is asked for before read(), so an oversized picture is refused before it is
    // decoded.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels)
        return {};
    return reader.read();
}

QSizeF RtfPicture::displaySize(QSize imageSize) const {
    const auto side = [](int goal, int scale, int pixels) {
        // A goal of 1440 twips is 96 pixels, and at 50 percent 48; without a goal the image's own
        // pixels count.
        const double natural = goal > 0 ? goal / twipsPerPixel : pixels;
        const double scaled = natural * std::clamp(scale, 1, 1000) / 100.0;
        return std::clamp(scaled, 1.0, maxDisplayPixels);
    };
    return {side(goalWidth_, scaleX_, imageSize.width()), side(goalHeight_, scaleY_, imageSize.height())};
}

} // namespace pantrio
