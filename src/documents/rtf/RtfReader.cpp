/*
 * Turns RTF bytes into the content of a QTextDocument. Tokens are handled one by one against a
 * stack of groups, and each group starts as a copy of its parent, so closing it restores the
 * earlier state. Characters pass through two buffers: raw bytes are gathered so that a multi-byte
 * character split over several tokens decodes whole, and decoded text is gathered until its
 * formatting changes, a paragraph ends or a picture comes. Font and colour definitions go to
 * RtfTables and are looked up again when a run is inserted.
 */
#include "rtf/RtfReader.h"

#include "rtf/RtfCodePages.h"
#include "rtf/RtfPicture.h"
#include "rtf/RtfTables.h"
#include "rtf/RtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace pantrio::RtfReader {

namespace {

// Real documents nest a few dozen groups deep; deeper groups are only counted, so hostile nesting
// costs neither stack nor memory.
constexpr int maxDepth = 256;
// Pixels all pictures of one document may take together.
constexpr qint64 maxPicturePixels = 64'000'000;
// 24 half-points are 12 points, the size RTF text has when no \fs is given.
constexpr int defaultHalfPoints = 24;

// Where the characters of a group go. Groups nested inside inherit it, so a skipped group is
// skipped with everything in it.
enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

// Character formatting as RTF states it, with numbers still to be looked up in the tables. It is
// compared as a whole to see whether new text can join the run being gathered.
struct CharState {
    // Stays -1 until \deff, \f or \plain sets it, which lets \deff see whether a font was already
    // chosen.
    int font = -1;
    int halfPoints = defaultHalfPoints;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool operator==(const CharState&) const = default;
};

// The state an opening brace copies and a closing brace gives back. The three flags at the end
// describe one group alone and are not inherited.
struct Group {
    Destination destination = Destination::Text;
    CharState chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeSkip = 1;
    bool expectsStarredWord = false;
    bool opensPicture = false;
    bool opensFontEntry = false;
};

const QHash<QByteArray, char16_t>& namedCharacters() {
    static const QHash<QByteArray, char16_t> table{
        {"tab", u'\t'},      {"line", 0x2028},    {"emdash", 0x2014},    {"endash", 0x2013},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},   {"bullet", 0x2022},
        {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"zwj", 0x200D},     {"zwnj", 0x200C},    {"zwbo", 0x200B},      {"ltrmark", 0x200E},
        {"rtlmark", 0x200F}, {"cell", u'\t'},     {"nestcell", u'\t'},
    };
    return table;
}

// Destinations whose content is never shown: document properties, headers and footers, field codes,
// list and style definitions, and the fallback copies of pictures.
bool isSkippedDestination(const QByteArray& word) {
    static const QSet<QByteArray> words{
        "stylesheet",
        "info",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "fldinst",
        "xe",
        "tc",
        "txe",
        "rxe",
        "pn",
        "listtable",
        "listoverridetable",
        "rsidtbl",
        "revtbl",
        "generator",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "pgdsctbl",
        "nonshppict",
        "shpinst",
        "filetbl",
        "template",
        "docvar",
        "xmlnstbl",
        "mmathPr",
        "annotation",
        "atnid",
        "atnauthor",
        "private",
        "userprops",
        "objdata",
        "ftnsep",
        "ftnsepc",
        "ftncn",
        "aftnsep",
        "aftnsepc",
        "aftncn",
        "blipuid",
    };
    return words.contains(word);
}

// Control characters other than the tab are not text a document can show.
QString withoutControls(QString text) {
    text.removeIf([](QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F; });
    return text;
}

// Holds the state of a single read: run() empties the document but does not reset the tables,
// buffers or counters, so one object serves one call.
class Parser {
public:
    Parser(QByteArrayView data, QTextDocument& document, RawBytes raw)
        : tokens_(data)
        , document_(document)
        , cursor_(&document)
        , rawUtf8_(raw == RawBytes::Utf8) {}

    // A base group goes on the stack first, so group() is valid even for input without braces, and
    // the document's own braces form the second group. The last paragraph often has no \par after
    // it, so it is ended here, as it is when the input stops in the middle of a group.
    void run() {
        document_.clear();
        cursor_ = QTextCursor(&document_);
        cursor_.beginEditBlock();
        groups_.push_back(Group{});
        for (RtfToken token = tokens_.next(); token.type != RtfToken::End && !finished_;
             token = tokens_.next())
            take(token);
        flushBytes();
        if (!finished_)
            lastAlignment_ = group().alignment;
        endParagraph(/*startNext=*/false);
        cursor_.endEditBlock();
    }

private:
    Group& group() { return groups_.back(); }
    const CharState& chars() { return group().chars; }

    void take(const RtfToken& token) {
        // Inside a group too deep to be stored only braces count. overflow_ is back at 0 after the
        // brace that closes the group where counting began, and normal reading goes on from the
        // group around it.
        if (overflow_ > 0) {
            if (token.type == RtfToken::GroupStart)
                ++overflow_;
            else if (token.type == RtfToken::GroupEnd)
                --overflow_;
            return;
        }
        if (token.type == RtfToken::Text || token.type == RtfToken::HexByte) {
            takeCharacters(token);
            return;
        }
        // The gathered bytes have to be decoded before this token can change the font, code page
        // or destination they belong to.
        flushBytes();
        switch (token.type) {
        case RtfToken::GroupStart:
            openGroup();
            break;
        case RtfToken::GroupEnd:
            closeGroup();
            break;
        case RtfToken::ControlSymbol:
            takeSymbol(token.symbol);
            break;
        case RtfToken::ControlWord:
            takeWord(token);
            break;
        default:
            break;
        }
    }

    void openGroup() {
        pendingSkip_ = 0;
        if (int(groups_.size()) >= maxDepth) {
            overflow_ = 1;
            return;
        }
        Group inner = group();
        // These must not be copied: with opensPicture inherited, a group nested in \pict would
        // insert the picture at its own end, before the rest of the data is read.
        inner.expectsStarredWord = false;
        inner.opensPicture = false;
        inner.opensFontEntry = false;
        groups_.push_back(inner);
    }

    void closeGroup() {
        pendingSkip_ = 0;
        const Group closing = group();
        if (closing.opensPicture)
            insertPicture();
        if (closing.opensFontEntry || closing.destination == Destination::FontTable)
            tables_.finishFont();
        // Index 0 is the parser's base group and index 1 the document's. Neither is popped, so
        // group() stays valid for the last paragraph, and an unmatched brace cannot empty the
        // stack.
        if (groups_.size() <= 2) {
            // The document's own group has ended; anything after it is not part of it.
            if (groups_.size() == 2)
                finished_ = true;
            lastAlignment_ = closing.alignment;
            return;
        }
        groups_.pop_back();
    }

    void takeCharacters(const RtfToken& token) {
        QByteArrayView bytes = token.word;
        QByteArray hexByte;
        if (token.type == RtfToken::HexByte) {
            hexByte = QByteArray(1, char(token.param));
            bytes = hexByte;
        }
        if (pendingSkip_ > 0) {
            const qsizetype skipped = std::min<qsizetype>(pendingSkip_, bytes.size());
            pendingSkip_ -= int(skipped);
            bytes = bytes.sliced(skipped);
        }
        if (bytes.isEmpty())
            return;
        switch (group().destination) {
        case Destination::Text:
        case Destination::FontTable: {
            const bool utf8 = rawUtf8_ && token.type == RtfToken::Text;
            // The buffer holds bytes of one encoding at a time. In Utf8 mode a \'hh byte is still
            // in the code page, so each switch between raw text and \'hh decodes what was gathered
            // before.
            if (utf8 != bytesAreUtf8_)
                flushBytes();
            bytesAreUtf8_ = utf8;
            bytes_.append(bytes);
            break;
        }
        case Destination::ColorTable:
            tables_.addColorText(bytes);
            break;
        case Destination::Picture:
            picture_.addHex(bytes);
            break;
        case Destination::Skip:
            break;
        }
    }

    void takeSymbol(char symbol) {
        if (consumeSkip())
            return;
        switch (symbol) {
        case '*':
            // Takes effect on the next control word, which names the destination.
            group().expectsStarredWord = true;
            break;
        case '~':
            addText(QString(QChar(0x00A0)));
            break;
        case '-':
            addText(QString(QChar(0x00AD)));
            break;
        case '_':
            addText(QString(QChar(0x2011)));
            break;
        // A backslash right before a line break means the same as \par.
        case '\r':
        case '\n':
            paragraph();
            break;
        case '\\':
        case '{':
        case '}':
            addText(QString(QChar::fromLatin1(symbol)));
            break;
        default:
            break;
        }
    }

    // Uses up one fallback character for a whole control word or symbol; true means the caller
    // must ignore that token.
    bool consumeSkip() {
        if (pendingSkip_ == 0)
            return false;
        --pendingSkip_;
        return true;
    }

    // The order of the tests matters. The star is settled first because it can redirect the group,
    // then come the words that work even in skipped groups or fallback text, then the words with a
    // special meaning in a picture or table, and only what is left can be a character, a paragraph
    // end or formatting.
    void takeWord(const RtfToken& token) {
        const QByteArray& word = token.word;
        const int param = token.param;
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !token.hasParam || param != 0;
        Group& g = group();

        if (g.expectsStarredWord) {
            g.expectsStarredWord = false;
            // A starred destination we do not know is skipped whole, as its star asks.
            if (word != "shppict")
                g.destination = Destination::Skip;
            return;
        }
        if (word == "bin") {
            // The binary bytes are taken from the tokenizer whatever the destination, even in a
            // skipped group; left in place, they would be read as RTF and their braces would upset
            // the groups.
            const QByteArrayView binary = tokens_.takeBinary(token.hasParam ? param : 0);
            if (g.destination == Destination::Picture)
                picture_.addBinary(binary);
            return;
        }
        if (word == "u") {
            if (param >= -32768 && param <= 65535)
                addText(withoutControls(QString(QChar(char16_t(param < 0 ? param + 65536 : param)))));
            pendingSkip_ = g.unicodeSkip;
            return;
        }
        if (consumeSkip())
            return;
        if (g.destination == Destination::Skip)
            return;
        // Words in a picture group stop here, so they cannot change the text formatting.
        if (g.destination == Destination::Picture) {
            picture_.applyWord(word, param, token.hasParam);
            return;
        }
        if (startDestination(word))
            return;
        // In the font table \f opens an entry instead of choosing a font, so these words must not
        // reach takeFormattingWord().
        if (g.destination == Destination::FontTable) {
            takeFontTableWord(word, param);
            return;
        }
        if (g.destination == Destination::ColorTable) {
            tables_.setColorComponent(word, param);
            return;
        }
        if (const auto named = namedCharacters().constFind(word); named != namedCharacters().cend()) {
            addText(QString(QChar(*named)));
            return;
        }
        if (word == "par" || word == "sect" || word == "row" || word == "nestrow") {
            paragraph();
            return;
        }
        takeFormattingWord(word, param, token.hasParam, on);
    }

    // Redirects the current group; its closing brace brings the parent's destination back. False
    // tells takeWord() that the word has some other meaning.
    bool startDestination(const QByteArray& word) {
        Group& g = group();
        if (word == "fonttbl")
            g.destination = Destination::FontTable;
        else if (word == "colortbl")
            g.destination = Destination::ColorTable;
        else if (word == "pict") {
            g.destination = Destination::Picture;
            // Only the group that holds \pict itself inserts the picture, once its closing brace
            // shows that the data is complete.
            g.opensPicture = true;
            picture_ = RtfPicture();
        } else if (isSkippedDestination(word))
            g.destination = Destination::Skip;
        else
            return false;
        return true;
    }

    // Changes the current group's copy of the formatting, except for the default font and the code
    // page, which hold for the whole document. Words it does not know change nothing.
    void takeFormattingWord(const QByteArray& word, int param, bool hasParam, bool on) {
        Group& g = group();
        CharState& c = g.chars;
        if (word == "b")
            c.bold = on;
        else if (word == "i")
            c.italic = on;
        else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth" ||
                 word == "uldash" || word == "ulwave")
            c.underline = on;
        else if (word == "ulnone")
            c.underline = false;
        else if (word == "strike" || word == "striked")
            c.strike = on;
        else if (word == "v")
            c.hidden = on;
        else if (word == "fs")
            c.halfPoints = hasParam ? std::clamp(param, 2, 3276) : defaultHalfPoints;
        else if (word == "f")
            c.font = param;
        else if (word == "cf")
            c.color = param;
        else if (word == "plain")
            c = CharState{.font = defaultFont_};
        else if (word == "pard")
            g.alignment = Qt::AlignLeft;
        else if (word == "ql")
            g.alignment = Qt::AlignLeft;
        else if (word == "qc")
            g.alignment = Qt::AlignHCenter;
        else if (word == "qr")
            g.alignment = Qt::AlignRight;
        else if (word == "qj" || word == "qd")
            g.alignment = Qt::AlignJustify;
        else if (word == "uc")
            g.unicodeSkip = std::clamp(param, 0, 8);
        else if (word == "deff") {
            defaultFont_ = param;
            // A font already chosen in this group is kept; otherwise the default applies at once
            // and passes to the groups opened from here.
            if (c.font < 0)
                c.font = param;
        } else if (word == "ansicpg")
            codePage_ = param > 0 ? param : RtfCodePages::windowsLatin;
        else if (word == "mac")
            codePage_ = 10000;
        else if (word == "pc")
            codePage_ = 437;
        else if (word == "pca")
            codePage_ = 850;
    }

    void takeFontTableWord(const QByteArray& word, int param) {
        if (word == "f") {
            tables_.startFont(param);
            // True only when the entry has a group of its own inside the table, as in
            // {\fonttbl{\f0 Arial;}}.
            group().opensFontEntry =
                groups_.size() > 1 && groups_[groups_.size() - 2].destination == Destination::FontTable;
        } else if (word == "fcharset") {
            tables_.setFontCodePage(RtfCodePages::forCharset(param));
        } else if (word == "cpg") {
            tables_.setFontCodePage(param);
        }
    }

    // A font that is unknown, or names no code page, uses that of the document.
    int codePageOf(int fontNumber) const {
        const RtfTables::Font* font = tables_.font(fontNumber);
        return font && font->codePage > 0 ? font->codePage : codePage_;
    }

    // Decodes the gathered bytes in one go, so that \'82\'a0 can become one character in a
    // double-byte code page. Raw UTF-8 text needs no lookup, a font name is read in the code page
    // of its own entry if it has one, and everything else goes by the current font.
    void flushBytes() {
        if (bytes_.isEmpty())
            return;
        const int codePage =
            bytesAreUtf8_ ? RtfCodePages::utf8
                          : (group().destination == Destination::FontTable ? tables_.openFontCodePage() : 0);
        const QString text = codePages_.decode(codePage > 0 ? codePage : codePageOf(chars().font), bytes_);
        bytes_.clear();
        addText(withoutControls(text));
    }

    // Takes decoded text to the font table or the current run. Formatting is compared when text
    // arrives and not when a word is read, so \b0\b between two letters does not split the run.
    void addText(const QString& text) {
        const Group& g = group();
        if (g.destination == Destination::FontTable) {
            tables_.addFontText(text);
            return;
        }
        if (g.destination != Destination::Text || g.chars.hidden)
            return;
        if (!text_.isEmpty() && runChars_ != g.chars)
            flushText();
        runChars_ = g.chars;
        text_ += text;
    }

    QTextCharFormat formatOf(const CharState& c) const {
        QTextCharFormat format;
        if (const RtfTables::Font* font = tables_.font(c.font))
            format.setFontFamilies({font->name});
        // Half-points to points: 21 gives 10.5.
        format.setFontPointSize(c.halfPoints / 2.0);
        format.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(c.italic);
        format.setFontUnderline(c.underline);
        format.setFontStrikeOut(c.strike);
        // The automatic colour leaves the foreground unset, so the text follows the default colour
        // of wherever it is shown.
        if (const QColor color = tables_.color(c.color); color.isValid())
            format.setForeground(color);
        return format;
    }

    void flushText() {
        if (text_.isEmpty())
            return;
        cursor_.insertText(text_, formatOf(runChars_));
        text_.clear();
    }

    void paragraph() {
        if (group().destination != Destination::Text)
            return;
        // The alignment in force at the paragraph's end counts for all of it, so \qc may stand
        // anywhere before \par.
        lastAlignment_ = group().alignment;
        endParagraph(/*startNext=*/true);
    }

    void endParagraph(bool startNext) {
        flushText();
        // A block's length includes its separator, so 1 means that it holds no text or picture.
        if (cursor_.block().length() <= 1)
            cursor_.setBlockCharFormat(formatOf(chars())); // an empty line keeps its height
        QTextBlockFormat block = cursor_.blockFormat();
        block.setAlignment(lastAlignment_);
        cursor_.setBlockFormat(block);
        if (startNext) {
            // A fresh format keeps the new paragraph from taking over the old alignment; its own
            // is set when it ends.
            QTextBlockFormat next;
            cursor_.insertBlock(next, formatOf(chars()));
        }
    }

    void insertPicture() {
        if (!picture_.isShowable())
            return;
        // The limit passed is what earlier pictures have left over. After one of 4000 by 3000
        // pixels, 52 of the 64 million remain.
        const QImage image = picture_.decode(picturePixelsLeft_);
        if (image.isNull())
            return;
        picturePixelsLeft_ -= qint64(image.width()) * image.height();
        // The document finds images by name, so each picture needs a name of its own.
        const QUrl name(QStringLiteral("rtfimage:%1").arg(++pictureCount_));
        document_.addResource(QTextDocument::ImageResource, name, image);
        const QSizeF size = picture_.displaySize(image.size());
        QTextImageFormat format;
        format.setName(name.toString());
        format.setWidth(size.width());
        format.setHeight(size.height());
        // Text gathered before the picture must be inserted first, or it would end up behind it.
        flushText();
        cursor_.insertImage(format);
    }

    RtfTokenizer tokens_;
    QTextDocument& document_;
    QTextCursor cursor_;
    const bool rawUtf8_;

    std::vector<Group> groups_;
    int overflow_ = 0;
    bool finished_ = false;
    int pendingSkip_ = 0;

    int codePage_ = RtfCodePages::windowsLatin;
    RtfCodePages codePages_;
    QByteArray bytes_;
    bool bytesAreUtf8_ = false;
    // Decoded text not yet in the document, all of it in the format of runChars_.
    QString text_;
    CharState runChars_;
    // Alignment for the paragraph that endParagraph() closes next.
    Qt::Alignment lastAlignment_ = Qt::AlignLeft;

    int defaultFont_ = 0;
    RtfTables tables_;

    RtfPicture picture_;
    qint64 picturePixelsLeft_ = maxPicturePixels;
    int pictureCount_ = 0;
};

} // namespace

void read(QByteArrayView rtf, QTextDocument& document, RawBytes raw) {
    Parser(rtf, document, raw).run();
}

} // namespace pantrio::RtfReader
