// Draws the application icon: a spectrum running along the diagonal from the top-left corner to
// the bottom-right one, red, magenta, blue, green, yellow and back to orange-red, in bands at right
// angles to the diagonal, with the four corner pixels left transparent.
//
// Usage: ormiquanta_icon_generator OUTPUT_DIRECTORY
// Writes ormiquanta-N.png for N in 16, 32, 48, 64, 128 (the desktops), 192 and 512 (the web
// app), ormiquanta-touch-180.png and ormiquanta-maskable-512.png (the web app's icons that the
// system shapes itself: no transparent corners), ormiquanta.svg at 512, and ormiquanta.ico for
// Windows (16, 32, 48 and 256).

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Stop {
    double at;
    QColor colour;
};

const std::array<Stop, 6> spectrum{{
    {0.0, QColor(255, 0, 0)},
    {0.2, QColor(255, 0, 255)},
    {0.4, QColor(0, 0, 255)},
    {0.6, QColor(0, 255, 0)},
    {0.8, QColor(255, 255, 0)},
    {1.0, QColor(255, 69, 0)},
}};

QColor colourAt(double t)
{
    for (std::size_t i = 1; i < spectrum.size(); ++i) {
        if (t <= spectrum[i].at) {
            const Stop& from = spectrum[i - 1];
            const Stop& to = spectrum[i];
            const double f = (t - from.at) / (to.at - from.at);
            const auto mix = [f](int a, int b) { return qRound(a + (b - a) * f); };
            return QColor(mix(from.colour.red(), to.colour.red()),
                          mix(from.colour.green(), to.colour.green()),
                          mix(from.colour.blue(), to.colour.blue()));
        }
    }
    return spectrum.back().colour;
}

// `corners`: whether the corner pixels are cut away. An icon that the system crops to its own
// shape (iOS's home screen, Android's maskable icons) is drawn whole: iOS shows transparency as
// black, and the crop takes the corners anyway.
enum class Corners { cut, whole };

QImage drawIcon(int size, Corners corners = Corners::cut)
{
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixels with the same x + y lie on one band, at right angles to the diagonal.
            const double t = double(x + y) / double(2 * (size - 1));
            image.setPixelColor(x, y, colourAt(t));
        }
    }
    // A whole icon is opaque: saved without its alpha channel, it is a quarter smaller.
    if (corners == Corners::whole)
        return image.convertToFormat(QImage::Format_RGB32);
    for (const int x : {0, size - 1})
        for (const int y : {0, size - 1})
            image.setPixelColor(x, y, Qt::transparent);
    return image;
}

QString svgIcon(int size)
{
    // The same gradient on a square of `size` units, the size it says it is, with the corner
    // squares cut away.
    const int last = size - 1;
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 " << size << ' ' << size << "\">\n"
        << "  <defs>\n"
        << "    <linearGradient id=\"spectrum\" x1=\"0.5\" y1=\"0.5\" x2=\"" << last << ".5\" y2=\""
        << last << ".5\" gradientUnits=\"userSpaceOnUse\">\n";
    for (const Stop& stop : spectrum)
        out << "      <stop offset=\"" << stop.at << "\" stop-color=\"" << stop.colour.name()
            << "\"/>\n";
    out << "    </linearGradient>\n"
        << "  </defs>\n"
        << "  <path fill=\"url(#spectrum)\" d=\"M1 0H" << last << "V1H" << size << 'V' << last
        << 'H' << last << 'V' << size << "H1V" << last << "H0V1H1Z\"/>\n"
        << "</svg>\n";
    return svg;
}

// The ICO container is little-endian throughout.
void put16(QByteArray& out, std::uint16_t value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void put32(QByteArray& out, std::uint32_t value)
{
    put16(out, std::uint16_t(value & 0xffff));
    put16(out, std::uint16_t(value >> 16));
}

// One icon image as Windows stores it in an ICO: a 32-bit DIB, rows bottom-up, its height doubled
// for the 1-bit AND mask that follows (set where the image is transparent, for old readers that
// ignore alpha). Large images are stored as PNG instead, which every Windows since Vista reads.
QByteArray iconEntryData(const QImage& image)
{
    QByteArray data;
    if (image.width() >= 256) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data;
    }
    const int size = image.width();
    const int maskStride = (size + 31) / 32 * 4;
    put32(data, 40); // BITMAPINFOHEADER
    put32(data, std::uint32_t(size));
    put32(data, std::uint32_t(2 * size));
    put16(data, 1);  // planes
    put16(data, 32); // bits per pixel
    put32(data, 0);  // BI_RGB
    put32(data, std::uint32_t(size * size * 4 + maskStride * size));
    for (int i = 0; i < 4; ++i)
        put32(data, 0); // resolution and palette: unused
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            data.append(char(qBlue(pixel)));
            data.append(char(qGreen(pixel)));
            data.append(char(qRed(pixel)));
            data.append(char(qAlpha(pixel)));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        data.append(row);
    }
    return data;
}

QByteArray icoFile(const std::vector<int>& sizes)
{
    std::vector<QByteArray> images;
    for (const int size : sizes)
        images.push_back(iconEntryData(drawIcon(size)));

    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon, not a cursor
    put16(out, std::uint16_t(sizes.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        out.append(char(sizes[i] >= 256 ? 0 : sizes[i])); // 0 stands for 256
        out.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
        out.append(char(0)); // no palette
        out.append(char(0));
        put16(out, 1);  // planes
        put16(out, 32); // bits per pixel
        put32(out, std::uint32_t(images[i].size()));
        put32(out, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const QByteArray& image : images)
        out.append(image);
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: ormiquanta_icon_generator OUTPUT_DIRECTORY\n", stderr);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral(".")))
        return 1;
    struct Png {
        QString name;
        int size;
        Corners corners;
    };
    std::vector<Png> pngs;
    for (const int size : {16, 32, 48, 64, 128, 192, 512})
        pngs.push_back({QStringLiteral("ormiquanta-%1.png").arg(size), size, Corners::cut});
    pngs.push_back({QStringLiteral("ormiquanta-touch-180.png"), 180, Corners::whole});
    pngs.push_back({QStringLiteral("ormiquanta-maskable-512.png"), 512, Corners::whole});
    for (const Png& png : pngs) {
        const QString path = output.filePath(png.name);
        if (!drawIcon(png.size, png.corners).save(path, "PNG", 0)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QFile svg(output.filePath(QStringLiteral("ormiquanta.svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    svg.write(svgIcon(512).toUtf8());
    QFile ico(output.filePath(QStringLiteral("ormiquanta.ico")));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(icoFile({16, 32, 48, 256})) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ico.fileName()));
        return 1;
    }
    return 0;
}
