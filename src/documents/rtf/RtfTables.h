#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

namespace pantrio {

// A document's font table (names and the code pages their charsets imply) and colour table, built
// as their groups are read. Entries end at ";"; an entry left open ends with its group.
class RtfTables {
public:
    struct Font {
        QString name;
        int codePage = 0; // 0: the document's
    };

    void startFont(int number);
    void setFontCodePage(int codePage) { fontEntry_.codePage = codePage; }
    void addFontText(const QString& text);
    void finishFont();
    // The code page the entry being read is written in; 0 when it names none.
    int openFontCodePage() const { return fontEntry_.codePage; }
    const Font* font(int number) const;

    // Returns false for a word that is not a colour component.
    bool setColorComponent(const QByteArray& word, int value);
    void addColorText(QByteArrayView text);
    // Invalid for the automatic colour and for an index the table does not have.
    QColor color(int index) const;

private:
    void finishColor();

    QHash<int, Font> fonts_;
    int fontNumber_ = -1;
    Font fontEntry_;

    QList<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorGiven_ = false;
};

} // namespace pantrio
