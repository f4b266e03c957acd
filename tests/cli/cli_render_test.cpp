// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"
#include "printed_hatches.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>

namespace nalvor::test {
namespace {

// Full red does not count as dark: qGray(255, 0, 0) is 255 * 11 / 32, about 87, so red labels and
// black strokes are told apart.
bool IsDark(QRgb pixel) { return qGray(pixel) < 80; }

// The red of type A labels and of the strongest shades.
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

// Counts the pixels that pass the test. QRect's right() and bottom() are the last column and row
// inside it, hence the <=: kTitleArea covers x from 10 to 309 and y from 10 to 27. The area must
// lie within the image.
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

// Both areas are in pixels of a 640 x 480 picture, so a test that uses them checks the size first.
const QRect kTitleArea(10, 10, 300, 18);
const QRect kGridArea(10, 40, 400, 400);

class CliRender : public CliProgramTest
{
protected:
    void SetUp() override
    {
        CliProgramTest::SetUp();
        // Training comes first because it also copies colores.in into the folder, the file that
        // m_patterns names.
        m_weights = TrainedColours("colores.w");
        m_patterns = PathOf("colores.in");
    }

    CliRun Render(std::vector<std::string> words)
    {
        // The words start with the display's name, so they may not be empty. { "umatrix", "-o", f
        // } becomes render umatrix, the patterns, the weights, -o f.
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
    // A successful render is silent on both streams.
    EXPECT_EQ(screen.out + screen.err, "");
    const QImage image(QString::fromStdString(PathOf("mapa.png")));
    ASSERT_EQ(image.size(), QSize(640, 480));
    EXPECT_TRUE(IsDark(image.pixel(7, 300))) << "left edge of the map's frame";
    EXPECT_EQ(image.pixel(600, 20), qRgb(255, 255, 255));
    // A lower bound rather than an exact count, as the pixels of the letters depend on the font
    // and its smoothing.
    EXPECT_GT(CountPixels(image, kTitleArea, IsDark), 100);
    EXPECT_GT(CountPixels(image, kGridArea, IsRed), 0) << "labels of type A";

    const CliRun print =
        Render({ "training", "--print", "--size", "320x240", "-o", PathOf("papel.png") });
    ASSERT_EQ(print.exitCode, 0) << print.err;
    const QImage paper(QString::fromStdString(PathOf("papel.png")));
    ASSERT_EQ(paper.size(), QSize(320, 240));
    // The title area at half scale, to match a picture of half the width and height, with a lower
    // bound to suit the smaller letters.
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
        // The output option goes after the case's own options, and the display's name stays first,
        // as Render() expects.
        std::vector<std::string> words = c.words;
        words.insert(words.end(), { "-o", PathOf("mapa.svg") });
        const CliRun run = Render(words);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Each case writes the same file, so the assertion above matters: after a failed run this
        // would read the picture of the case before.
        const std::string svg = ReadText(PathOf("mapa.svg"));
        EXPECT_NE(svg.find("<svg"), std::string::npos);
        // The search works only while the SVG keeps its titles as text and does not turn the
        // letters into outlines.
        EXPECT_NE(svg.find(c.text), std::string::npos);
    }
}

TEST_F(CliRender, PdfPageHoldsTheDisplay)
{
    const CliRun run = Render({ "training", "-o", PathOf("mapa.pdf") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // At 72 dots per inch one point is one pixel, so a page of 640 x 480 points gives the size of
    // the PNG and the same areas serve. With -singlefile the name gets .png and no page number.
    const std::string command =
        "pdftoppm -png -r 72 -singlefile '" + PathOf("mapa.pdf") + "' '" + PathOf("pagina") + "'";
    // The shell also returns a code other than zero when pdftoppm is not installed, so the test
    // needs that tool.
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
    // The paths are quoted for the shell that std::system() starts.
    const std::string pdf = "'" + PathOf("papel.pdf") + "'";
    const std::string svg = "'" + PathOf("papel.svg") + "'";
    const std::string png = "'" + PathOf("visto.png") + "'";
    // The settings all lead to three pixels a unit, 640 * 3 = 1920 across: 216 dots per inch is 3
    // * 72, and 853.3 * 2.25 is 1920.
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
        // before it.
        std::filesystem::remove(PathOf("visto.png"));
        ASSERT_EQ(std::system(viewer.command.c_str()), 0);
        const QImage page(QString::fromStdString(PathOf("visto.png")));
        // Not an equality, because the browser's window of 854 CSS pixels is slightly wider than
        // the page. A picture that failed to load has width 0 and stops here.
        ASSERT_GE(page.width(), 1920);
        for (const int level : { 1, 2, 4 }) {
            ExpectPrintedHatch(page, QPoint(0, 0), 3, level);
        }
    }
}

} // namespace
} // namespace nalvor::test
