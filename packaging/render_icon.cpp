// Renders the program's SVG icon as the PNG sizes a desktop's icon theme wants, at build time, so the
// PNGs never drift from the drawing.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool sized = false;
    const int size = args.value(2).toInt(&sized);
    if (args.size() != 4 || !sized || size <= 0) {
        QTextStream(stderr) << "Usage: render_icon SVG SIZE PNG\n";
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        QTextStream(stderr) << "render_icon: " << args[1] << " is not a drawing that can be read\n";
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
    }
    if (!image.save(args[3], "PNG")) {
        QTextStream(stderr) << "render_icon: " << args[3] << " cannot be written\n";
        return 1;
    }
    return 0;
}
