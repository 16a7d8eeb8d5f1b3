/*
 * Builds a frameless window with the logo, product texts and warning, fits it to its contents and
 * centres it on the primary screen. It deletes itself when closed, so startProgram holds it
 * through a QPointer.
 */
#include "shell/SplashWindow.h"

#include "app/ProductLabels.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace pantrio {

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A subclass of plain QWidget draws the border and background of a style sheet only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // The selector uses the object name set above, which keeps the border off the child labels.
    setStyleSheet(
        QStringLiteral("#frmSplash { border: 1px solid palette(dark); background: palette(base); }"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(32, 28, 36, 28);
    layout->setSpacing(28);
    layout->addWidget(ProductLabels::logo(this, 128), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->addWidget(
        ProductLabels::heading(this, QStringLiteral("lblProductName"), ProductLabels::productTitle(), 2.6));
    texts->addWidget(ProductLabels::label(this, QStringLiteral("lblVersion"), ProductLabels::shortVersion()));
    texts->addWidget(
        ProductLabels::label(this, QStringLiteral("lblPlatform"), QStringLiteral("For Windows")));
    texts->addSpacing(16);
    texts->addWidget(ProductLabels::label(this, QStringLiteral("lblCompany"), ProductLabels::restaurant));
    QLabel* warning = ProductLabels::label(this, QStringLiteral("lblWarning"), ProductLabels::warning);
    warning->setWordWrap(true);
    warning->setFixedWidth(360);
    texts->addWidget(warning);
    texts->addStretch();
    layout->addLayout(texts, 1);

    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // The size must be settled before this. A 600 by 300 window on a 1920 by 1040 area at the
    // origin moves to 959 - 299 = 660 and 519 - 149 = 370.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace pantrio
