/*
 * Writes a QTextDocument as RTF in plain ASCII, with fonts, colours, character formatting,
 * alignment and pictures. The document is walked twice: the first pass collects the fonts and
 * colours, because both tables have to stand before the text, and the second writes the blocks and
 * refers to the tables by index. Formatting is written only where it differs from the run before,
 * which current_ remembers across paragraphs. needsDelimiter_ tells whether the output ends in a
 * control word, so that the next plain character is kept apart from it.
 */
#include "rtf/RtfWriter.h"

#include "Version.h"

#include <QBuffer>
#include <QColor>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <cmath>

namespace pantrio::RtfWriter {

namespace {

constexpr int twipsPerPixel = 15;
// 128 hex digits are 64 bytes of picture data on each line.
constexpr qsizetype hexLineLength = 128;

// Windows-1252 bytes for the characters above ASCII that it has, as the fallback after \uN for
// readers that do not know Unicode.
const QHash<char16_t, uchar>& windowsLatinBytes() {
    static const QHash<char16_t, uchar> table = [] {
        QHash<char16_t, uchar> bytes;
        QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QString decoded =
                decoder.isValid() ? decoder.decode(QByteArray(1, char(byte))) : QString(QChar(byte));
            // Bytes without a character of their own are left out, so those characters get the
            // question mark of writeUnicode().
            if (decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter)
                bytes.insert(decoded[0].unicode(), uchar(byte));
        }
        return bytes;
    }();
    return table;
}

// The initial values are what a reader assumes before any formatting word: font 0 through \deff0,
// 12 points and the automatic colour. A first run that matches them needs no words at all.
struct RunFormat {
    int font = 0;
    int halfPoints = 24;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

class Writer {
public:
    explicit Writer(const QTextDocument& document)
        : document_(document)
        , defaultFamily_(document.defaultFont().family())
        // The default font is often a generic name ("Sans Serif") that only this desktop knows; other
        // programs get the font it stands for.
        , installedDefaultFamily_(QFontInfo(document.defaultFont()).family()) {}

    QByteArray run() {
        // Has to run before the tables are written; an index handed out later would point to an
        // entry the file does not have.
        collectFontsAndColors();
        out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
        writeFontTable();
        writeColorTable();
        out_ += "{\\*\\generator ";
        out_ += version::productTitle;
        out_ += ' ' + QByteArray::number(version::major) + '.' + QByteArray::number(version::minor) + ";}";
        out_ += "\\viewkind4\n";
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            // \par stands between paragraphs and not after the last, so no empty paragraph is
            // added at the end.
            if (block != document_.begin())
                out_ += "\\par\n";
            writeBlock(block);
        }
        out_ += "}\n";
        return out_;
    }

private:
    // Properties the format leaves open come from the document's default font.
    QFont fontOf(const QTextCharFormat& format) const {
        return format.font().resolve(document_.defaultFont());
    }

    QString familyOf(const QFont& font) const {
        const QStringList families = font.families();
        const QString family = families.isEmpty() ? font.family() : families.first();
        return family == defaultFamily_ ? installedDefaultFamily_ : family;
    }

    static int halfPointsOf(const QFont& font) {
        // A font sized in pixels has no point size, so it is converted at 96 pixels to the inch:
        // 16 pixels are 12 points, written as 24.
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
        return std::max(2, int(std::lround(points * 2)));
    }

    void collectFontsAndColors() {
        // The default font goes in first and so gets index 0, the one \deff0 names.
        fontIndex(familyOf(document_.defaultFont()));
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            // A block's own format is needed too, since an empty paragraph is written with it.
            collectFormat(block.charFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it)
                collectFormat(it.fragment().charFormat());
        }
    }

    void collectFormat(const QTextCharFormat& format) {
        fontIndex(familyOf(fontOf(format)));
        colorIndex(format);
    }

    // Returns the family's place in the table and adds it if it is new. During the second pass it
    // only finds what the first one added.
    int fontIndex(const QString& family) {
        const int index = fonts_.indexOf(family);
        if (index >= 0)
            return index;
        fonts_.append(family);
        return int(fonts_.size() - 1);
    }

    // Indexes start at 1 because 0 is the automatic colour, used for text without a foreground.
    // With red and then blue collected, blue is 2.
    int colorIndex(const QTextCharFormat& format) {
        if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
            return 0;
        const QRgb rgb = format.foreground().color().rgb();
        const int index = colors_.indexOf(rgb);
        if (index >= 0)
            return index + 1;
        colors_.append(rgb);
        return int(colors_.size());
    }

    void writeFontTable() {
        out_ += "{\\fonttbl";
        for (int i = 0; i < fonts_.size(); ++i) {
            out_ += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            // A semicolon would end the table entry early, so it is taken out of the name.
            writeText(QString(fonts_[i]).remove(u';'));
            out_ += ";}";
        }
        out_ += "}\n";
    }

    void writeColorTable() {
        if (colors_.isEmpty())
            return;
        // The empty first entry is the automatic colour and makes the first collected colour
        // number 1.
        out_ += "{\\colortbl ;";
        for (const QRgb rgb : colors_)
            out_ += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) +
                    "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
        out_ += "}\n";
    }

    void writeBlock(const QTextBlock& block) {
        // Clears the alignment of the paragraph before; character formatting is not touched by it,
        // so current_ stays true.
        control("pard");
        switch (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            control("qc");
            break;
        case Qt::AlignRight:
            control("qr");
            break;
        case Qt::AlignJustify:
            control("qj");
            break;
        default:
            control("ql");
            break;
        }
        if (block.length() <= 1) {
            // An empty paragraph keeps its height through the format of its mark.
            switchTo(block.charFormat());
            return;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                // Equal images side by side share one fragment, with one placeholder character for
                // each.
                for (qsizetype i = 0; i < fragment.length(); ++i)
                    writePicture(format.toImageFormat());
                continue;
            }
            switchTo(format);
            writeText(fragment.text());
        }
    }

    // Writes the words that lead from the last run's format to this one. The body has no groups
    // around its runs, so whatever is switched on must be switched off here by name.
    void switchTo(const QTextCharFormat& format) {
        const QFont font = fontOf(format);
        RunFormat next;
        next.font = fontIndex(familyOf(font));
        next.halfPoints = halfPointsOf(font);
        next.color = colorIndex(format);
        next.bold = font.bold();
        next.italic = font.italic();
        next.underline = font.underline();
        next.strike = font.strikeOut();
        if (next.font != current_.font)
            control("f", next.font);
        if (next.halfPoints != current_.halfPoints)
            control("fs", next.halfPoints);
        if (next.color != current_.color)
            control("cf", next.color);
        if (next.bold != current_.bold)
            control(next.bold ? "b" : "b0");
        if (next.italic != current_.italic)
            control(next.italic ? "i" : "i0");
        if (next.underline != current_.underline)
            control(next.underline ? "ul" : "ulnone");
        if (next.strike != current_.strike)
            control(next.strike ? "strike" : "strike0");
        // Must match what has been written so far, or the next comparison would leave out a word
        // that is needed.
        current_ = next;
    }

    // Leaves the delimiter to whatever comes next: a backslash or brace ends the word by itself,
    // and only a plain character needs a space.
    void control(const char* word, std::optional<int> param = std::nullopt) {
        out_ += '\\';
        out_ += word;
        if (param)
            out_ += QByteArray::number(*param);
        needsDelimiter_ = true;
    }

    // Without the space, \b before "1" would read as \b1, and before "old" as the word \bold. A
    // text that starts with a space gets two, since the reader drops the first.
    void literal(char c) {
        if (needsDelimiter_)
            out_ += ' ';
        needsDelimiter_ = false;
        out_ += c;
    }

    // Characters with a meaning in RTF are escaped, and those that have a control of their own use
    // it. Other control characters and the image placeholder are dropped.
    void writeText(const QString& text) {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out_ += '\\';
                out_ += char(u);
                needsDelimiter_ = false;
            } else if (u == '\t') {
                control("tab");
            } else if (u == QChar::LineSeparator) {
                control("line");
            } else if (u == 0x00A0) {
                out_ += "\\~";
                needsDelimiter_ = false;
            } else if (u == 0x00AD) {
                out_ += "\\-";
                needsDelimiter_ = false;
            } else if (u == 0x2011) {
                out_ += "\\_";
                needsDelimiter_ = false;
            } else if (u >= 0x20 && u < 0x7F) {
                literal(char(u));
            } else if (u >= 0x80 && u != QChar::ObjectReplacementCharacter) {
                writeUnicode(u);
            }
        }
    }

    void writeUnicode(char16_t u) {
        control("u", u > 0x7FFF ? int(u) - 0x10000 : int(u));
        const auto byte = windowsLatinBytes().constFind(u);
        if (byte == windowsLatinBytes().cend()) {
            literal('?');
            return;
        }
        out_ += "\\'" + QByteArray::number(*byte, 16);
        needsDelimiter_ = false;
    }

    // An image resource may be held as an image, a pixmap or still encoded bytes; for anything
    // else the result is null and writePicture() writes nothing.
    QImage imageOf(const QTextImageFormat& format) const {
        const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
        if (resource.typeId() == QMetaType::QImage)
            return resource.value<QImage>();
        if (resource.typeId() == QMetaType::QPixmap)
            return resource.value<QPixmap>().toImage();
        if (resource.typeId() == QMetaType::QByteArray)
            return QImage::fromData(resource.toByteArray());
        return {};
    }

    void writePicture(const QTextImageFormat& format) {
        const QImage image = imageOf(format);
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The size set in the document wins over the image's own. A width of 100 pixels gives a
        // goal of 1500 twips.
        const double width = format.width() > 0 ? format.width() : image.width();
        const double height = format.height() > 0 ? format.height() : image.height();
        // The line break after the last number is needed: the hex data can start with a digit,
        // which would otherwise be read as part of \pichgoal.
        out_ += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
                QByteArray::number(image.height()) + "\\picwgoal" +
                QByteArray::number(std::lround(width * twipsPerPixel)) + "\\pichgoal" +
                QByteArray::number(std::lround(height * twipsPerPixel)) + '\n';
        const QByteArray hex = png.toHex();
        for (qsizetype at = 0; at < hex.size(); at += hexLineLength)
            out_ += hex.mid(at, hexLineLength) + '\n';
        out_ += '}';
        // The closing brace has ended any control word before it, so text may follow directly.
        needsDelimiter_ = false;
    }

    const QTextDocument& document_;
    const QString defaultFamily_;
    const QString installedDefaultFamily_;
    QByteArray out_;
    QStringList fonts_;
    QList<QRgb> colors_;
    RunFormat current_;
    // True while the output ends in a control word that the next plain character could run into.
    bool needsDelimiter_ = false;
};

} // namespace

QByteArray write(const QTextDocument& document) {
    return Writer(document).run();
}

} // namespace pantrio::RtfWriter
