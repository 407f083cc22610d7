// SPDX-License-Identifier: MIT
// Renders the logo and the icon from their drawings: the logo as a 95 x 75, 24-bit bitmap and the
// icon as a 32 x 32, 16-colour picture for the window, and the icon again at every size the desktop's
// icon theme looks for, with a transparent surround. Run by packaging/make-pictures.sh; the results are
// kept in ui/pictures and packaging/icons so that a build needs no renderer of its own.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

static QImage render(const QString& svg, QSize size, QImage::Format format = QImage::Format_RGB888)
{
    QImage image(size, format);
    image.fill(format == QImage::Format_RGB888 ? QColor(Qt::white) : QColor(Qt::transparent));
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(svg));
        std::exit(1);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-pictures DIR ICON-THEME-DIR (DIR holding logo.svg and icon.svg)\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);

    const QImage logo = render(dir + "/logo.svg", {95, 75});
    if (!logo.save(dir + "/logo.bmp", "BMP")) return 1;

    // Sixteen colours: the program's own and a few steps between them for the edges.
    const QList<QRgb> palette = {
        qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(128, 128, 128), qRgb(234, 234, 234),
        qRgb(0, 0, 128),     qRgb(198, 40, 40),   qRgb(34, 34, 34),    qRgb(192, 192, 192),
        qRgb(64, 64, 160),   qRgb(160, 160, 160), qRgb(226, 140, 140), qRgb(96, 96, 96),
        qRgb(200, 200, 220), qRgb(140, 30, 30),   qRgb(210, 210, 210), qRgb(180, 180, 200),
    };
    const QImage icon = render(dir + "/icon.svg", {32, 32}).convertToFormat(QImage::Format_Indexed8, palette);
    if (!icon.save(dir + "/icon-32.png", "PNG")) return 1;

    const QString theme = QString::fromLocal8Bit(argv[2]);
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString sizeDir = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(side);
        if (!QDir().mkpath(sizeDir)) return 1;
        const QImage themed = render(dir + "/icon.svg", {side, side}, QImage::Format_ARGB32);
        if (!themed.save(sizeDir + "/io.github.zelvora.demo.png", "PNG")) return 1;
    }
    return 0;
}
