// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_bar.h"

#include "app/nalvor_view.h"
#include "app/run_cycle_driver.h"
#include "commands/run/run_history.h"
#include "commands/run/run_speed.h"
#include "core/simulator.h"

#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <memory>

namespace nalvor {

namespace {

// Lets the user look back through the refreshes of a training and sets the speed of the runs. The
// slider has one position per recorded frame and a last one for the map in memory, and m_shown
// holds the frame on view, or nothing for the present. The slider, the timer and Play all go
// through ShowFrame, which hands the view a past simulator, while ShowPresent undoes it. Follow
// brings the slider up to date when the number of frames has changed. Code that moves the slider
// blocks its signals, so that OnSliderMoved answers only to the user.
const QString kSpeedKey = QStringLiteral("entrenamiento/iteracionesPorSegundo");
constexpr int kDefaultFramesPerSecond = 5;
constexpr int kMostFramesPerSecond = 30;

} // namespace

QString SpeedText(int iterationsPerSecond)
{
    return QString::fromStdString(RunSpeedText(iterationsPerSecond));
}

HistoryBar::HistoryBar(RunHistory& history, const Simulator& sim, CNalvorView& view,
    RunCycleDriver& driver, QWidget* parent)
    : QToolBar(QStringLiteral("Historia del entrenamiento"), parent)
    , m_history(history)
    , m_sim(sim)
    , m_view(view)
    , m_driver(driver)
    , m_play(new QToolButton(this))
    , m_slider(new ValueTextSlider(Qt::Horizontal, this))
    , m_iteration(new QLabel(this))
    , m_framesPerSecond(new QSpinBox(this))
    , m_speed(new QComboBox(this))
{
    setObjectName(QStringLiteral("historyBar"));
    setMovable(false);
    setFloatable(false);

    m_play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_play->setToolTip(QStringLiteral("Reproducir o detener la historia"));
    // A button that shows only an image is read by what its tooltip says.
    m_play->setAccessibleName(m_play->toolTip());
    connect(m_play, &QToolButton::clicked, this, [this] { Playing() ? Pause() : Play(); });
    addWidget(m_play);

    m_slider->setToolTip(QStringLiteral("El mapa en cada refresco; a la derecha, el de memoria"));
    m_slider->setAccessibleName(windowTitle());
    m_slider->setMinimumWidth(160);
    m_slider->setPageStep(1);
    connect(m_slider, &QSlider::valueChanged, this, &HistoryBar::OnSliderMoved);
    addWidget(m_slider);
    // Room for four-digit iterations, so that the widgets to the right stay in place as the
    // numbers grow.
    m_iteration->setMinimumWidth(
        m_iteration->fontMetrics().horizontalAdvance(QStringLiteral("Iteración 0000 de 0000 ")));
    addWidget(m_iteration);

    addWidget(LabelOf(this, QStringLiteral(" Cuadros por segundo: "), m_framesPerSecond));
    m_framesPerSecond->setRange(1, kMostFramesPerSecond);
    m_framesPerSecond->setValue(kDefaultFramesPerSecond);
    // The range starts at 1, so the division never meets a zero; 30 frames give 33 ms. The default
    // was set before this connection, which is why the timer gets its first interval separately
    // below.
    connect(m_framesPerSecond, &QSpinBox::valueChanged, this,
        [this](int frames) { m_player.setInterval(1000 / frames); });
    addWidget(m_framesPerSecond);

    addSeparator();
    addWidget(LabelOf(this, QStringLiteral(" Velocidad: "), m_speed));
    for (const int speed : kRunSpeeds) {
        m_speed->addItem(SpeedText(speed), speed);
    }
    m_speed->setToolTip(QStringLiteral("Iteraciones por segundo de los entrenamientos, para "
                                       "verlos desplegarse; el resultado no cambia"));
    connect(m_speed, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int speed = m_speed->itemData(index).toInt();
        m_driver.SetStepInterval(StepIntervalMs(speed));
        QSettings().setValue(kSpeedKey, speed);
        emit SpeedChanged(speed);
    });
    addWidget(m_speed);
    // Read before the index is touched: the handler above stores what it is given, and the index
    // -1, which has no data, makes it store 0.
    const int remembered = QSettings().value(kSpeedKey, 0).toInt();
    const int index = m_speed->findData(remembered);
    // The first item added became the current one before the handler was connected. Going through
    // -1 makes the next call a change even for index 0, so the driver and the listeners get the
    // starting speed.
    m_speed->setCurrentIndex(-1);
    m_speed->setCurrentIndex(index >= 0 ? index : 0);

    m_player.setInterval(1000 / kDefaultFramesPerSecond);
    connect(&m_player, &QTimer::timeout, this, &HistoryBar::Advance);
    Follow();
}

// Patterns are checked first because forgetting the history changes the frame count. With frame 3
// of 8 on view and two more recorded, the range grows to 0..10 and the slider stays at 3; if the
// count falls instead, the bar returns to the present.
void HistoryBar::Follow()
{
    m_history.ForgetIfPatternsChanged(m_sim);
    const std::size_t frames = m_history.FrameCount();
    if (frames == m_framesSeen && m_slider->maximum() == static_cast<int>(frames)) {
        return;
    }
    // A history begun afresh has nothing of what was shown; a longer one keeps it in place.
    const bool restarted = frames < m_framesSeen;
    const bool atPresent = !m_shown || restarted;
    m_framesSeen = frames;
    {
        // Setting the range can move the value too, so both calls are covered; a signal from here
        // would stop the playback and show a frame again.
        const QSignalBlocker quiet(m_slider);
        m_slider->setRange(0, static_cast<int>(frames));
        m_slider->setValue(atPresent ? static_cast<int>(frames) : static_cast<int>(*m_shown));
    }
    if (atPresent) {
        ShowPresent();
    }
    ShowLabel();
}

// An index outside the history means the present. With 12 frames, 0 to 11 are frames and 12, the
// slider's right end, is the map in memory.
void HistoryBar::ShowFrame(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_history.FrameCount()) {
        ShowPresent();
        return;
    }
    // The frame is laid over a copy, so the simulator in memory is not altered by looking back;
    // the view then takes ownership of the copy.
    auto past = std::make_unique<Simulator>(m_sim);
    m_history.ShowFrame(static_cast<std::size_t>(index), *past);
    m_view.ShowPast(std::move(past));
    m_shown = static_cast<std::size_t>(index);
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(index);
    }
    ShowLabel();
    emit MomentShown(m_history.Frame(*m_shown).HistoryIteration());
}

void HistoryBar::ShowPresent()
{
    Pause();
    m_view.ShowPresent();
    m_shown.reset();
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(m_slider->maximum());
    }
    ShowLabel();
    emit MomentShown(std::nullopt);
}

void HistoryBar::Play()
{
    if (m_history.Empty()) {
        return;
    }
    // From the present or the last frame playing starts over, otherwise it goes on from the frame
    // on view: of 12 frames, 11 leads to 0 and 4 stays at 4. The history is not empty here, so
    // frame 0 exists.
    if (!m_shown || *m_shown + 1 >= m_history.FrameCount()) {
        ShowFrame(0);
    }
    m_player.start();
    m_play->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
}

void HistoryBar::Pause()
{
    m_player.stop();
    m_play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
}

// Goes through the combo box, so its handler sets the driver's interval and remembers the speed. A
// speed that is not in the list changes nothing.
void HistoryBar::SetSpeed(int iterationsPerSecond)
{
    const int index = m_speed->findData(iterationsPerSecond);
    if (index >= 0) {
        m_speed->setCurrentIndex(index);
    }
}

int HistoryBar::Speed() const { return m_speed->currentData().toInt(); }

void HistoryBar::hideEvent(QHideEvent* event)
{
    // Leaving the history returns the view to the map in memory.
    ShowPresent();
    QToolBar::hideEvent(event);
}

void HistoryBar::OnSliderMoved(int value)
{
    Pause();
    ShowFrame(value);
}

// Checked before the step because the history may have changed since the last tick, and again
// after it so that the timer stops as soon as the last frame appears. That frame stays on view;
// the bar does not go on to the present.
void HistoryBar::Advance()
{
    if (!m_shown || *m_shown + 1 >= m_history.FrameCount()) {
        Pause();
        return;
    }
    ShowFrame(static_cast<int>(*m_shown) + 1);
    if (*m_shown + 1 >= m_history.FrameCount()) {
        Pause();
    }
}

void HistoryBar::ShowLabel()
{
    if (m_shown && *m_shown < m_history.FrameCount()) {
        const HistoryFrame& frame = m_history.Frame(*m_shown);
        // The total is the iteration of the last frame kept, not the number of frames.
        const HistoryFrame& last = m_history.Frame(m_history.FrameCount() - 1);
        m_iteration->setText(QStringLiteral("Iteración %1 de %2")
                                 .arg(frame.HistoryIteration())
                                 .arg(last.HistoryIteration()));
    } else {
        m_iteration->setText(
            m_history.Empty() ? QStringLiteral("Sin historia") : QStringLiteral("Mapa en memoria"));
    }
    // Beyond its bound the history keeps one refresh of every so many, and says so.
    if (m_history.Stride() > 1) {
        m_iteration->setText(m_iteration->text()
            + QStringLiteral(" (guarda 1 de cada %1 refrescos)").arg(m_history.Stride()));
    }
    m_slider->SetValueText(m_iteration->text());
}

} // namespace nalvor
