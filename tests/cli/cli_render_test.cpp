// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"
#include "printed_hatches.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>

namespace nalvor::test {
namespace {

// Runs nalvor-cli's render command on a small trained map and judges the PNG, SVG and PDF files it
// writes. Before each test the fixture trains the map, and the tests then pass a display name and
// options to one helper that completes the command line. Raster output is checked by counting dark
// or red pixels inside fixed areas of the 640x480 display, SVG by searching its text. PDF pages
// are first turned into PNG by an outside viewer, so those tests need the viewers installed.
bool IsDark(QRgb pixel) { return qGray(pixel) < 80; }

// The red of type A labels and of the strongest shades.
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

// The area must lie inside the image, since QImage::pixel gives no usable colour outside it.
// QRect's bottom and right are the last row and column inside, hence the <= in both loops: a
// height of 18 from y = 10 visits rows 10 to 27. A lambda can serve as the test only if it
// captures nothing.
int CountPixels(const QImage& image, const QRect& area, bool (*test)(QRgb))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Both areas are in pixels of the default 640x480 display; an image of another size needs them
// scaled.
const QRect kTitleArea(10, 10, 300, 18);
const QRect kGridArea(10, 40, 400, 400);

class CliRender : public CliProgramTest
{
protected:
    // Nothing here copies colores.in, so m_patterns relies on TrainedColours having left that file
    // in the folder.
    void SetUp() override
    {
        CliProgramTest::SetUp();
        m_weights = TrainedColours("colores.w");
        m_patterns = PathOf("colores.in");
    }

    // The words must begin with the display's name, since the two files go in right after it; an
    // empty list would be undefined behaviour. "render" goes in front last, so that begin() + 1
    // still counts from the display: { "training", "-o", f } becomes render training colores.in
    // colores.w -o f.
    CliRun Render(std::vector<std::string> words)
    {
        words.insert(words.begin() + 1, { m_patterns, m_weights });
        words.insert(words.begin(), "render");
        return Run(words);
    }

    std::string m_weights;
    std::string m_patterns;
};

TEST_F(CliRender, PngHoldsTheTrainedMapInScreenOrPrintColours)
{
    const CliRun screen = Render({ "training", "-o", PathOf("mapa.png") });
    ASSERT_EQ(screen.exitCode, 0) << screen.err;
    EXPECT_EQ(screen.out + screen.err, "");
    const QImage image(QString::fromStdString(PathOf("mapa.png")));
    // An image that could not be loaded has size 0x0 and stops the test here, before any pixel is
    // read.
    ASSERT_EQ(image.size(), QSize(640, 480));
    EXPECT_TRUE(IsDark(image.pixel(7, 300))) << "left edge of the map's frame";
    // qRgb is fully opaque, so a transparent background would fail as well as a coloured one.
    EXPECT_EQ(image.pixel(600, 20), qRgb(255, 255, 255));
    // Pure red has a qGray of 87 and is not dark, so red ink adds nothing to this count.
    EXPECT_GT(CountPixels(image, kTitleArea, IsDark), 100);
    EXPECT_GT(CountPixels(image, kGridArea, IsRed), 0) << "labels of type A";

    const CliRun print =
        Render({ "training", "--print", "--size", "320x240", "-o", PathOf("papel.png") });
    ASSERT_EQ(print.exitCode, 0) << print.err;
    const QImage paper(QString::fromStdString(PathOf("papel.png")));
    ASSERT_EQ(paper.size(), QSize(320, 240));
    // The title area halved, as the image is: 10, 10, 300, 18 becomes 5, 5, 150, 9. A quarter of
    // the pixels remain, so the threshold falls from 100 to 20.
    EXPECT_GT(CountPixels(paper, QRect(5, 5, 150, 9), IsDark), 20);
    EXPECT_EQ(CountPixels(paper, paper.rect(), IsRed), 0) << "every label black on paper";
}

TEST_F(CliRender, SvgHoldsTheTitleAndTheChosenValues)
{
    struct Case
    {
        std::vector<std::string> words;
        const char* text;
    };
    // The texts that end in "FICHERO " stop before the file's name. The options show up formatted:
    // 0.25 must be drawn as 0.250.
    const Case cases[] = {
        { { "training" }, "PRESENTACION MAPA AUTOORGANIZADO: FICHERO " },
        { { "recall", "--pattern", "3" }, "PATRÓN: 3 - TIPO: A" },
        { { "activity", "--discrimination", "0.25" }, "DISCRIMINACION  0.250" },
        { { "analysis", "--positive", "0", "--negative", "-2" }, "ANALISIS DE PESOS: FICHERO " },
        { { "umatrix" }, "MATRIZ U: FICHERO " },
        { { "hits", "--print" }, "PATRONES: 24" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> words = c.words;
        // Every case writes over the same file, so the exit code has to be asserted before the
        // file is read, or an earlier case's drawing could be searched.
        words.insert(words.end(), { "-o", PathOf("mapa.svg") });
        const CliRun run = Render(words);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string svg = ReadText(PathOf("mapa.svg"));
        EXPECT_NE(svg.find("<svg"), std::string::npos);
        EXPECT_NE(svg.find(c.text), std::string::npos);
    }
}

TEST_F(CliRender, ThePaletteOfAnyColourVisionChangesOnlyTheTypesColours)
{
    // A null palette leaves the option out, which gives the default to compare with the one named
    // explicitly.
    const struct
    {
        const char* palette;
        const char* file;
    } runs[] = { { nullptr, "habitual.png" }, { "habitual", "nombrada.png" },
        { "daltonismo", "daltonismo.png" } };
    for (const auto& r : runs) {
        std::vector<std::string> words { "training", "-o", PathOf(r.file) };
        if (r.palette != nullptr) {
            words.insert(words.end(), { "--palette", r.palette });
        }
        const CliRun run = Render(words);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    // The usual palette is the default, to the byte.
    EXPECT_EQ(ReadText(PathOf("habitual.png")), ReadText(PathOf("nombrada.png")));

    const QImage usual(QString::fromStdString(PathOf("habitual.png")));
    const QImage distinct(QString::fromStdString(PathOf("daltonismo.png")));
    // The loop below reads both images at the same coordinates, so their sizes must agree.
    ASSERT_EQ(usual.size(), distinct.size());
    // The labels of the types on the map and in the legend change, and nothing else: the title,
    // the frame and the squares stay, and black labels (type D) too.
    const QRect legend(450, 145, 100, 150);
    int changed = 0;
    for (int y = 0; y < usual.height(); ++y) {
        for (int x = 0; x < usual.width(); ++x) {
            if (usual.pixel(x, y) == distinct.pixel(x, y)) {
                continue;
            }
            ++changed;
            // An assertion, not an expectation, so that one misplaced difference ends the test
            // instead of printing a line for each pixel.
            ASSERT_TRUE(kGridArea.contains(x, y) || legend.contains(x, y)) << x << ", " << y;
            // Where a label's ink is, in one palette or the other, not the white around it.
            ASSERT_TRUE(usual.pixel(x, y) != qRgb(255, 255, 255)
                || distinct.pixel(x, y) != qRgb(255, 255, 255))
                << x << ", " << y;
        }
    }
    // Two identical images would pass the loop without checking anything; this requires that the
    // palette really changed the labels.
    EXPECT_GT(changed, 100);
    EXPECT_GT(CountPixels(usual, kGridArea, IsRed), 0);
    EXPECT_EQ(CountPixels(distinct, distinct.rect(), IsRed), 0) << "no red of type A left";
    // Type A's orange in its line of the legend.
    EXPECT_GT(CountPixels(distinct, QRect(450, 150, 100, 18),
                  [](QRgb pixel) { return pixel == qRgb(187, 85, 0); }),
        0);
}

TEST_F(CliRender, ThePaletteOfAnyColourVisionWritesTheTypeBesideEachActivityNumber)
{
    for (const char* palette : { "habitual", "daltonismo" }) {
        SCOPED_TRACE(palette);
        const CliRun run = Render({ "activity", "--palette", palette, "-o", PathOf("mapa.svg") });
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string svg = ReadText(PathOf("mapa.svg"));
        // Pattern 1 of colores.in is of type A.
        const bool lettered = svg.find(">1A<") != std::string::npos;
        // Compared both ways: the letter must appear with one palette and be absent with the
        // other. The brackets in ">1A<" keep the number of pattern 11 or 21 from matching.
        EXPECT_EQ(lettered, std::string(palette) == "daltonismo");
    }
    const CliRun unknown = Render({ "training", "--palette", "rosa", "-o", PathOf("mapa.png") });
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("--palette: paleta desconocida: rosa (habitual o daltonismo)"),
        std::string::npos)
        << unknown.err;
}

TEST_F(CliRender, PdfPageHoldsTheDisplay)
{
    const CliRun run = Render({ "training", "-o", PathOf("mapa.pdf") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // At 72 dots an inch a PDF point is one pixel, so the areas of the PNG tests hold here too.
    // With -singlefile the output is pagina.png, without a page number.
    const std::string command =
        "pdftoppm -png -r 72 -singlefile '" + PathOf("mapa.pdf") + "' '" + PathOf("pagina") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const QImage page(QString::fromStdString(PathOf("pagina.png")));
    ASSERT_EQ(page.size(), QSize(640, 480));
    EXPECT_GT(CountPixels(page, kTitleArea, IsDark), 100);
    EXPECT_GT(CountPixels(page, kGridArea, IsRed), 0);
    EXPECT_EQ(page.pixel(630, 470), qRgb(255, 255, 255));
}

TEST_F(CliRender, PrintedFilesKeepThePrintedPagesHatchesInEveryViewer)
{
    ASSERT_EQ(Render({ "recall", "--print", "-o", PathOf("papel.pdf") }).exitCode, 0);
    ASSERT_EQ(Render({ "recall", "--print", "-o", PathOf("papel.svg") }).exitCode, 0);
    // Each viewer draws the page at three device units a logical unit, as the printer does.
    struct Viewer
    {
        const char* name;
        std::string command;
    };
    const std::string pdf = "'" + PathOf("papel.pdf") + "'";
    const std::string svg = "'" + PathOf("papel.svg") + "'";
    const std::string png = "'" + PathOf("visto.png") + "'";
    // The logical width of 640 times 3 is 1920 pixels, and 72 dots an inch times 3 is 216.
    // Chromium reaches the same scale as 853.3 x 2.25 = 1920.
    const Viewer viewers[] = {
        { "pdftoppm", "pdftoppm -png -r 216 -singlefile " + pdf + " '" + PathOf("visto") + "'" },
        { "rsvg-convert", "rsvg-convert -w 1920 -b white " + svg + " -o " + png },
        // The page's intrinsic width of 225.8 mm is 853.3 CSS pixels.
        { "chromium",
            "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --noerrdialogs"
            " --force-device-scale-factor=2.25 --window-size=854,640 --screenshot="
                + png + " 'file://" + PathOf("papel.svg") + "' >/dev/null 2>&1" },
    };
    for (const Viewer& viewer : viewers) {
        SCOPED_TRACE(viewer.name);
        // Without this, a viewer that wrote nothing would be judged by the picture of the one
        // before.
        std::filesystem::remove(PathOf("visto.png"));
        ASSERT_EQ(std::system(viewer.command.c_str()), 0);
        const QImage page(QString::fromStdString(PathOf("visto.png")));
        // Chromium's window is rounded up to 854 CSS pixels, so its picture may be slightly wider
        // than 1920.
        ASSERT_GE(page.width(), 1920);
        for (const int level : { 1, 2, 4 }) {
            ExpectPrintedHatch(page, QPoint(0, 0), 3, level);
        }
    }
}

} // namespace
} // namespace nalvor::test
