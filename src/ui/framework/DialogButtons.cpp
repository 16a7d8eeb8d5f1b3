/*
 * Builds rows of dialog buttons and wires them to the dialog and to a caller's function. The
 * buttons belong to the dialog, but the returned layout has no parent yet, so the caller must add
 * it to the dialog's own layout.
 */
#include "framework/DialogButtons.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "framework/ReportRun.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace pantrio {

QHBoxLayout* acceptCancelButtons(QDialog* dialog) {
    auto* acceptButton = new QPushButton("&Accept", dialog);
    acceptButton->setObjectName("cmdAccept");
    // Enter accepts from any one-line field, as in every dialog of the desktop; a multi-line box
    // keeps Enter for its new lines, and a focused Cancel is pressed by it instead.
    acceptButton->setDefault(true);
    auto* cancelButton = new QPushButton("&Cancel", dialog);
    cancelButton->setObjectName("cmdCancel");
    // accept() is virtual, so a dialog's override runs here and can keep the dialog open by not
    // calling the base.
    QObject::connect(acceptButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(acceptButton);
    buttons->addWidget(cancelButton);
    return buttons;
}

QHBoxLayout* printPdfCloseButtons(QDialog* dialog, AppContext& context, const QString& pdfName,
                                  std::function<void(const QString& pdfPath)> printTo) {
    auto* print = new QPushButton("&Print...", dialog);
    print->setObjectName("cmdPrint");
    // With auto-default off, Enter goes to Close even while this button has the focus.
    print->setAutoDefault(false);
    QObject::connect(print, &QPushButton::clicked, dialog,
                     CommandGuard::guarded(context.prompter, [printTo] { printTo(QString()); }));
    auto* pdf = new QPushButton("Export P&DF...", dialog);
    pdf->setObjectName("cmdExportPdf");
    pdf->setAutoDefault(false);
    // `context` is captured by reference and must outlive the dialog; the name and `printTo` are
    // copies. A cancelled file dialog gives an empty path, which has to stop here because
    // `printTo` would take it as a request to print.
    QObject::connect(pdf, &QPushButton::clicked, dialog,
                     CommandGuard::guarded(context.prompter, [&context, dialog, pdfName, printTo] {
                         if (const QString path = ReportRun::askPdfPath(context, dialog, pdfName);
                             !path.isEmpty())
                             printTo(path);
                     }));
    auto* close = new QPushButton("Close", dialog);
    close->setObjectName("cmdClose");
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addStretch();
    buttons->addWidget(close);
    return buttons;
}

} // namespace pantrio
