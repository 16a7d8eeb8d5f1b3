#include "framework/FontDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <limits>

namespace pantrio {

namespace {

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The sixteen colours of the classic font dialog.
constexpr NamedColor namedColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};

// Qt's chooser shows a font by its style name and falls back to the family's first style (often
// an italic) when the name is unknown, so the font is first named as this desktop has it: the
// installed family the text is drawn with, and its closest style.
QFont installedFont(const QFont& font) {
    QFont installed = font;
    const QString family = QFontInfo(font).family();
    installed.setFamilies({family});
    const int size = font.pointSize() > 0 ? font.pointSize() : 12;
    QString bestStyle;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont candidate = QFontDatabase::font(family, style, size);
        // Slant matters most, then narrow cuts (which databases do not mark), then the weight.
        const int distance = (candidate.italic() != font.italic() ? 10000 : 0) +
                             (style.contains(QLatin1String("Condensed")) ? 5000 : 0) +
                             std::abs(candidate.weight() - font.weight());
        if (distance < bestDistance) {
            bestDistance = distance;
            bestStyle = style;
        }
    }
    if (!bestStyle.isEmpty())
        installed.setStyleName(bestStyle);
    return installed;
}

QIcon swatch(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

FontDialog::FontDialog(const FontChoice& initial, QWidget* parent)
    : QDialog(parent)
    , fonts_(new QFontDialog(this))
    , colors_(new QComboBox(this)) {
    setObjectName("dlgFont");
    setWindowTitle(tr("Font"));

    // The chooser lives inside this dialog, so it must not act as a window of its own.
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts_->setCurrentFont(installedFont(initial.font));

    colors_->setObjectName("cboColor");
    for (const NamedColor& named : namedColors)
        colors_->addItem(swatch(QColor(named.rgb)), tr(named.name), QColor(named.rgb));
    int current = colors_->findData(initial.color);
    if (current < 0 && initial.color.isValid()) {
        colors_->addItem(swatch(initial.color), tr("Custom"), initial.color);
        current = colors_->count() - 1;
    }
    colors_->setCurrentIndex(std::max(current, 0));

    auto* colorRow = new QFormLayout;
    colorRow->addRow(tr("&Color:"), colors_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

FontChoice FontDialog::choice() const {
    return {fonts_->currentFont(), colors_->currentData().value<QColor>()};
}

} // namespace pantrio
