// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/type_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace nalvor {
namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

// Judges the type palettes by measurement and checks how colours are looked up in them. A colour
// is first made linear; from there it goes either to a contrast ratio against white, or through a
// matrix that imitates a kind of colour vision into CIELAB, where DeltaE2000 gives the distance
// between two colours. The first test holds that formula against published values, since the
// palette test depends on it. The last test covers the lookup by name and by type, on screen and
// in print.
double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vector LinearRgb(Rgb colour)
{
    return { Linear(colour.red), Linear(colour.green), Linear(colour.blue) };
}

// WCAG 2's relative luminance and contrast ratio.
double Luminance(const Vector& rgb) { return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]; }

// White has luminance 1, so the numerator is 1 + 0.05. The ratio runs from 1 for white to 21 for
// black.
double ContrastOnWhite(Rgb colour) { return 1.05 / (Luminance(LinearRgb(colour)) + 0.05); }

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
constexpr Matrix kNormal { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };
// Rows give the red, green and blue seen. Each row of the three matrices sums to 1 within
// rounding, so white and greys pass through unchanged.
constexpr Matrix kProtanopia { { { 0.152286, 1.052583, -0.204868 },
    { 0.114503, 0.786281, 0.099216 }, { -0.003882, -0.048116, 1.051998 } } };
constexpr Matrix kDeuteranopia { { { 0.367322, 0.860646, -0.227968 },
    { 0.280085, 0.672501, 0.047413 }, { -0.011820, 0.042940, 0.968881 } } };
constexpr Matrix kTritanopia { { { 1.255528, -0.076749, -0.178779 },
    { -0.078411, 0.930809, 0.147602 }, { 0.004733, 0.691367, 0.303900 } } };

// CIELAB under D65 of a colour as seen through a vision.
Vector Lab(Rgb colour, const Matrix& vision)
{
    const Vector rgb = LinearRgb(colour);
    Vector seen {};
    for (std::size_t i = 0; i < 3; ++i) {
        // Some coefficients are negative or above 1, so a strong colour can leave the range: pure
        // red under protanopia gives a blue of -0.003882, held at 0.
        seen[i] = std::clamp(
            vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.0, 1.0);
    }
    // Dividing by the D65 white point brings x, y and z of white to about 1, so that white has a
    // and b near 0.
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    // The straight piece replaces the cube root near 0, where that becomes infinitely steep. Both
    // give 24 / 116 at the limit 216 / 24389, so there is no jump.
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return { 116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z)) };
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// CIEDE2000 (Sharma, Wu and Dalal's formulation).
double DeltaE2000(const Vector& lab1, const Vector& lab2)
{
    const double c1 = std::hypot(lab1[1], lab1[2]);
    const double c2 = std::hypot(lab2[1], lab2[2]);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Close to 0.5 for near-greys and close to 0 for vivid colours, so it stretches a mainly where
    // chroma is low.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * lab1[1];
    const double a2 = (1.0 + g) * lab2[1];
    const double cp1 = std::hypot(a1, lab1[2]);
    const double cp2 = std::hypot(a2, lab2[2]);
    // Moves the angle from atan2 into 0 to 360, so that -90 becomes 270. A grey has no hue and
    // gets 0.
    const auto hue = [](double b, double a) {
        return a == 0.0 && b == 0.0 ? 0.0 : std::fmod(Degrees(std::atan2(b, a)) + 360.0, 360.0);
    };
    const double h1 = hue(lab1[2], a1);
    const double h2 = hue(lab2[2], a2);
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 the difference is -340, which
        // becomes 20.
        dh += dh > 180.0 ? -360.0 : (dh < -180.0 ? 360.0 : 0.0);
    }
    const double dL = lab2[0] - lab1[0];
    const double dC = cp2 - cp1;
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));
    const double lMean = (lab1[0] + lab2[0]) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    // Hues on both sides of 0 need care: 350 and 10 average to 0 here, not to 180. If a colour is
    // grey its hue is 0, and the sum left unhalved is simply the other one's hue.
    if (cp1 * cp2 != 0.0) {
        hMean = std::fabs(h1 - h2) <= 180.0
            ? hMean / 2.0
            : (hMean < 360.0 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0);
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0))
        + 0.24 * std::cos(Radians(2.0 * hMean)) + 0.32 * std::cos(Radians(3.0 * hMean + 6.0))
        - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    // Largest at hue 275, in the blues, and soon negligible away from it; it drives the term that
    // couples chroma and hue differences.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double sL =
        1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sC = 1.0 + 0.045 * cpMean;
    const double sH = 1.0 + 0.015 * cpMean * t;
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2.0) + std::pow(dC / sC, 2.0) + std::pow(dH / sH, 2.0)
        + rT * (dC / sC) * (dH / sH));
}

TEST(TypePalette, DeltaE2000MatchesSharmasPublishedPairs)
{
    // Pairs 1, 7 and 17 of Sharma, Wu and Dalal's test data.
    EXPECT_NEAR(DeltaE2000({ 50.0, 2.6772, -79.7751 }, { 50.0, 0.0, -82.7485 }), 2.0425, 1e-4);
    // The first colour is a pure grey, which takes the branches for zero chroma.
    EXPECT_NEAR(DeltaE2000({ 50.0, 0.0, 0.0 }, { 50.0, -1.0, 2.0 }), 2.3669, 1e-4);
    // The hues are 0 and about 332, so the difference has to wrap to about -28.
    EXPECT_NEAR(DeltaE2000({ 50.0, 2.5, 0.0 }, { 73.0, 25.0, -18.0 }), 27.1492, 1e-4);
}

TEST(TypePalette, TheDistinctColoursReadOnWhiteAndStayApartForEveryVision)
{
    const PaletteRow* distinct = PaletteNamed("daltonismo");
    ASSERT_NE(distinct, nullptr);
    EXPECT_EQ(distinct->palette, kPaletteDistinct);
    // The usual colours fail both: A and F merge for deuteranopia, B is pale on white.
    const PaletteRow* usual = PaletteNamed("habitual");
    ASSERT_NE(usual, nullptr);
    // Shows that the limits used below can fail: a palette in use breaks both.
    EXPECT_LT(ContrastOnWhite(usual->colours[1]), 4.5);
    EXPECT_LT(
        DeltaE2000(Lab(usual->colours[0], kDeuteranopia), Lab(usual->colours[5], kDeuteranopia)),
        15.0);

    const struct
    {
        const char* name;
        // A reference is enough, as the matrices are constants of namespace scope.
        const Matrix& vision;
    } visions[] = { { "normal", kNormal }, { "protanopia", kProtanopia },
        { "deuteranopia", kDeuteranopia }, { "tritanopia", kTritanopia } };
    for (std::size_t a = 0; a < distinct->colours.size(); ++a) {
        SCOPED_TRACE(a);
        EXPECT_GE(ContrastOnWhite(distinct->colours[a]), 4.5);
        // Starting at a + 1 compares each pair once and no colour with itself.
        for (std::size_t b = a + 1; b < distinct->colours.size(); ++b) {
            for (const auto& v : visions) {
                SCOPED_TRACE(v.name);
                EXPECT_GE(DeltaE2000(Lab(distinct->colours[a], v.vision),
                              Lab(distinct->colours[b], v.vision)),
                    15.0)
                    << a << " " << b;
            }
        }
    }
}

TEST(TypePalette, TypeColourReadsTheChosenPaletteAndPrintsBlack)
{
    for (const PaletteRow& row : Palettes()) {
        SCOPED_TRACE(row.name);
        // Compares addresses: the lookup must return the table's own row, and two rows sharing a
        // name would fail.
        EXPECT_EQ(PaletteNamed(row.name), &row);
        for (int type = 0; type < kColouredTypes; ++type) {
            EXPECT_EQ(
                TypeColour(type, 0, row.palette), row.colours[static_cast<std::size_t>(type)]);
            EXPECT_EQ(TypeColour(type, 1, row.palette), (Rgb { 0, 0, 0 }));
        }
        // The first type past the coloured ones is black on screen too.
        EXPECT_EQ(TypeColour(kColouredTypes, 0, row.palette), (Rgb { 0, 0, 0 }));
    }
    EXPECT_EQ(Palettes().front().palette, kPaletteUsual);
    EXPECT_EQ(PaletteNamed("otra"), nullptr);
}

} // namespace
} // namespace nalvor
