// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/learning_curve_dock.h"
#include "app/main_frame.h"
#include "app/nalvor_app.h"
#include "app/nalvor_doc.h"
#include "app/nalvor_view.h"
#include "app/run_cycle_driver.h"
#include "commands/run/learning_curve_log.h"
#include "commands/run/run_cycle.h"
#include "commands/shell/shell_ui.h"
#include "core/simulator.h"
#include "dialogs/qt_parameter_dialogs.h"
#include "display/view_cursor.h"
#include "display/view_paint.h"
#include "engine/weight_init.h"
#include "render/display_painting.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace nalvor {
namespace {

constexpr int kMapSide = 20;
constexpr int kInputCols = 12;
constexpr int kInputRows = 4;
constexpr int kPatterns = 400;
constexpr int kIterations = 220;
constexpr int kRefreshEvery = 10;
constexpr int kTypes = 7;
constexpr std::uint16_t kSeed = 4321;

bool RunActive(const Simulator& sim)
{
    return sim.state.runState == kRunRequested || sim.state.runState == kRunTraining;
}

// The state in which the random-weights command leaves a run at the limits, ready to start.
std::unique_ptr<Simulator> MakeRunAtTheLimits()
{
    auto sim = std::make_unique<Simulator>();
    SimulatorState& state = sim->state;
    state.mapX = kMapSide;
    state.mapY = kMapSide;
    state.inputCols = kInputCols;
    state.inputRows = kInputRows;
    state.patternCount = kPatterns;
    state.missingAbove = kNoMissingThreshold;
    state.totalIterations = kIterations;
    state.refreshEvery = kRefreshEvery;
    state.typeEnabled.fill(1);
    state.patternsLoaded = 1;
    state.patternFile = "/home/usuario/nalvor/dat/limites.in";
    std::mt19937 generator(17U);
    std::uniform_real_distribution<float> value(0.0F, 1.0F);
    for (int p = 0; p < kPatterns; ++p) {
        sim->patternSet.patternTypes[p] = p % kTypes;
        for (int col = 0; col < kInputCols; ++col) {
            for (int row = 0; row < kInputRows; ++row) {
                sim->patternSet.patterns[p][col][row] = value(generator);
            }
        }
    }
    state.lastPatternType = (kPatterns - 1) % kTypes;
    RandomizeWeights(*sim, 1);
    NormalizeWeights(*sim);
    state.runState = kRunRequested;
    return sim;
}

// The window's services with the user's answers scripted: the end-of-run message is read at
// once, the save dialog is cancelled and the tones are silent, so that no wait is timed.
// Without a view the repaints go nowhere, which leaves the engine's own work.
class ScriptedWindowUi final : public ShellUi
{
public:
    explicit ScriptedWindowUi(CNalvorView* view)
        : m_view(view)
    {
    }

    std::optional<std::string> ChooseFile(const FileDialogSpec&) override { return std::nullopt; }
    void ShowMessage(std::string_view) override { }
    void RepaintAll() override
    {
        if (m_view != nullptr) {
            m_view->update();
        }
    }
    void RepaintCounters() override
    {
        if (m_view != nullptr) {
            m_view->RepaintCounters();
        }
    }
    std::uint16_t ClockSeed() override { return kSeed; }
    TrainingObserver* Training() override { return m_training; }
    void Tone(unsigned, unsigned) override { }
    void Delay(unsigned) override { }

    void Attach(CNalvorView* view, TrainingObserver* training)
    {
        m_view = view;
        m_training = training;
    }

private:
    CNalvorView* m_view;
    TrainingObserver* m_training = nullptr;
};

// Sorts the view's paints into whole client area, counter region alone and anything else, and
// ends the event loop at the first paint after the run.
class PaintCounter final : public QObject
{
public:
    PaintCounter(const Simulator& sim, QWidget& view, QEventLoop& loop)
        : m_sim(sim)
        , m_view(view)
        , m_loop(loop)
    {
        m_view.installEventFilter(this);
    }
    ~PaintCounter() override { m_view.removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int whole = 0;
    int counters = 0;
    int other = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_view && event->type() == QEvent::Paint) {
            Count(static_cast<QPaintEvent*>(event)->region());
            if (!RunActive(m_sim)) {
                m_loop.quit();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Count(const QRegion& region)
    {
        const DeviceRect area = CounterRegion(m_view.width(), m_view.height());
        const QRect counterRect(
            QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
        if (region == QRegion(m_view.rect())) {
            ++whole;
        } else if (region == QRegion(counterRect)) {
            ++counters;
        } else {
            ++other;
        }
    }

    const Simulator& m_sim;
    QWidget& m_view;
    QEventLoop& m_loop;
};

double Seconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// The same steps with no window: the engine's work and the run cycle's few decisions.
double TimeEngineAlone(Simulator& sim)
{
    ScriptedWindowUi nowhere(nullptr);
    const auto start = std::chrono::steady_clock::now();
    while (RunActive(sim)) {
        RunCycleStep(sim, nowhere);
    }
    return Seconds(std::chrono::steady_clock::now() - start);
}

// The main window of the program at its own size, with the driver that the application uses;
// with the learning curve, its dock is shown and the curve follows the runs.
class OffscreenWindow
{
public:
    OffscreenWindow(Simulator& sim, bool withCurve)
        : m_ui(nullptr)
        , m_dialogs(&m_frame)
        , m_withCurve(withCurve)
    {
        m_frame.Create(sim, m_ui, m_dialogs, m_curve);
        m_frame.CurveDock().setVisible(withCurve);
        m_ui.Attach(&m_frame.View(), withCurve ? &m_curve : nullptr);
        CNalvorDoc& doc = m_frame.Document();
        m_driver = std::make_unique<RunCycleDriver>(sim, m_ui, [&doc] { doc.UpdateActions(); });
        m_frame.show();
        QCoreApplication::processEvents();
    }

    QWidget& View() const { return m_frame.View(); }

    // The view's part of the whole window as the screen shows it.
    QImage ViewOutOfWindow()
    {
        const QImage window = m_frame.grab().toImage();
        const double ratio = window.devicePixelRatio();
        const CNalvorView& view = m_frame.View();
        const QRectF area(view.mapTo(&m_frame, QPoint(0, 0)), view.size());
        return window.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
    }

    double TimeWholeRun()
    {
        const auto start = std::chrono::steady_clock::now();
        m_driver->FollowRunState();
        m_loop.exec();
        // The run is over once its last iteration is measured too.
        if (m_withCurve) {
            m_curve.FinishMeasuring();
        }
        return Seconds(std::chrono::steady_clock::now() - start);
    }

    QEventLoop& Loop() { return m_loop; }
    std::size_t CurveRows() const { return m_curve.Rows().size(); }

private:
    // Before the window, so that the window and its dock go first.
    LearningCurveLog m_curve;
    CMainFrame m_frame;
    ScriptedWindowUi m_ui;
    QtParameterDialogs m_dialogs;
    std::unique_ptr<RunCycleDriver> m_driver;
    QEventLoop m_loop;
    bool m_withCurve;
};

// Paints here compute nothing, so the cursor never changes.
class StillCursor final : public ViewCursor
{
public:
    void ShowWaitCursor() override { }
    void ShowArrowCursor() override { }
};

// The display as a paint limited to visibleArea leaves it, or whole when that is null.
QImage PaintedDisplay(Simulator& sim, QSize size, const QRect& visibleArea)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    StillCursor cursor;
    PaintDisplayOn(painter, image.rect(), sim, cursor, visibleArea);
    return image;
}

// What a paint limited to an area leaves out would not have reached that area: the counter
// region, and thin strips that cut through the labels, the legend and the title.
bool PartialPaintsMatchAWholePaint(const Simulator& trained, QSize size)
{
    auto sim = std::make_unique<Simulator>(trained);
    sim->state.runState = kRunTraining;
    sim->state.displayMode = kDisplayTraining;
    const DeviceRect area = CounterRegion(size.width(), size.height());
    std::vector<QRect> areas { QRect(
        QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)) };
    constexpr int kStrips = 40;
    for (int i = 0; i < kStrips; ++i) {
        areas.emplace_back(size.width() * i / kStrips + 3, 0, 2, size.height());
        areas.emplace_back(0, size.height() * i / kStrips + 3, size.width(), 2);
    }
    const QImage whole = PaintedDisplay(*sim, size, QRect());
    for (const QRect& visible : areas) {
        if (PaintedDisplay(*sim, size, visible).copy(visible) != whole.copy(visible)) {
            return false;
        }
    }
    return true;
}

// The window's training display, counters included, is not where an image of the same size
// has its texts and shapes; the view stands at a whole device pixel, so the two are equal pixel
// for pixel when it is right.
bool WindowShowsAnotherPicture(Simulator& shown, OffscreenWindow& window)
{
    const int runState = shown.state.runState;
    shown.state.runState = kRunTraining;
    shown.state.displayMode = kDisplayTraining;
    auto before = std::make_unique<Simulator>(shown);
    const QImage onScreen = window.ViewOutOfWindow();
    shown.state.runState = runState;
    const QImage offscreen = PaintedDisplay(*before, onScreen.size(), QRect());
    return onScreen.convertToFormat(QImage::Format_RGB32) != offscreen;
}

bool SameWeights(const Simulator& a, const Simulator& b)
{
    return std::memcmp(&a.weightMap, &b.weightMap, sizeof(a.weightMap)) == 0;
}

void WholeRunAtTheLimits(benchmark::State& bench)
{
    const auto ready = MakeRunAtTheLimits();
    auto alone = std::make_unique<Simulator>(*ready);
    auto shown = std::make_unique<Simulator>(*ready);
    auto curved = std::make_unique<Simulator>(*ready);
    OffscreenWindow window(*shown, false);
    OffscreenWindow curveWindow(*curved, true);
    double engineSeconds = 0.0;
    double uiSeconds = 0.0;
    // The machine's other work only ever adds time, so the fastest runs are the fairest pair.
    double bestEngineSeconds = std::numeric_limits<double>::infinity();
    double bestUiSeconds = std::numeric_limits<double>::infinity();
    double curveSeconds = 0.0;
    double bestCurveSeconds = std::numeric_limits<double>::infinity();
    int whole = 0;
    int counters = 0;
    for (auto _ : bench) {
        *alone = *ready;
        *shown = *ready;
        *curved = *ready;
        const double engineRun = TimeEngineAlone(*alone);
        engineSeconds += engineRun;
        bestEngineSeconds = std::min(bestEngineSeconds, engineRun);
        PaintCounter paints(*shown, window.View(), window.Loop());
        const double seconds = window.TimeWholeRun();
        uiSeconds += seconds;
        bestUiSeconds = std::min(bestUiSeconds, seconds);
        bench.SetIterationTime(seconds);
        PaintCounter curvePaints(*curved, curveWindow.View(), curveWindow.Loop());
        const double curveRun = curveWindow.TimeWholeRun();
        curveSeconds += curveRun;
        bestCurveSeconds = std::min(bestCurveSeconds, curveRun);
        if (!SameWeights(*alone, *curved) || curveWindow.CurveRows() != kIterations) {
            bench.SkipWithError(
                "the run with its learning curve trained another map or lacks rows");
            return;
        }
        if (!SameWeights(*alone, *shown)) {
            bench.SkipWithError("the window's run trained another map than the engine's");
            return;
        }
        if (paints.other != 0 || paints.counters == 0) {
            bench.SkipWithError(
                "the repaints of the counters did not reach the view as their region alone");
            return;
        }
        whole = paints.whole;
        counters = paints.counters;
    }
    if (WindowShowsAnotherPicture(*shown, window)) {
        bench.SkipWithError("the window does not show the display as it is drawn offscreen");
        return;
    }
    if (!PartialPaintsMatchAWholePaint(*alone, window.View().size())) {
        bench.SkipWithError("a partial paint left out drawing that reaches its area");
        return;
    }
    const double runs = static_cast<double>(bench.iterations());
    bench.counters["ui_seconds"] = uiSeconds / runs;
    bench.counters["engine_seconds"] = engineSeconds / runs;
    bench.counters["overhead_ratio"] = uiSeconds / engineSeconds;
    bench.counters["best_ui_seconds"] = bestUiSeconds;
    bench.counters["best_engine_seconds"] = bestEngineSeconds;
    bench.counters["best_overhead_ratio"] = bestUiSeconds / bestEngineSeconds;
    bench.counters["curve_seconds"] = curveSeconds / runs;
    bench.counters["curve_ratio"] = curveSeconds / uiSeconds;
    bench.counters["best_curve_ratio"] = bestCurveSeconds / bestUiSeconds;
    bench.counters["whole_paints"] = whole;
    bench.counters["counter_paints"] = counters;
}

} // namespace
} // namespace nalvor

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    application.setStyleSheet(nalvor::DialogStyleSheet());
    benchmark::RegisterBenchmark(
        "WholeRun/20x20 map, 12x4 inputs, 400 patterns, refresh 10", nalvor::WholeRunAtTheLimits)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(12);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
